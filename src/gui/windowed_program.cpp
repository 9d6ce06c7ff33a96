/*
 * Builds the planner, then its view, then the menu; the members are declared in that order because
 * the view and the menu use the planner. The constructor then gives the platform callbacks for
 * ending, window lookup and button hover colours.
 */
#include "gui/windowed_program.h"

#include <QCoreApplication>
#include <QPushButton>

namespace vardel {

WindowedProgram::WindowedProgram(QtPlatform& platform, QtHoverButtons& hoverButtons, PlannerSettings settings)
    : planner_(platform, std::move(settings)),
      view_(planner_.form(), planner_.program()),
      menu_(planner_, platform, view_) {
  // Every window is closed before the event loop is told to exit with the code.
  platform.setEndHandler([this](int code) {
    view_.closeAllWindows();
    QCoreApplication::exit(code);
  });
  platform.setWindowLookup([this](const Text& window) { return view_.windowWidget(window); });
  platform.setHoverHandler([this, &hoverButtons](const Text& window, const Text& control, unsigned colour) {
    hoverButtons.apply(qobject_cast<QPushButton*>(view_.controlWidget(window, control)), colour);
  });
}

void WindowedProgram::start() {
  planner_.start();
  if (!ended()) view_.showOpenWindows();
}

}  // namespace vardel
