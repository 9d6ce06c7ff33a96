#pragma once
// The next best step for one hero: every single box a player could tick next (a skill, a
// light, a weapon), each tried through the same handlers and assessed again from scratch, and
// kept when it raises the overall score, the suggested school's score or its rank without
// lowering the overall score. A rank counts as raised only from one verdict to a better one.
// Every figure comes from running the assessment; nothing is estimated.
#include <optional>
#include <string>
#include <vector>

#include "ini/profile_file.h"
#include "roster/hero_run.h"

namespace vardel {

struct AdviceChange {
  int entry = 0;    // catalog position of the box ticked
  Text action;      // "学习 连续攻击", "点亮 力量手套", "装备 青龙刀"
  HeroTexts after;  // the window after ticking it and assessing again
};

struct Advice {
  HeroTexts saved;                    // the hero as saved, assessed
  std::vector<AdviceChange> changes;  // best first: overall score, then school score, then rank
};

// typedName as a player types it to load the hero.
Advice adviseHero(const ProfileFile& file, const std::string& directory, const Text& typedName);

// The hero as saved: "综合得分 123, 力速 91, 优秀内门弟子".
Text describeSaved(const HeroTexts& saved);
// One change with the new values beside the old:
// "学习 连续攻击: 综合得分 123 → 131 (+8), 力速 91 → 96 (+5), 优秀内门弟子 → 巅峰内门弟子".
Text describeChange(const Advice& advice, const AdviceChange& change);

}  // namespace vardel
