#pragma once
// The growth assessment ("开始鉴定" on the first page): checks the typed attributes, works out
// the growth value and the overall strength, counts the owned skills and leaves GrowthResult.
#include <optional>

#include "assess/records.h"
#include "form/form_access.h"
#include "form/platform.h"
#include "hero/hero_state.h"

namespace vardel {

void runGrowthAssessment(FormAccess& form, Platform& platform, HeroState& hero, AssessmentRecords& records);

// The school group an owned count belongs to, and back (力速 main keeps no count).
struct SchoolGroupKey {
  SchoolId school;
  SchoolGroup group;
};
SchoolGroupKey schoolGroupOf(OwnedGroup group);
std::optional<OwnedGroup> ownedGroupOf(SchoolId school, SchoolGroup group);

}  // namespace vardel
