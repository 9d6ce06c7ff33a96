// The windowed planner.
#include <QApplication>

#include "app/program.h"
#include "gui/application_setup.h"
#include "gui/process_names.h"
#include "gui/qt_form_view.h"
#include "gui/qt_platform.h"
#include "planner/planner.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  vardel::SetUpApplication(application);
  vardel::QtPlatform platform;

  // The hover-effect tables are made here, before any window, once the Qt host of the hover
  // module is in place.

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
  planner.start();
  // The creation handler may already have ended the program, before any event loop ran.
  if (planner.program().ended()) return planner.program().exitCode();
  view.showOpenWindows();
  return application.exec();
}
