#pragma once
// The last words of each school's part of the report: the hero's aptitude from the growth
// value, and the rank reached in the school from the skill and aptitude grades.
#include <optional>
#include <string_view>

#include "assess/records.h"
#include "form/form_access.h"
#include "hero/school_id.h"

namespace vardel {

// Appends the aptitude text for this growth value to the school report and sets aptitudeGrade;
// a growth value outside every range appends nothing and leaves the grade alone.
void gradeAptitude(FormAccess& form, double growthValue, SchoolResults& results);

// Appends the school's rank text for skillGrade + aptitudeGrade, then reportSeparator; a sum
// with no rank writes nothing.
void appendRankVerdict(FormAccess& form, const SchoolResults& results, SchoolId school);

// The rank text of a grade sum in this school, if the sum has one.
std::optional<Text> rankText(SchoolId school, std::int32_t gradeSum);

// Every whole "力敏" in a GBK text replaced by the name; a byte pair that merely looks like part
// of it across a character boundary is left alone.
Text renameSchool(std::string_view text, std::string_view name);

}  // namespace vardel
