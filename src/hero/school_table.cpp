/*
 * Holds the fixed table of 23 school skills and, for each of the four schools, whether the skill
 * scores there, in which group and for how many points, plus each group's own order for naming
 * missing skills. SchoolTallies keeps one points-and-text cell per row and school. applySkill,
 * driven by a skill's tick, fills that cell from the table, while points and missingList read the
 * cells back by group.
 */
#include "hero/school_table.h"

#include <array>

#include "text/name_index.h"

namespace vardel {

namespace {

// An unscored cell is skipped by applySkill, and inGroup puts it in no group, even though its
// group field reads Main.
constexpr SchoolCell kNone{};
constexpr SchoolCell mainGroup(std::int32_t points) { return {true, SchoolGroup::Main, points, false}; }
constexpr SchoolCell bonusGroup(std::int32_t points) { return {true, SchoolGroup::Bonus, points, false}; }
// The cell is scored and credited, but applySkill never sets its missing text, and the school's
// order list leaves the skill out, as with 重武之王 and 盔甲护体 under 敏速.
constexpr SchoolCell unlisted(SchoolCell cell) {
  cell.unlisted = true;
  return cell;
}

//                  力敏          力速          敏速                     水桶
constexpr std::array<SchoolSkillRow, kSchoolSkillCount> kRows{{
    {"致命一击", {mainGroup(10), bonusGroup(3), mainGroup(6), bonusGroup(5)}},
    {"连续攻击", {kNone, mainGroup(20), mainGroup(6), mainGroup(5)}},
    {"先发制人", {kNone, bonusGroup(3), mainGroup(13), bonusGroup(5)}},
    {"重武之王", {mainGroup(10), bonusGroup(3), unlisted(bonusGroup(4)), mainGroup(5)}},
    {"刀剑天赋", {mainGroup(10), bonusGroup(3), bonusGroup(4), mainGroup(5)}},
    {"有仇必报", {mainGroup(15), kNone, mainGroup(6), mainGroup(5)}},
    {"中庸之道", {bonusGroup(5), bonusGroup(3), bonusGroup(5), mainGroup(5)}},
    {"大难不死", {bonusGroup(4), bonusGroup(3), bonusGroup(3), mainGroup(5)}},
    {"孤注一掷", {bonusGroup(5), bonusGroup(3), bonusGroup(4), bonusGroup(4)}},
    {"凌波微步", {bonusGroup(2), mainGroup(40), mainGroup(13), mainGroup(5)}},
    {"天罗地网", {kNone, bonusGroup(1), kNone, bonusGroup(4)}},
    {"盔甲护体", {mainGroup(15), bonusGroup(4), unlisted(mainGroup(6)), mainGroup(5)}},
    {"格斗天赋", {bonusGroup(3), kNone, bonusGroup(5), mainGroup(5)}},
    {"皮糙肉厚", {bonusGroup(4), kNone, bonusGroup(3), bonusGroup(3)}},
    {"舒经活络", {bonusGroup(5), bonusGroup(4), bonusGroup(4), mainGroup(5)}},
    {"空手夺刃", {bonusGroup(2), kNone, bonusGroup(4), bonusGroup(4)}},
    {"盾牌防御", {bonusGroup(2), bonusGroup(2), bonusGroup(3), bonusGroup(5)}},
    {"脚下生风", {bonusGroup(2), bonusGroup(2), bonusGroup(3), mainGroup(5)}},
    {"身手灵活", {bonusGroup(2), bonusGroup(2), bonusGroup(3), mainGroup(5)}},
    {"天生神力", {bonusGroup(2), bonusGroup(2), bonusGroup(3), mainGroup(5)}},
    {"幻像攻击", {kNone, bonusGroup(1), bonusGroup(2), kNone}},
    {"急救药水", {bonusGroup(2), kNone, kNone, kNone}},
    {"猛虎一击", {kNone, bonusGroup(1), kNone, bonusGroup(5)}},
}};

// Each group's naming order differs from the row order, and every caption here must be a row
// caption, since missingList dereferences rowOf without a check.
constexpr const char* kLiMinMain[] = {"有仇必报", "致命一击", "刀剑天赋", "重武之王", "盔甲护体"};
constexpr const char* kLiMinBonus[] = {"舒经活络", "皮糙肉厚", "孤注一掷", "大难不死", "空手夺刃",
                                       "天生神力", "中庸之道", "脚下生风", "身手灵活", "急救药水",
                                       "格斗天赋", "盾牌防御", "凌波微步"};
constexpr const char* kLiSuMain[] = {"连续攻击", "凌波微步"};
constexpr const char* kLiSuBonus[] = {"重武之王", "致命一击", "刀剑天赋", "大难不死", "孤注一掷", "先发制人",
                                      "盔甲护体", "天生神力", "舒经活络", "中庸之道", "脚下生风", "身手灵活",
                                      "幻像攻击", "盾牌防御", "天罗地网", "猛虎一击"};
constexpr const char* kMinSuMain[] = {"致命一击", "先发制人", "凌波微步", "有仇必报", "连续攻击"};
constexpr const char* kMinSuBonus[] = {"舒经活络", "皮糙肉厚", "孤注一掷", "大难不死", "空手夺刃",
                                       "天生神力", "中庸之道", "脚下生风", "身手灵活", "刀剑天赋",
                                       "格斗天赋", "盾牌防御", "幻像攻击"};
constexpr const char* kShuiTongMain[] = {"中庸之道", "舒经活络", "大难不死", "凌波微步", "盔甲护体",
                                         "有仇必报", "连续攻击", "格斗天赋", "天生神力", "脚下生风",
                                         "身手灵活", "刀剑天赋", "重武之王"};
constexpr const char* kShuiTongBonus[] = {"致命一击", "天罗地网", "空手夺刃", "盾牌防御",
                                          "皮糙肉厚", "孤注一掷", "先发制人", "猛虎一击"};

// By SchoolId, then Main and Bonus.
constexpr std::array<std::array<std::span<const char* const>, 2>, 4> kMissingOrders{{
    {kLiMinMain, kLiMinBonus},
    {kLiSuMain, kLiSuBonus},
    {kMinSuMain, kMinSuBonus},
    {kShuiTongMain, kShuiTongBonus},
}};

// The enumerators run 0 to 3 in the column order of each row's cells and of kSchools.
int index(SchoolId school) { return static_cast<int>(school); }

}  // namespace

const std::array<SchoolSkillRow, kSchoolSkillCount>& SchoolSkillTable::rows() { return kRows; }

// There is no bounds check, so row must lie in 0 to 22.
const SchoolCell& SchoolSkillTable::cell(int row, SchoolId school) { return kRows[row].cells[index(school)]; }

// The index is built on the first call; a caption outside the 23 rows, such as 恐惧咆哮, gives
// nullopt.
std::optional<int> SchoolSkillTable::rowOf(std::string_view caption) {
  // Every reaction asks: by hash rather than down the table.
  static const auto index =
      NameIndex<int>::positions(kSchoolSkillCount, [](std::size_t row) { return kRows[row].caption; });
  const int* found = index.find(caption);
  if (!found) return std::nullopt;
  return *found;
}

std::span<const char* const> SchoolSkillTable::missingOrder(SchoolId school, SchoolGroup group) {
  return kMissingOrders[index(school)][group == SchoolGroup::Main ? 0 : 1];
}

bool SchoolSkillTable::inGroup(int row, SchoolId school, SchoolGroup group) {
  const SchoolCell& c = cell(row, school);
  return c.scored && c.group == group;
}

// Includes points left from ticks since undone. With only 致命一击 ever ticked, the 力敏 Main sum is 10
// and the 力速 Bonus sum is 3.
std::int32_t SchoolTallies::points(SchoolId school, SchoolGroup group) const {
  std::int32_t sum = 0;
  for (int row = 0; row < kSchoolSkillCount; ++row)
    if (SchoolSkillTable::inGroup(row, school, group)) sum += cells_[row][index(school)].points;
  return sum;
}

// A row no reaction has run for yet, or one now ticked, adds nothing. With nothing ticked after a
// full pass, 力速 Main reads "、连续攻击、凌波微步".
Text SchoolTallies::missingList(SchoolId school, SchoolGroup group) const {
  Text list;
  for (const char* caption : SchoolSkillTable::missingOrder(school, group))
    list += cells_[*SchoolSkillTable::rowOf(caption)][index(school)].missingText;
  return list;
}

void SchoolTallies::resetPoints() {
  for (auto& row : cells_)
    for (Tally& tally : row) tally.points = 0;
}

namespace {

// What a row adds to a school's list of missing skills; every reaction of a skill sets one.
const std::array<Text, kSchoolSkillCount>& missingTexts() {
  // Built once on first use, each text is "、" followed by the caption, for example "、先发制人".
  static const std::array<Text, kSchoolSkillCount> texts = [] {
    std::array<Text, kSchoolSkillCount> made;
    for (int row = 0; row < kSchoolSkillCount; ++row) made[row] = Text("、") + kRows[row].caption;
    return made;
  }();
  return texts;
}

}  // namespace

void SchoolTallies::applySkill(int row, bool owned) {
  for (SchoolId school : kSchools) {
    const SchoolCell& c = SchoolSkillTable::cell(row, school);
    // Unscored cells keep zero points and an empty text, so a skill outside a school never shows
    // there.
    if (!c.scored) continue;
    Tally& tally = cells_[row][index(school)];
    if (owned) tally.points = c.points;
    // The text is "、caption" while unticked and empty while ticked.
    if (!c.unlisted) tally.missingText = owned ? Text() : missingTexts()[row];
  }
}

std::int32_t SchoolTallies::cellPoints(int row, SchoolId school) const { return cells_[row][index(school)].points; }

const Text& SchoolTallies::missingText(int row, SchoolId school) const {
  return cells_[row][index(school)].missingText;
}

}  // namespace vardel
