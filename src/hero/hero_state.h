#pragma once
// The hero being planned: its flags and the school tallies its ticked skills add up to.
#include "hero/hero_profile.h"
#include "hero/school_table.h"

namespace vardel {

struct HeroState {
  HeroProfile profile;
  SchoolTallies tallies;
};

}  // namespace vardel
