// Peak memory of the windowed planner as a player meets it: idle after the start, with the
// weapons page shown, and with every weapon ticked. Run on an X server (bench/startup.sh).
//   startup_memory [UPDATE-SERVER-URL]
#include <cstdio>
#include <fstream>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>

#include "gui/application_setup.h"
#include "gui/qt_hover_buttons.h"
#include "gui/qt_platform.h"
#include "gui/windowed_program.h"
#include "hero/catalog.h"
#include "text/gbk.h"

namespace {

// The peak resident size of this process so far, in kB.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  vardel::setUpApplication(application);
  QTemporaryDir folder;
  vardel::QtPlatform platform(folder.path().toStdString());
  vardel::PlannerSettings settings;
  if (argc > 1) {
    platform.assumeOnline();
    settings.updateServer = argv[1];
  }
  if (argc > 2) platform.useNetHelper(argv[2]);
  vardel::QtHoverButtons hoverButtons;
  vardel::WindowedProgram program(platform, hoverButtons, settings);
  program.start();
  settle(1500);
  const long idle = PeakKilobytes();

  auto* tab =
      qobject_cast<QTabWidget*>(program.view().controlWidget(vardel::kMainWindow, vardel::utf8ToGbk("选择夹1")));
  if (tab) tab->setCurrentIndex(2);
  settle(500);
  const long page = PeakKilobytes();

  int weapons = 0;
  for (const vardel::CatalogEntry& entry : vardel::SelectionCatalog::entries()) {
    if (entry.kind != vardel::EntryKind::Weapon) continue;
    program.planner().program().click(vardel::kMainWindow, entry.checkBox());
    QApplication::processEvents();
    ++weapons;
  }
  settle(1000);
  const long ticked = PeakKilobytes();
  std::printf("idle_kb=%ld weapons_page_kb=%ld weapons_ticked=%d all_ticked_kb=%ld\n", idle, page, weapons, ticked);
  std::fflush(stdout);
  std::_Exit(0);  // a check still waiting for a silent server is not waited for
}
