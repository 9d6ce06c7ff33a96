/*
 * Routes user actions on a form to the handlers bound to them and records when the program has
 * ended. The constructor hooks the form's creation callback, so opening a window raises that
 * window's Created event. click and closeBox first check that the form can reach the target, then
 * turn the action into an event. raise finds the first matching binding by a linear scan and runs
 * its handler with the window as the platform's message owner. Once endProgram sets ended_, raise,
 * click and closeBox do nothing, and later endProgram calls are ignored.
 */
#include "form/program.h"

#include <algorithm>

#include "form/message_box.h"

namespace vardel {

Program::Program(Form& form, Platform& platform) : form_(form), platform_(platform) {
  // A Created event carries an empty control name, so it matches only bindings whose control is
  // empty.
  form_.setCreatedHandler([this](std::string_view window) { raise(window, {}, EventKind::Created); });
}

void Program::setBindings(std::vector<EventBinding> bindings) { bindings_ = std::move(bindings); }

void Program::start() { form_.openWindow(kMainWindow); }

const EventBinding* Program::find(std::string_view window, std::string_view control, EventKind event) const {
  for (const EventBinding& binding : bindings_)
    if (binding.event == event && binding.window == window && binding.control == control) return &binding;
  return nullptr;
}

bool Program::hasEvent(std::string_view window, std::string_view control, EventKind event) const {
  return find(window, control, event) != nullptr;
}

void Program::raise(std::string_view window, std::string_view control, EventKind event) {
  if (ended_) return;
  if (const EventBinding* binding = find(window, control, event)) {
    auto handler = binding->handler;  // the handler may rebind or end the program
    // Saving and restoring the owner lets handlers nest: when a handler raises another window's
    // event, that window owns messages during its handler, then the outer window owns them again.
    const Text outerOwner = platform_.messageOwner();
    platform_.setMessageOwner(Text(window));
    handler();
    platform_.setMessageOwner(outerOwner);
  }
}

bool Program::click(std::string_view window, std::string_view control) {
  if (ended_ || !form_.canClick(window, control)) return false;
  const ControlRow& row = *form_.control(window, control).row;
  if (row.kind == ControlKind::Check) {
    // The tick flips before the Click handler runs, so the handler reads the new state.
    form_.setTicked(window, control, !form_.isTicked(window, control));
    raise(window, control, EventKind::Click);
  } else if (row.kind == ControlKind::Button) {
    raise(window, control, EventKind::Click);
  } else if (hasEvent(window, control, EventKind::MouseDown)) {
    raise(window, control, EventKind::MouseDown);
  }
  return true;
}

bool Program::closeBox(std::string_view window) {
  if (ended_ || !form_.isReachable(window)) return false;
  // Closing the main window ends the program with code 0; any other window just closes.
  if (window == kMainWindow)
    endProgram(0);
  else
    form_.closeWindow(window);
  return true;
}

void Program::endProgram(int code) {
  if (ended_) return;
  ended_ = true;
  exitCode_ = code;
  platform_.programEnded(code);
}

bool isAnotherCopyRunning(const Text& programFileName, const std::vector<Text>& runningProcessNames) {
  Text upperTail = programFileName;
  // Only the last three characters are upper-cased, and only ASCII letters: "vardel.exe" gives
  // "vardel.EXE"; a name shorter than three is upper-cased whole.
  for (std::size_t i = upperTail.size() >= 3 ? upperTail.size() - 3 : 0; i < upperTail.size(); ++i)
    if (upperTail[i] >= 'a' && upperTail[i] <= 'z') upperTail[i] = static_cast<char>(upperTail[i] - 'a' + 'A');
  auto copies = std::count_if(runningProcessNames.begin(), runningProcessNames.end(),
                              [&](const Text& name) { return name == programFileName || name == upperTail; });
  // A name equal to both forms counts once, since || stops at the first match.
  return copies >= 2;
}

void tellAnotherCopyIsRunning(Platform& platform) { ShowMessage(platform, "该程序已经运行", kErrorIcon, "出错"); }

}  // namespace vardel
