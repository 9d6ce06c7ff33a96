#include "hero/hero_profile.h"

namespace vardel {

const char* attributeBox(Attribute attribute) {
  switch (attribute) {
    case Attribute::HeroName: return "编辑框2";
    case Attribute::Level: return "编辑框7";
    case Attribute::Life: return "编辑框1";
    case Attribute::Strength: return "编辑框4";
    case Attribute::Agility: return "编辑框5";
    case Attribute::Speed: return "编辑框6";
  }
  return "";
}

}  // namespace vardel
