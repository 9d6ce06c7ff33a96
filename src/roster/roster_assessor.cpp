#include "roster/roster_assessor.h"

#include <algorithm>
#include <cstdint>

#include "form/form.h"
#include "hero/hero_config.h"
#include "ini/profile_syntax.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"

namespace vardel {

namespace {

// Loads and outcomes remembered at most; then they are forgotten all at once.
constexpr std::size_t kRemembered = 4096;

// The text with its length before it, so that no two lists of texts join to the same bytes.
void appendSized(std::string& bytes, std::string_view text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  bytes.append(reinterpret_cast<const char*>(&length), sizeof length).append(text);
}

}  // namespace

std::size_t RosterAssessor::KeyHash::operator()(const std::string& key) const {
  // The file's keyed hash, telling capitals apart: values that differ only in them must not
  // pile into one bucket.
  return static_cast<std::size_t>(profile::bytesHash(key));
}

std::size_t RosterAssessor::TextsHash::operator()(const Shared& texts) const {
  std::string bytes;
  auto add = [&](const Text& text) { appendSized(bytes, text); };
  for (const Text* text : {&texts->name, &texts->level, &texts->growth, &texts->overallStrength, &texts->school,
                           &texts->overallScore, &texts->job, &texts->pointReset, &texts->rank})
    add(*text);
  for (const Text& text : texts->schoolScores) add(text);
  for (const Text& text : texts->triggers) add(text);
  for (const Text& text : texts->messages) add(text);
  for (bool ticked : texts->ticked) bytes += ticked ? '1' : '0';
  return static_cast<std::size_t>(profile::bytesHash(bytes));
}

RosterAssessor::RosterAssessor(const ProfileFile& file, std::string directory)
    : file_(file), directory_(std::move(directory)) {}

void RosterAssessor::assess(RosterRow& row) {
  if (!row.hero) return;
  // The load looks the name up as the name box holds it once typed.
  static const ControlRow& nameBox =
      *std::find_if(mainWindowTable().controls.begin(), mainWindowTable().controls.end(),
                    [](const ControlRow& control) { return std::string_view(control.name) == kHeroNameBox; });
  const Text typed = Form::filterTyped(nameBox, row.name);
  const std::optional<SavedHero> saved = typed.empty() ? std::nullopt : readSavedHero(file_, typed);
  // What the window holds after the load but for the name box; the empty key when the load
  // finds nothing and leaves the window as it was.
  std::string key;
  if (saved) {
    for (const Text& value : saved->attributes) appendSized(key, value);
    for (bool ticked : saved->ticked) key += ticked ? '1' : '0';
  }
  if (assessed_.size() >= kRemembered) assessed_.clear();
  auto [found, isNew] = assessed_.try_emplace(std::move(key));
  if (isNew) {
    if (!runner_) runner_ = std::make_unique<HeroRunner>(file_, directory_);
    std::optional<HeroTexts> texts = runner_->assess(row.name, saved ? &*saved : nullptr);
    ++assessments_;
    if (texts) {
      texts->name.clear();
      if (texts->messages.size() > 1) texts->messages.resize(1);
      if (outcomes_.size() >= kRemembered) outcomes_.clear();
      found->second = *outcomes_.insert(std::make_shared<const HeroTexts>(std::move(*texts))).first;
    }
  }
  if (!found->second) return;
  row.assessment = found->second;
  row.assessed = true;
}

}  // namespace vardel
