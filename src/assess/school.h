#pragma once
// The school assessment ("开始鉴定" on the school page): four school scores from the tallies,
// the best school, the report of every school whose main skills the hero satisfies (or the
// fallback when none does), and the overall score.
#include "assess/records.h"
#include "form/form_access.h"
#include "hero/hero_state.h"

namespace vardel {

void runSchoolAssessment(FormAccess& form, const HeroState& hero, AssessmentRecords& records);

// One school's part of the report: main line, bonus line, aptitude text, rank text and
// separator. Writes nothing when the hero's main skills fall short of every main line.
void evaluateSchool(FormAccess& form, const HeroState& hero, AssessmentRecords& records, SchoolId school);

}  // namespace vardel
