#pragma once
// The windowed program once its application is set up: the planner, the widgets that draw
// it and the platform under both. main() makes one; the real-window test makes its own.
#include "gui/main_menu.h"
#include "gui/qt_form_view.h"
#include "gui/qt_hover_buttons.h"
#include "gui/qt_platform.h"
#include "planner/planner.h"

namespace vardel {

class WindowedProgram {
 public:
  // hoverButtons holds the hover-effect tables: they exist before any window and outlive them.
  WindowedProgram(QtPlatform& platform, QtHoverButtons& hoverButtons, PlannerSettings settings);
  WindowedProgram(const WindowedProgram&) = delete;
  WindowedProgram& operator=(const WindowedProgram&) = delete;

  // Opens the main window and shows it; the update check runs aside meanwhile. The creation
  // handler may end the program before anything is shown.
  void start();
  bool ended() { return planner_.program().ended(); }
  int exitCode() { return planner_.program().exitCode(); }

  Planner& planner() { return planner_; }
  QtFormView& view() { return view_; }
  MainMenu& menu() { return menu_; }

 private:
  Planner planner_;
  QtFormView view_;
  MainMenu menu_;
};

}  // namespace vardel
