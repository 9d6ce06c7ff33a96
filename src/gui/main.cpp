// The windowed planner.
#include <QApplication>

#include "app/gbk.h"
#include "app/message_box.h"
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
    // This file is compiled without the GBK literal flag: its literals are UTF-8.
    vardel::ShowMessage(platform, vardel::Utf8ToGbk("该程序已经运行"), 16, vardel::Utf8ToGbk("出错"));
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
