/*
 * Maps each hero attribute to the main-window edit box that HeroProfile::read takes its text from.
 */
#include "hero/hero_profile.h"
#include "main_window/main_window_controls.h"

namespace vardel {

const char* attributeBox(Attribute attribute) {
  switch (attribute) {
    case Attribute::HeroName: return kHeroNameBox;
    case Attribute::Level: return kLevelBox;
    case Attribute::Life: return kLifeBox;
    case Attribute::Strength: return kStrengthBox;
    case Attribute::Agility: return kAgilityBox;
    case Attribute::Speed: return kSpeedBox;
  }
  return "";
}

}  // namespace vardel
