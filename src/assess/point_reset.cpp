#include "assess/point_reset.h"

#include <array>
#include <limits>
#include <span>

#include "text/values.h"

namespace vardel {

namespace {

// The skill sets whose flag sum picks the row within a school.
constexpr std::array<const char*, 3> kHeavySkills{"重武之王", "刀剑天赋", "格斗天赋"};
constexpr std::array<const char*, 2> kGuardSkills{"格斗天赋", "盾牌防御"};

struct Ratio {
  int strength, agility, speed;
};

// Bands of attributeTotal, each inclusive at its top: up to 130, 131 to 140, 141 to 150, above.
constexpr std::array<std::int32_t, 4> kBandTops{130, 140, 150, std::numeric_limits<std::int32_t>::max()};

struct PointResetRow {
  const char* school;
  std::span<const char* const> summed;  // empty: the school has one row
  int lowest, highest;                  // the row applies while the flag sum lies in this range
  std::array<Ratio, 4> byBand;
};

constexpr PointResetRow kPointResetRows[] = {
    {"力速", kHeavySkills, 2, 3, {{{5, 2, 6}, {5, 3, 6}, {6, 3, 6}, {6, 3, 6}}}},
    {"力速", kHeavySkills, 0, 1, {{{6, 2, 5}, {6, 3, 5}, {6, 3, 6}, {6, 3, 6}}}},
    {"力敏", kGuardSkills, 2, 2, {{{6, 5, 2}, {6, 5, 3}, {6, 6, 3}, {6, 6, 3}}}},
    {"力敏", kGuardSkills, 1, 1, {{{5, 6, 2}, {6, 5, 3}, {6, 6, 3}, {6, 6, 3}}}},
    {"力敏", kGuardSkills, 0, 0, {{{5, 6, 2}, {5, 6, 3}, {6, 6, 3}, {6, 6, 3}}}},
    {"水桶", {}, 0, 0, {{{4, 5, 4}, {4, 5, 5}, {5, 5, 5}, {6, 5, 5}}}},
};

int bandOf(std::int32_t attributeTotal) {
  int band = 0;
  while (attributeTotal > kBandTops[band]) ++band;
  return band;
}

Text ratioText(const Ratio& ratio) {
  return "力量比例" + IntegerToText(ratio.strength) + "\r\n敏捷比例" + IntegerToText(ratio.agility) + "\r\n速度比例" +
         IntegerToText(ratio.speed);
}

}  // namespace

std::optional<Text> pointResetRatio(const Text& school, const HeroProfile& profile, std::int32_t attributeTotal) {
  for (const PointResetRow& row : kPointResetRows) {
    if (school != row.school) continue;
    const int sum = static_cast<int>(profile.flagSum(row.summed));
    if (sum < row.lowest || sum > row.highest) continue;
    return ratioText(row.byBand[bandOf(attributeTotal)]);
  }
  return std::nullopt;
}

}  // namespace vardel
