#pragma once
// "综合鉴定": the chance that each of four combat skills triggers with the weapons owned.
#include "assess/records.h"
#include "form/form_access.h"
#include "form/platform.h"
#include "hero/hero_state.h"

namespace vardel {

void runTriggerEstimate(FormAccess& form, Platform& platform, HeroState& hero, AssessmentRecords& records);

}  // namespace vardel
