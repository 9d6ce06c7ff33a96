#pragma once
// Figures the window shows only inside its report texts, taken out as the window spells them.
#include <array>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace vardel {

// The rank title the school report (编辑框9) gives the school: the title in brackets of its
// rank text ("优秀内门弟子"), or "先天发育不良" for the verdict that the growth is too low; empty
// when the report gives that school no rank.
Text rankTitleIn(std::string_view report, std::string_view school);

// Every rank title, best first. Two grade sums share 平庸入门弟子; it is listed once.
const std::vector<Text>& rankTitlesBestFirst();

// The four chances of the trigger estimate (连续攻击, 格挡, 反击, 阻击) as the weapon report box
// (编辑框14) shows them, without the "%" and the words after it; empty when the box holds no
// estimate.
std::array<Text, 4> triggerChancesIn(std::string_view weaponReport);

// Where needle starts in text at a character boundary of the GBK text, or npos: a byte pair
// that merely looks like part of it across two characters does not count.
std::size_t findGbk(std::string_view text, std::string_view needle, std::size_t from = 0);

}  // namespace vardel
