#pragma once
// Undo and redo of the player's actions on the main window. Each action (a click, a tick, an
// assessment, a load, a hero code read, a run of typing into one box) is one step; a step keeps
// only what it changed: the main window's controls and window flags that differ before and
// after, and the hero and the assessment records where they differ. Undo puts those back as
// they were, redo as they became. Files are never touched: a save stays saved.
//
// The callers mark each action: begin() before it, commit() after it (ActionStep does both).
// Actions may nest (a click that opens a modal window whose own clicks run inside it); only
// the outermost one is a step.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "assess/records.h"
#include "form/form.h"
#include "hero/hero_state.h"

namespace vardel {

struct ProgramState;

class UndoHistory {
 public:
  // The history keeps at least kMinSteps steps, and drops the oldest once its steps take more
  // than kMaxBytes (by the sizes of what they hold), or there are more than kMaxSteps.
  static constexpr std::size_t kMinSteps = 200;
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kMaxBytes = std::size_t{2} * 1024 * 1024;

  UndoHistory(Form& form, ProgramState& state);
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;
  ~UndoHistory();

  // Before a player action on the main window.
  void begin();
  // After it. typedBox names the box typed into when the action was typing: typing into the
  // box the last step typed into joins that step. An action that changed nothing is no step;
  // one that did drops the steps undone before it.
  void commit(const Text& typedBox = Text());

  bool canUndo() const { return undone_ < steps_.size(); }
  bool canRedo() const { return undone_ > 0; }
  // False when there is nothing to undo (redo).
  bool undo();
  bool redo();

  std::size_t steps() const { return steps_.size(); }
  // What the steps hold, in bytes, heap included.
  std::size_t bytes() const { return bytes_; }

 private:
  struct Snapshot;
  struct Step;

  void apply(const Step& step, bool forward);
  void trim();

  Form& form_;
  ProgramState& state_;
  int depth_ = 0;
  bool joinable_ = true;  // whether typing may join the last step
  std::unique_ptr<Snapshot> before_;
  std::deque<std::unique_ptr<Step>> steps_;  // oldest first
  std::size_t undone_ = 0;                   // steps at the end that are undone, waiting for redo
  std::size_t bytes_ = 0;
};

// Marks one player action for the history for as long as it lives; no history, no marks.
class ActionStep {
 public:
  explicit ActionStep(UndoHistory* history, Text typedBox = Text())
      : history_(history), typedBox_(std::move(typedBox)) {
    if (history_) history_->begin();
  }
  ~ActionStep() {
    if (history_) history_->commit(typedBox_);
  }
  ActionStep(const ActionStep&) = delete;
  ActionStep& operator=(const ActionStep&) = delete;

 private:
  UndoHistory* history_;
  Text typedBox_;
};

}  // namespace vardel
