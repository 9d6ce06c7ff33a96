#pragma once
// Saving and loading a hero by name in "vardel.sch" beside the program.
#include <array>
#include <optional>
#include <string>

#include "form/form_access.h"
#include "form/platform.h"
#include "hero/catalog.h"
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

// What a load puts into the main window, read from the file the way the load reads it.
struct SavedHero {
  Text name;                       // the name box: the section's own 英雄名称 value
  std::array<Text, 5> attributes;  // 自身血量, 强壮, 敏捷, 速度, 等级: read from the section of that name
  std::array<bool, kFlagCount> ticked{};  // the flagged selection boxes, before their reactions run
};
// nullopt when the name, as the name box holds it, names no section: the load then changes
// nothing in the window.
std::optional<SavedHero> readSavedHero(const ProfileFile& file, const Text& typedName);
// The rest of a load that found its hero: the window filled, the reactions run, 读取成功 told.
// A roster that read the hero already to compare it with others goes on from here.
void showSavedHero(FormAccess& form, Platform& platform, HeroState& hero, const SavedHero& saved);

}  // namespace vardel
