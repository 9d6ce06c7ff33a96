#pragma once
// What the assessments leave behind for each other, for as long as the program runs.
#include <array>
#include <cstdint>

#include "text/text.h"

namespace vardel {

// Index of the seven school groups that keep an owned count (力速 main has none).
enum class OwnedGroup { LiMinMain, LiMinBonus, LiSuBonus, MinSuMain, MinSuBonus, ShuiTongMain, ShuiTongBonus };

struct GrowthResult {
  double growthValue = 0;
  double overallStrength = 0;
  std::int32_t attributeTotal = 0;
  std::int32_t skillCount = 0;
  std::int32_t divineSkillCount = 0;
  std::int32_t strongSkillCount = 0;
  std::array<double, 7> ownedCount{};  // by OwnedGroup

  double owned(OwnedGroup group) const { return ownedCount[static_cast<int>(group)]; }
};

struct SchoolResults {
  std::array<std::int32_t, 4> scores{};  // by SchoolId
  Text chosenSchool;
  std::int32_t chosenScore = 0;
  Text reportSeparator;
  std::int32_t skillGrade = 0;
  std::int32_t aptitudeGrade = 0;
};

struct WeaponCounts {
  std::int32_t total = 0;
  std::int32_t bladeCount = 0;
  std::int32_t specialCount = 0;
  std::int32_t heavyCount = 0;
  std::int32_t polearmCount = 0;
};

struct AssessmentRecords {
  GrowthResult growth;
  SchoolResults school;
  WeaponCounts weapons;
};

}  // namespace vardel
