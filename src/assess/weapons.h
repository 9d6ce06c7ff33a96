#pragma once
// The weapon assessment behind "武器鉴定": weapon classes, job rules and the point-reset
// ratio for the hero's school.
#include "assess/records.h"
#include "form/form_access.h"
#include "form/platform.h"
#include "hero/hero_profile.h"
#include "hero/hero_state.h"

namespace vardel {

// The owned weapons in all and by class, from the weapon flags.
WeaponCounts countWeapons(const HeroProfile& profile);

void runWeaponAssessment(FormAccess& form, Platform& platform, HeroState& hero, AssessmentRecords& records);

}  // namespace vardel
