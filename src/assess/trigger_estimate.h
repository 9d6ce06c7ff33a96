#pragma once
// "综合鉴定": the chance that each of four combat skills triggers with the weapons owned.
#include "app/form_access.h"
#include "app/platform.h"
#include "assess/records.h"
#include "hero/reactions.h"

namespace vardel {

void runTriggerEstimate(FormAccess& form, Platform& platform, HeroState& hero, AssessmentRecords& records);

}  // namespace vardel
