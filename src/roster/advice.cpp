#include "roster/advice.h"

#include <algorithm>

#include "roster/window_texts.h"
#include "text/values.h"

namespace vardel {

namespace {

constexpr const char* kNothing = "无";

const char* verb(EntryKind kind) {
  switch (kind) {
    case EntryKind::Light: return "点亮 ";
    case EntryKind::Weapon: return "装备 ";
    default: return "学习 ";
  }
}

// Rank titles compare by their place in the verdict table; no rank is below every title.
int rankPlace(const Text& title) {
  const std::vector<Text>& titles = rankTitlesBestFirst();
  auto found = std::find(titles.begin(), titles.end(), title);
  return static_cast<int>(found - titles.begin());
}

// What a change gains over the hero as saved, in the order that ranks the changes. A gain
// counts only between two real values: from no score or no verdict to one is no gain.
struct Gain {
  bool lowersOverallScore;
  double overallScore;
  double schoolScore;
  int rank;

  bool raisesAnything() const { return NumGt(overallScore, 0) || NumGt(schoolScore, 0) || rank > 0; }
};

double scoreGain(const Text& saved, const Text& after) {
  return saved.empty() || after.empty() ? 0 : TextToNumber(after) - TextToNumber(saved);
}

int rankGain(const Text& saved, const Text& after) {
  const std::vector<Text>& titles = rankTitlesBestFirst();
  const bool real = std::find(titles.begin(), titles.end(), saved) != titles.end() &&
                    std::find(titles.begin(), titles.end(), after) != titles.end();
  return real ? rankPlace(saved) - rankPlace(after) : 0;
}

Gain gainOf(const HeroTexts& saved, const HeroTexts& after) {
  Gain gain{false, scoreGain(saved.overallScore, after.overallScore), 0, rankGain(saved.rank, after.rank)};
  // A change after which the window shows no overall score any more loses the score it had.
  gain.lowersOverallScore = !saved.overallScore.empty() && (after.overallScore.empty() || NumLt(gain.overallScore, 0));
  if (!saved.school.empty()) gain.schoolScore = scoreGain(saved.scoreOf(saved.school), after.scoreOf(saved.school));
  return gain;
}

// A change that makes a check refuse the hero (the 19th skill, the 17th weapon) shows a
// message the saved hero did not.
bool refusedByACheck(const HeroTexts& saved, const HeroTexts& after) {
  return std::any_of(after.messages.begin(), after.messages.end(), [&](const Text& message) {
    return std::find(saved.messages.begin(), saved.messages.end(), message) == saved.messages.end();
  });
}

Text orNothing(const Text& text) { return text.empty() ? Text(kNothing) : text; }

// "123 → 131 (+8)": the gain only where both values are there.
Text scoreChange(const Text& saved, const Text& after) {
  Text text = orNothing(saved) + " → " + orNothing(after);
  if (saved.empty() || after.empty()) return text;
  const double gain = TextToNumber(after) - TextToNumber(saved);
  return text + " (" + (NumLt(gain, 0) ? "" : "+") + NumberToText(gain) + ")";
}

}  // namespace

Advice adviseHero(const ProfileFile& file, const std::string& directory, const Text& typedName) {
  Advice advice;
  advice.saved = runHeroAssessment(file, directory, typedName).value_or(HeroTexts());
  std::vector<std::pair<Gain, AdviceChange>> found;
  const auto& entries = SelectionCatalog::entries();
  for (int i = 0; i < kCatalogSize; ++i) {
    if (advice.saved.ticked[i]) continue;
    std::optional<HeroTexts> after = runHeroAssessment(file, directory, typedName, entries[i].checkBox());
    if (!after || refusedByACheck(advice.saved, *after)) continue;
    Gain gain = gainOf(advice.saved, *after);
    if (gain.lowersOverallScore || !gain.raisesAnything()) continue;
    found.push_back({gain, AdviceChange{i, verb(entries[i].kind) + Text(entries[i].caption), std::move(*after)}});
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (NumNe(a.first.overallScore, b.first.overallScore)) return a.first.overallScore > b.first.overallScore;
    if (NumNe(a.first.schoolScore, b.first.schoolScore)) return a.first.schoolScore > b.first.schoolScore;
    return a.first.rank > b.first.rank;
  });
  for (auto& [gain, change] : found) advice.changes.push_back(std::move(change));
  return advice;
}

Text describeSaved(const HeroTexts& saved) {
  Text text = "综合得分 " + orNothing(saved.overallScore);
  if (!saved.school.empty()) text += ", " + saved.school + " " + orNothing(saved.scoreOf(saved.school));
  if (!saved.rank.empty()) text += ", " + saved.rank;
  return text;
}

Text describeChange(const Advice& advice, const AdviceChange& change) {
  const HeroTexts& saved = advice.saved;
  const HeroTexts& after = change.after;
  const Text arrow = " → ";
  Text text = change.action + ": 综合得分 " + scoreChange(saved.overallScore, after.overallScore);
  if (!saved.school.empty())
    text += ", " + saved.school + " " + scoreChange(saved.scoreOf(saved.school), after.scoreOf(saved.school));
  if (after.school != saved.school) text += ", 流派建议 " + orNothing(saved.school) + arrow + orNothing(after.school);
  if (!saved.rank.empty() || !after.rank.empty()) text += ", " + orNothing(saved.rank) + arrow + orNothing(after.rank);
  return text;
}

}  // namespace vardel
