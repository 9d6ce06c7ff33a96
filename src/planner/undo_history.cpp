/*
 * Records the player's actions on the main window as undo steps and plays them backward and
 * forward. begin and commit bracket an action and may nest, with only the outermost pair counting:
 * begin snapshots every control, the topmost and visible flags, the hero and the records, and
 * commit keeps only what differs, each text as an edit of its changed middle. Hero and records are
 * whole shared copies, reused while unchanged. A run of typing into one box joins one step, and
 * trim bounds the history by step count and estimated bytes.
 */
#include "planner/undo_history.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "planner/planner.h"

namespace vardel {

namespace {

// Heap bytes of a text beyond the object itself.
std::size_t heapBytes(const Text& text) { return text.capacity() > 15 ? text.capacity() + 1 : 0; }

// Estimated bytes of a hero: the object plus the heap text of each missing-text cell, over every
// skill row and school.
std::size_t sizeOf(const HeroState& hero) {
  std::size_t bytes = sizeof(HeroState);
  for (int row = 0; row < kSchoolSkillCount; ++row)
    for (SchoolId school : kSchools) bytes += heapBytes(hero.tallies.missingText(row, school));
  return bytes;
}

std::size_t sizeOf(const AssessmentRecords& records) {
  return sizeof(AssessmentRecords) + heapBytes(records.school.chosenSchool) + heapBytes(records.school.reportSeparator);
}

// One text turned into another: the bytes between a common start and a common end replaced.
// A report that grows by a paragraph at each assessment costs the paragraph, not the report.
struct TextEdit {
  std::size_t at = 0;
  Text removed;
  Text inserted;
};

// Example: "abcXdef" to "abcYZdef" gives at 3, removed "X", inserted "YZ". The common end is
// bounded by what is left after the common start, so the two never overlap: "aa" to "aaa" gives at
// 2, removed nothing, inserted "a".
TextEdit textEdit(const Text& from, const Text& to) {
  std::size_t start = 0;
  const std::size_t shorter = std::min(from.size(), to.size());
  while (start < shorter && from[start] == to[start]) ++start;
  std::size_t end = 0;
  while (end < shorter - start && from[from.size() - 1 - end] == to[to.size() - 1 - end]) ++end;
  return {start, from.substr(start, from.size() - start - end), to.substr(start, to.size() - start - end)};
}

// Applies the edit to the text it led to (backward) or came from (forward); nullopt when the
// text is no longer the one the edit knows.
std::optional<Text> applyEdit(const Text& text, const TextEdit& edit, bool forward) {
  const Text& out = forward ? edit.removed : edit.inserted;
  const Text& in = forward ? edit.inserted : edit.removed;
  // Forward puts inserted in place of removed, backward does the reverse, and the text must still
  // hold the part to take out at the same place; backward on "abcYZdef" with the edit above gives
  // "abcXdef".
  if (edit.at > text.size() || text.size() - edit.at < out.size() || text.compare(edit.at, out.size(), out) != 0)
    return std::nullopt;
  return text.substr(0, edit.at) + in + text.substr(edit.at + out.size());
}

// Every field of a control before and after a step, but its text, which the edit holds.
struct ControlChange {
  std::size_t index;
  ControlState before;
  ControlState after;
  TextEdit text;
};

// Both states keep every field but the text, which is cleared so the change holds only the edit
// rather than two whole copies.
ControlChange changeOf(std::size_t index, const ControlState& before, const ControlState& after) {
  ControlChange change{index, before, after, textEdit(before.text, after.text)};
  change.before.text = Text();
  change.after.text = Text();
  return change;
}

std::size_t sizeOf(const ControlChange& change) {
  return sizeof(change) + heapBytes(change.before.picture) + heapBytes(change.after.picture) +
         heapBytes(change.text.removed) + heapBytes(change.text.inserted);
}

bool sameControl(const ControlState& a, const ControlState& b) {
  return a.text == b.text && a.visible == b.visible && a.enabled == b.enabled && a.ticked == b.ticked &&
         a.picture == b.picture && a.selectionStart == b.selectionStart;
}

bool sameHero(const HeroState& a, const HeroState& b) {
  if (a.profile.flags != b.profile.flags) return false;
  for (int row = 0; row < kSchoolSkillCount; ++row)
    for (SchoolId school : kSchools)
      if (a.tallies.cellPoints(row, school) != b.tallies.cellPoints(row, school) ||
          a.tallies.missingText(row, school) != b.tallies.missingText(row, school))
        return false;
  return true;
}

// Numbers compare by their bits: a NaN left in a record is no change.
bool sameBits(double a, double b) {
  std::uint64_t x = 0, y = 0;
  std::memcpy(&x, &a, sizeof a);
  std::memcpy(&y, &b, sizeof b);
  return x == y;
}

bool sameRecords(const AssessmentRecords& a, const AssessmentRecords& b) {
  const GrowthResult &x = a.growth, &y = b.growth;
  for (std::size_t i = 0; i < x.ownedCount.size(); ++i)
    if (!sameBits(x.ownedCount[i], y.ownedCount[i])) return false;
  const SchoolResults &s = a.school, &t = b.school;
  const WeaponCounts &v = a.weapons, &w = b.weapons;
  return sameBits(x.growthValue, y.growthValue) && sameBits(x.overallStrength, y.overallStrength) &&
         x.attributeTotal == y.attributeTotal && x.skillCount == y.skillCount &&
         x.divineSkillCount == y.divineSkillCount && x.strongSkillCount == y.strongSkillCount && s.scores == t.scores &&
         s.chosenSchool == t.chosenSchool && s.chosenScore == t.chosenScore && s.reportSeparator == t.reportSeparator &&
         s.skillGrade == t.skillGrade && s.aptitudeGrade == t.aptitudeGrade && v.total == w.total &&
         v.bladeCount == w.bladeCount && v.specialCount == w.specialCount && v.heavyCount == w.heavyCount &&
         v.polearmCount == w.polearmCount;
}

}  // namespace

// The main window and state as begin found them; the hero and records are shared, so an unchanged
// copy from an earlier step is not copied again.
struct UndoHistory::Snapshot {
  std::vector<ControlState> controls;
  bool topmost = false;
  bool visible = true;
  std::shared_ptr<const HeroState> hero;
  std::shared_ptr<const AssessmentRecords> records;
};

// One undoable action: the controls it changed, both sides of the topmost and visible flags, hero
// and records when changed, the box typed into (empty when none) and the estimated bytes of its
// control changes.
struct UndoHistory::Step {
  using ControlChange = vardel::ControlChange;
  std::vector<ControlChange> controls;
  bool topmostBefore = false, topmostAfter = false;
  bool visibleBefore = true, visibleAfter = true;
  // Both empty when the step left them alone. An unchanged hero between two steps is one
  // object shared by both.
  std::shared_ptr<const HeroState> heroBefore, heroAfter;
  std::shared_ptr<const AssessmentRecords> recordsBefore, recordsAfter;
  Text typedBox;
  std::size_t controlBytes = 0;
};

UndoHistory::UndoHistory(Form& form, ProgramState& state) : form_(form), state_(state) {}

UndoHistory::~UndoHistory() = default;

void UndoHistory::begin() {
  // Nested begins only count the depth: the outermost takes the snapshot and the matching
  // outermost commit ends the step.
  if (depth_++ > 0) return;
  auto snapshot = std::make_unique<Snapshot>();
  const WindowState& window = form_.window(kMainWindow);
  snapshot->controls = window.controls;
  snapshot->topmost = window.topmost;
  snapshot->visible = window.visible;
  // The hero and records as the last step left them are most often still the same.
  std::shared_ptr<const HeroState> lastHero;
  std::shared_ptr<const AssessmentRecords> lastRecords;
  // Searches from the newest step back, undone ones included, for the last hero and records any
  // step stored, and stops once both are found.
  for (auto step = steps_.rbegin(); step != steps_.rend() && !(lastHero && lastRecords); ++step) {
    if (!lastHero && (*step)->heroAfter) lastHero = (*step)->heroAfter;
    if (!lastRecords && (*step)->recordsAfter) lastRecords = (*step)->recordsAfter;
  }
  // Reusing the stored object when it is equal puts the snapshot and earlier steps on one shared
  // copy, which trim counts once.
  snapshot->hero = lastHero && sameHero(*lastHero, state_.hero) ? lastHero : std::make_shared<HeroState>(state_.hero);
  snapshot->records = lastRecords && sameRecords(*lastRecords, state_.records)
                          ? lastRecords
                          : std::make_shared<AssessmentRecords>(state_.records);
  before_ = std::move(snapshot);
}

void UndoHistory::commit(const Text& typedBox) {
  if (depth_ == 0 || --depth_ > 0) return;
  std::unique_ptr<Snapshot> before = std::move(before_);
  const WindowState& window = form_.window(kMainWindow);

  Step step;
  step.typedBox = typedBox;
  for (std::size_t i = 0; i < window.controls.size() && i < before->controls.size(); ++i) {
    if (sameControl(before->controls[i], window.controls[i])) continue;
    step.controls.push_back(changeOf(i, before->controls[i], window.controls[i]));
    step.controlBytes += sizeOf(step.controls.back());
  }
  step.topmostBefore = before->topmost;
  step.topmostAfter = window.topmost;
  step.visibleBefore = before->visible;
  step.visibleAfter = window.visible;
  if (!sameHero(*before->hero, state_.hero)) {
    step.heroBefore = before->hero;
    step.heroAfter = std::make_shared<HeroState>(state_.hero);
  }
  if (!sameRecords(*before->records, state_.records)) {
    step.recordsBefore = before->records;
    step.recordsAfter = std::make_shared<AssessmentRecords>(state_.records);
  }
  // An action that changed nothing leaves the history as it is, undone steps included, so a click
  // that did nothing keeps the redo steps.
  if (step.controls.empty() && step.topmostBefore == step.topmostAfter && step.visibleBefore == step.visibleAfter &&
      !step.heroBefore && !step.recordsBefore)
    return;

  // Typing joins the last step only when it went into the same box, nothing is undone, and no undo
  // or redo came after that step.
  const bool joinsTyping =
      !typedBox.empty() && undone_ == 0 && joinable_ && !steps_.empty() && steps_.back()->typedBox == typedBox;
  steps_.resize(steps_.size() - undone_);
  undone_ = 0;
  joinable_ = true;
  if (joinsTyping) {
    Step& last = *steps_.back();
    for (Step::ControlChange& change : step.controls) {
      auto same = std::find_if(last.controls.begin(), last.controls.end(),
                               [&](const Step::ControlChange& c) { return c.index == change.index; });
      if (same == last.controls.end()) {
        last.controlBytes += sizeOf(change);
        last.controls.push_back(std::move(change));
        continue;
      }
      // The text the last step started from, worked back from the text now.
      const Text& now = window.controls[change.index].text;
      // Undoing this step's edit from the text now gives the text between the two steps, and
      // undoing the last step's edit from there gives the text it started from; an edit that no
      // longer fits leaves the text at hand. Typing "a" then "b" into an empty box: "ab" gives
      // "a", then "", and the merged edit inserts "ab" at 0.
      const Text between = applyEdit(now, change.text, false).value_or(now);
      const Text first = applyEdit(between, same->text, false).value_or(between);
      last.controlBytes -= sizeOf(*same);
      *same = changeOf(change.index, same->before, window.controls[change.index]);
      same->text = textEdit(first, now);
      last.controlBytes += sizeOf(*same);
    }
    last.topmostAfter = step.topmostAfter;
    last.visibleAfter = step.visibleAfter;
    if (step.heroAfter) {
      // The earliest before is kept, so undoing the joined step returns to the state before the
      // run's first keystroke.
      if (!last.heroBefore) last.heroBefore = step.heroBefore;
      last.heroAfter = step.heroAfter;
    }
    if (step.recordsAfter) {
      if (!last.recordsBefore) last.recordsBefore = step.recordsBefore;
      last.recordsAfter = step.recordsAfter;
    }
  } else {
    steps_.push_back(std::make_unique<Step>(std::move(step)));
  }
  trim();
}

void UndoHistory::trim() {
  // Counts the step objects, their control changes and typed box names, and each hero and records
  // object once however many steps share it.
  auto total = [&] {
    std::size_t bytes = 0;
    std::unordered_set<const void*> counted;
    for (const auto& step : steps_) {
      bytes += sizeof(Step) + step->controlBytes + heapBytes(step->typedBox);
      for (const HeroState* hero : {step->heroBefore.get(), step->heroAfter.get()})
        if (hero && counted.insert(hero).second) bytes += sizeOf(*hero);
      for (const AssessmentRecords* records : {step->recordsBefore.get(), step->recordsAfter.get()})
        if (records && counted.insert(records).second) bytes += sizeOf(*records);
    }
    return bytes;
  };
  bytes_ = total();
  // The oldest steps go first, until the count is within kMaxSteps and the bytes fit; a single
  // step is kept even when it alone is over kMaxBytes.
  while (steps_.size() > kMaxSteps || (bytes_ > kMaxBytes && steps_.size() > 1)) {
    steps_.pop_front();
    if (undone_ > steps_.size()) undone_ = steps_.size();
    bytes_ = total();
  }
}

void UndoHistory::apply(const Step& step, bool forward) {
  for (const Step::ControlChange& change : step.controls) {
    const ControlState& to = forward ? change.after : change.before;
    const Text& name = to.row->name;
    // A text changed since behind the history's back (none of the player's doing) stays.
    const Text now = form_.getText(kMainWindow, name);
    form_.setText(kMainWindow, name, applyEdit(now, change.text, forward).value_or(now));
    form_.setSelectionStart(kMainWindow, name, to.selectionStart);
    form_.setTicked(kMainWindow, name, to.ticked);
    form_.setVisible(kMainWindow, name, to.visible);
    form_.setDisabled(kMainWindow, name, !to.enabled);
    form_.setPicture(kMainWindow, name, to.picture);
  }
  const bool topmost = forward ? step.topmostAfter : step.topmostBefore;
  if (form_.isAlwaysOnTop(kMainWindow) != topmost) form_.setAlwaysOnTop(kMainWindow, topmost);
  const bool visible = forward ? step.visibleAfter : step.visibleBefore;
  if (form_.window(kMainWindow).visible != visible) form_.setVisible(kMainWindow, Text(), visible);
  if (step.heroBefore) state_.hero = forward ? *step.heroAfter : *step.heroBefore;
  if (step.recordsBefore) state_.records = forward ? *step.recordsAfter : *step.recordsBefore;
  joinable_ = false;  // typing after an undo or redo starts a step of its own
}

bool UndoHistory::undo() {
  // Refused while an action is open, so undo does not run between a begin and its commit.
  if (depth_ > 0 || !canUndo()) return false;
  // undone_ counts steps undone from the newest end: with three steps and none undone, undo makes
  // it 1 and plays the third step backward; redo plays that same step forward and makes it 0
  // again.
  ++undone_;
  apply(*steps_[steps_.size() - undone_], false);
  return true;
}

bool UndoHistory::redo() {
  if (depth_ > 0 || !canRedo()) return false;
  apply(*steps_[steps_.size() - undone_], true);
  --undone_;
  return true;
}

}  // namespace vardel
