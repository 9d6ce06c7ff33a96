#pragma once
// The fixed school table: for each school-relevant skill, its group and points in each of the
// four schools, and the order in which each school group names the skills it still lacks.
// SchoolTallies is the run-time side: what the selection reactions have credited so far.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "hero/school_id.h"
#include "text/text.h"

namespace vardel {

// One skill in one school: the group it scores in, or nothing.
struct SchoolCell {
  bool scored = false;
  SchoolGroup group = SchoolGroup::Main;
  std::int32_t points = 0;
  // Scored but never named in the group's list of missing skills.
  bool unlisted = false;
};

struct SchoolSkillRow {
  const char* caption;
  std::array<SchoolCell, 4> cells;  // by SchoolId
};

inline constexpr int kSchoolSkillCount = 23;

struct SchoolSkillTable {
  static const std::array<SchoolSkillRow, kSchoolSkillCount>& rows();
  static const SchoolCell& cell(int row, SchoolId school);
  static std::optional<int> rowOf(std::string_view caption);
  // The skills the group's missing list names, in the order it names them.
  static std::span<const char* const> missingOrder(SchoolId school, SchoolGroup group);
  // Whether the skill of this row scores in this school group.
  static bool inGroup(int row, SchoolId school, SchoolGroup group);
};

class SchoolTallies {
 public:
  // The points credited to the school group, summed over its skills.
  std::int32_t points(SchoolId school, SchoolGroup group) const;
  // The group's missingText values in its list order, each with its leading "、".
  Text missingList(SchoolId school, SchoolGroup group) const;
  // The one way points go back to 0; missing texts are left alone.
  void resetPoints();

  // A ticked skill credits its points and leaves every list. An unticked one is named in its
  // lists again but keeps the points an earlier tick gave it, until resetPoints.
  void applySkill(int row, bool owned);

  std::int32_t cellPoints(int row, SchoolId school) const;
  const Text& missingText(int row, SchoolId school) const;

 private:
  struct Tally {
    std::int32_t points = 0;
    Text missingText;
  };
  // Each Tally starts at its member defaults; an explicit "{}" here crashes clang 14.
  std::array<std::array<Tally, 4>, kSchoolSkillCount> cells_;
};

}  // namespace vardel
