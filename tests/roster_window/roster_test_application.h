#pragma once
// The application of a roster window test: on an offscreen screen of 1024 x 768, set up as
// vardel-roster sets up its own, with the window's remembered size kept in a folder of the
// test's own rather than the player's settings.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "roster_window/roster_window.h"
#include "support/qt_events.h"

namespace vardel::testing {

inline QApplication& rosterTestApplication() {
  static int argc = 1;
  static char name[] = "roster-window-test";
  static char* argv[] = {name, nullptr};
  static QTemporaryDir* home = new QTemporaryDir;
  static QApplication* made = [] {
    const QString screen = home->filePath(QStringLiteral("screen.json"));
    QFile file(screen);
    file.open(QIODevice::WriteOnly);
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768,
                   "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.toUtf8());
    qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toUtf8());
    auto* application = new QApplication(argc, argv);
    setUpRosterApplication(*application);
    return application;
  }();
  return *made;
}

}  // namespace vardel::testing
