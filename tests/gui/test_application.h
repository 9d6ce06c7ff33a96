#pragma once
// The one QApplication of a widget test program, set up as the windowed program sets up its
// own. It lives until the process ends.
#include <QApplication>

#include "gui/application_setup.h"

namespace vardel {

inline QApplication& testApplication() {
  static int argc = 1;
  static char name[] = "vardel-gui-test";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    auto* made = new QApplication(argc, argv);
    setUpApplication(*made);
    return made;
  }();
  return *application;
}

}  // namespace vardel
