#pragma once
// Saving and loading a hero by name in "vardel.sch" beside the program.
#include <string>

#include "form/form_access.h"
#include "form/platform.h"
#include "hero/hero_state.h"
#include "ini/profile_file.h"

namespace vardel {

// The configuration file's path: the program's directory joined with "vardel.sch".
std::string heroConfigPath(Platform& platform);

void saveHero(FormAccess& form, Platform& platform, const HeroState& hero);
void loadHero(FormAccess& form, Platform& platform, HeroState& hero);
// The same load from the file as it was read beforehand: a roster of many heroes reads the
// file once instead of once per hero.
void loadHero(FormAccess& form, Platform& platform, HeroState& hero, const ProfileFile& file);

}  // namespace vardel
