// The windowed planner.
#include <QApplication>
#include <QPushButton>

#include "form/program.h"
#include "gui/application_setup.h"
#include "gui/process_names.h"
#include "gui/qt_form_view.h"
#include "gui/qt_hover_buttons.h"
#include "gui/qt_platform.h"
#include "planner/planner.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  vardel::SetUpApplication(application);
  vardel::QtPlatform platform;

  // The hover-effect tables exist before any window and outlive them all.
  vardel::QtHoverButtons hoverButtons;

  if (vardel::isAnotherCopyRunning(vardel::ProgramFileName(), vardel::RunningProcessNames())) {
    vardel::tellAnotherCopyIsRunning(platform);
    return 0;
  }

  vardel::Planner planner(platform);
  vardel::QtFormView view(planner.form(), planner.program());
  platform.setEndHandler([&view](int code) {
    view.closeAllWindows();
    QCoreApplication::exit(code);
  });
  platform.setHoverHandler([&view, &hoverButtons](const vardel::Text& window, const vardel::Text& control, unsigned colour) {
    hoverButtons.apply(qobject_cast<QPushButton*>(view.controlWidget(window, control)), colour);
  });
  planner.start();
  // The creation handler may already have ended the program, before any event loop ran.
  if (planner.program().ended()) return planner.program().exitCode();
  view.showOpenWindows();
  return application.exec();
}
