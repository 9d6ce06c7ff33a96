#pragma once
// The program's life: it opens the main window, routes each user action on a control to the
// handler bound to it, and ends. The bindings themselves are a table given from outside.
#include <functional>
#include <vector>

#include "form/form.h"
#include "form/platform.h"

namespace vardel {

enum class EventKind { Created, Click, MouseDown };

struct EventBinding {
  Text window;
  Text control;  // empty for a window's own event (Created)
  EventKind event;
  std::function<void()> handler;
};

class Program {
 public:
  Program(Form& form, Platform& platform);

  void setBindings(std::vector<EventBinding> bindings);
  const std::vector<EventBinding>& bindings() const { return bindings_; }
  // Opens MainWindow; its creation handler runs.
  void start();

  // A left click as the user makes it. A check box flips its tick, then its click event runs;
  // a control with a mouse-down event gets that event. False when the click cannot reach the
  // control (window closed or blocked, control hidden or disabled).
  bool click(std::string_view window, std::string_view control);
  // An event whose effect on the form the view has already applied (a widget ticks itself).
  void raise(std::string_view window, std::string_view control, EventKind event);
  bool hasEvent(std::string_view window, std::string_view control, EventKind event) const;
  // The close box of a window's title bar. False when the window cannot be reached.
  bool closeBox(std::string_view window);
  // Ends the program at once; nothing is saved or asked.
  void endProgram(int code);

  bool ended() const { return ended_; }
  int exitCode() const { return exitCode_; }
  Form& form() { return form_; }
  Platform& platform() { return platform_; }

 private:
  const EventBinding* find(std::string_view window, std::string_view control, EventKind event) const;

  Form& form_;
  Platform& platform_;
  std::vector<EventBinding> bindings_;
  bool ended_ = false;
  int exitCode_ = 0;
};

// Whether another copy of the program runs: the running processes named like this program,
// byte for byte, either as it is or with its last three characters upper-cased, are two or more.
bool isAnotherCopyRunning(const Text& programFileName, const std::vector<Text>& runningProcessNames);
// The message a second copy shows before it ends.
void tellAnotherCopyIsRunning(Platform& platform);

}  // namespace vardel
