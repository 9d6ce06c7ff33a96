/*
 * Holds the live state of each window and its controls, rebuilt from the window tables, and
 * applies every change that handlers or the user make. A window is found by a linear scan over the
 * window names, and a control through a name index shared by all forms made from the same table.
 * An unknown name asserts; in builds without asserts a write does nothing, while a read gets a
 * closed window or an inert control. Every write changes the state first and then notifies the
 * observers. Opening resets the window to its table rows, tells the observers and runs the
 * creation handler; a modal open then calls runModal.
 */
#include "form/form.h"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <unordered_map>

namespace vardel {

namespace {

bool isGbkLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The length in bytes of the character that starts at i (a lead byte at the very end counts alone).
std::size_t charLength(const Text& text, std::size_t i) {
  // A lead byte followed by any byte takes two bytes: in "a" followed by 0xB0 0xA1, position 0 has
  // length 1 and position 1 has length 2. A lead byte that is the last byte has length 1, so a
  // read never passes the end.
  return isGbkLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

using ControlIndex = NameIndex<std::size_t>;

// Built once per window table; the first of two equal names wins.
const ControlIndex* controlIndexOf(const WindowTable& table) {
  // The lock covers every lookup and build; the map is keyed by the table's address, so equal
  // tables at different addresses get separate indexes.
  static std::mutex mutex;
  static std::unordered_map<const WindowTable*, ControlIndex> indexes;  // nodes stay where they are
  std::lock_guard lock(mutex);
  auto [entry, added] = indexes.try_emplace(&table);
  // Only a newly inserted entry is built, from each control's position; later forms made from the
  // same table reuse it.
  if (added)
    entry->second =
        ControlIndex::positions(table.controls.size(), [&](std::size_t i) { return table.controls[i].name; });
  return &entry->second;
}

}  // namespace

// Each window starts closed, because resetWindow leaves open alone and WindowState starts it
// false. The three vectors grow in step, so index i names the same window in each.
Form::Form(const std::vector<const WindowTable*>& windows) {
  for (const WindowTable* table : windows) {
    WindowState state;
    state.table = table;
    resetWindow(state);
    windows_.push_back(std::move(state));
    windowNames_.push_back(table->name);
    controlIndexes_.push_back(controlIndexOf(*table));
  }
}

void Form::resetWindow(WindowState& window) {
  window.title = window.table->title;
  window.modal = false;
  window.topmost = false;
  window.visible = true;
  // Every control back to its table row, in place: a window opened again (the main window at
  // start, the feedback window each time) keeps its storage.
  window.controls.resize(window.table->controls.size());
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    const ControlRow& row = window.table->controls[i];
    ControlState& control = window.controls[i];
    control.row = &row;
    control.text.assign(row.caption);
    control.visible = !row.hidden;
    control.enabled = !row.disabled;
    control.ticked = false;
    control.picture.clear();
    control.selectionStart = 0;
  }
}

void Form::addObserver(FormObserver* observer) { observers_.push_back(observer); }

void Form::removeObserver(FormObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Form::setCreatedHandler(std::function<void(std::string_view)> handler) { createdHandler_ = std::move(handler); }

// A window or control name the tables do not hold is a mistake in the program, which the
// tests of the control names catch. Should one slip through into a build without checks, the
// call changes nothing and a read finds a closed window or an empty, inert control.
const WindowState& Form::noWindow() {
  // The window returned is closed, not modal, hidden and has no controls, so isOpen and
  // isReachable answer false for it.
  static constexpr WindowTable kNoWindow{"", "", 0, 0, 0, 0, {}, {}, {}};
  static const WindowState state{&kNoWindow, {}, false, false, false, false, {}};
  return state;
}

const ControlState& Form::noControl() {
  static constexpr ControlRow kNoControl{"", ControlKind::Label, "", "", 0, 0, 0, 0};
  // The control is hidden and disabled with empty text, so canClick and canType answer false for
  // it.
  static const ControlState state = [] {
    ControlState control;
    control.row = &kNoControl;
    control.visible = false;
    control.enabled = false;
    return control;
  }();
  return state;
}

WindowState* Form::findWindow(std::string_view window) {
  for (std::size_t i = 0; i < windowNames_.size(); ++i)
    if (window == windowNames_[i]) return &windows_[i];
  // With asserts off the caller gets null and returns without changing anything.
  assert(!"no window of that name");
  return nullptr;
}

ControlState* Form::findControl(std::string_view window, std::string_view control) {
  WindowState* windowState = findWindow(window);
  if (!windowState) return nullptr;
  // A window's place in windows_ is also its place in controlIndexes_, found here by pointer
  // subtraction.
  const ControlIndex& index = *controlIndexes_[static_cast<std::size_t>(windowState - windows_.data())];
  if (const std::size_t* found = index.find(control)) return &windowState->controls[*found];
  assert(!"no control of that name");
  return nullptr;
}

const WindowState& Form::window(std::string_view window) const {
  // findWindow changes nothing; the cast only reuses the non-const lookup, and the result goes out
  // as const.
  const WindowState* state = const_cast<Form*>(this)->findWindow(window);
  return state ? *state : noWindow();
}

const ControlState& Form::control(std::string_view window, std::string_view control) const {
  const ControlState* state = const_cast<Form*>(this)->findControl(window, control);
  return state ? *state : noControl();
}

// Unlike findWindow this never asserts, so a caller can test a name before using it.
bool Form::hasWindow(std::string_view window) const {
  return std::any_of(windows_.begin(), windows_.end(), [&](const WindowState& w) { return window == w.table->name; });
}

// Uses the shared index directly and answers false for an unknown window or control without
// asserting.
bool Form::hasControl(std::string_view window, std::string_view control) const {
  for (std::size_t i = 0; i < windowNames_.size(); ++i)
    if (window == windowNames_[i]) return controlIndexes_[i]->find(control) != nullptr;
  return false;
}

std::vector<const WindowState*> Form::windows() const {
  std::vector<const WindowState*> result;
  for (const WindowState& state : windows_) result.push_back(&state);
  return result;
}

void Form::notifyControl(std::string_view window, std::string_view control) {
  // Observers are called in the order they were added, each given copies of the names as Text.
  for (FormObserver* observer : observers_) observer->controlChanged(Text(window), Text(control));
}

void Form::notifyWindow(std::string_view window) {
  for (FormObserver* observer : observers_) observer->windowChanged(Text(window));
}

Text Form::getText(std::string_view window, std::string_view control) const {
  return this->control(window, control).text;
}

void Form::setText(std::string_view window, std::string_view control, const Text& text) {
  ControlState* state = findControl(window, control);
  if (!state) return;
  state->text = text;
  // Replacing the text moves the caret back to the start.
  state->selectionStart = 0;
  notifyControl(window, control);
}

void Form::appendText(std::string_view window, std::string_view control, const Text& text) {
  ControlState* state = findControl(window, control);
  if (!state) return;
  state->text += text;
  // The caret goes to the text's size: appending "lo" to "hel" leaves it at 5.
  state->selectionStart = static_cast<int>(state->text.size());
  notifyControl(window, control);
}

void Form::setSelectionStart(std::string_view window, std::string_view control, int position) {
  ControlState* state = findControl(window, control);
  if (!state) return;
  // The position is stored exactly as given, without limiting it to the text.
  state->selectionStart = position;
  notifyControl(window, control);
}

bool Form::isTicked(std::string_view window, std::string_view control) const {
  return this->control(window, control).ticked;
}

void Form::setTicked(std::string_view window, std::string_view control, bool ticked) {
  ControlState* state = findControl(window, control);
  if (!state) return;
  state->ticked = ticked;
  notifyControl(window, control);
}

void Form::setVisible(std::string_view window, std::string_view control, bool visible) {
  // An empty control name addresses the window itself, which sends windowChanged instead of
  // controlChanged.
  if (control.empty()) {
    WindowState* state = findWindow(window);
    if (!state) return;
    state->visible = visible;
    notifyWindow(window);
    return;
  }
  ControlState* state = findControl(window, control);
  if (!state) return;
  state->visible = visible;
  notifyControl(window, control);
}

void Form::setDisabled(std::string_view window, std::string_view control, bool disabled) {
  ControlState* state = findControl(window, control);
  if (!state) return;
  // The state keeps enabled, so the disabled flag is stored inverted.
  state->enabled = !disabled;
  notifyControl(window, control);
}

void Form::setPicture(std::string_view window, std::string_view control, const Text& picture) {
  ControlState* state = findControl(window, control);
  if (!state) return;
  state->picture = picture;
  notifyControl(window, control);
}

bool Form::isAlwaysOnTop(std::string_view window) const { return this->window(window).topmost; }

void Form::setAlwaysOnTop(std::string_view window, bool on) {
  WindowState* state = findWindow(window);
  if (!state) return;
  state->topmost = on;
  notifyWindow(window);
}

void Form::setStatusText(std::string_view window, std::string_view control, int part, const Text& text) {
  // Part 0 writes the control's text through setText, observers included.
  if (part != 0) return;  // the status bar has one part
  setText(window, control, text);
}

void Form::openWindow(std::string_view window) {
  WindowState* state = findWindow(window);
  if (!state) return;
  // Reopening always starts from the table, dropping whatever the window held when it last closed.
  resetWindow(*state);
  state->open = true;
  for (FormObserver* observer : observers_) observer->windowOpened(Text(window));
  // The creation handler runs after the observers learn of the opening, so it sees an open window
  // and may close it again.
  if (createdHandler_) createdHandler_(window);
}

void Form::openModal(std::string_view window) {
  openWindow(window);
  WindowState* state = findWindow(window);
  if (!state || !state->open) return;  // its creation handler closed it again
  state->modal = true;
  for (FormObserver* observer : observers_) observer->runModal(Text(window));
}

void Form::closeWindow(std::string_view window) {
  WindowState* state = findWindow(window);
  // Closing a window that is already closed sends no windowClosed; its controls keep their state
  // until the next open resets them.
  if (!state || !state->open) return;
  state->open = false;
  state->modal = false;
  for (FormObserver* observer : observers_) observer->windowClosed(Text(window));
}

bool Form::isOpen(std::string_view window) const { return this->window(window).open; }

// With MainWindow open and FeedbackWindow open as modal, MainWindow is unreachable and
// FeedbackWindow is reachable; once the feedback window closes, MainWindow is reachable again.
bool Form::isReachable(std::string_view window) const {
  const WindowState& target = this->window(window);
  if (!target.open) return false;
  if (target.modal) return true;
  return std::none_of(windows_.begin(), windows_.end(),
                      [&](const WindowState& w) { return w.open && w.modal && &w != &target; });
}

bool Form::canClick(std::string_view window, std::string_view control) const {
  if (!isReachable(window)) return false;
  const ControlState& state = this->control(window, control);
  return state.visible && state.enabled;
}

bool Form::canType(std::string_view window, std::string_view control) const {
  if (!canClick(window, control)) return false;
  const ControlRow& row = *this->control(window, control).row;
  // The row decides the kind and read-only flag; typing cannot change either.
  return (row.kind == ControlKind::Edit || row.kind == ControlKind::Combo) && !row.readOnly;
}

// Walks character by character, so a GBK pair is kept or dropped whole; maxLength counts
// characters, not bytes, and 0 means no limit.
Text Form::filterTyped(const ControlRow& row, const Text& typed) {
  Text kept;
  int characters = 0;
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t length = charLength(typed, i);
    bool isDigit = length == 1 && typed[i] >= '0' && typed[i] <= '9';
    if (!row.digitsOnly || isDigit) {
      // With maxLength 3 and digitsOnly, typing "1a2b34" keeps "123": letters are skipped without
      // being counted, and the fourth digit ends the walk.
      if (row.maxLength > 0 && characters == row.maxLength) break;
      kept.append(typed, i, length);
      ++characters;
    }
    i += length;
  }
  return kept;
}

void Form::typeText(std::string_view window, std::string_view control, const Text& typed) {
  ControlState* state = findControl(window, control);
  if (!state) return;
  // Typing replaces the whole text, as after select-all, and leaves the caret after it.
  state->text = filterTyped(*state->row, typed);
  state->selectionStart = static_cast<int>(state->text.size());
  notifyControl(window, control);
}

void Form::setTextFromUser(std::string_view window, std::string_view control, const Text& text) {
  ControlState* state = findControl(window, control);
  if (!state) return;
  // An unchanged text returns at once without notifying observers; unlike setText, the caret is
  // left where it was.
  if (state->text == text) return;
  state->text = text;
  notifyControl(window, control);
}

}  // namespace vardel
