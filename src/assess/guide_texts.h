#pragma once
// The two guide texts of the school page: each replaces the school report with its text and
// turns its button into "返回鉴定", which brings back a fresh school assessment.
#include "assess/records.h"
#include "form/form_access.h"
#include "hero/hero_state.h"

namespace vardel {

// "流派介绍" (按钮14).
void showSchoolIntro(FormAccess& form, const HeroState& hero, AssessmentRecords& records);
// "评价说明" (按钮15).
void showRatingGuide(FormAccess& form, const HeroState& hero, AssessmentRecords& records);

}  // namespace vardel
