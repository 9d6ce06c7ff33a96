#pragma once
// "返回重算": back to a blank hero, so that the next one can be entered and assessed.
#include "assess/records.h"
#include "form/form_access.h"
#include "hero/hero_state.h"

namespace vardel {

// Leaves GrowthResult, WeaponCounts.total, reportSeparator, 按钮17, the guide buttons' captions
// and the guild page as they are.
void recalculate(FormAccess& form, HeroState& hero, AssessmentRecords& records);

}  // namespace vardel
