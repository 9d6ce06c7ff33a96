#pragma once
// The strength/agility/speed ratio suggested for redistributing the hero's points.
#include <cstdint>
#include <optional>

#include "hero/hero_profile.h"
#include "text/text.h"

namespace vardel {

// Three lines "力量比例a", "敏捷比例b", "速度比例c" for the school named by the text, chosen by
// the hero's skills and the band of attributeTotal; nothing for any other school text.
std::optional<Text> pointResetRatio(const Text& school, const HeroProfile& profile, std::int32_t attributeTotal);

}  // namespace vardel
