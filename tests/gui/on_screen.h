#pragma once
// What the tests on a real X server share: the test program's own screen, the application on
// it, the event loop run until something happens, and names written in UTF-8 (these tests are
// compiled without the GBK literal flag).
#include <QApplication>

#include "support/qt_events.h"
#include "test_application.h"
#include "text/gbk.h"
#include "virtual_screen.h"

namespace vardel {

inline Text gbk(const char* utf8) { return utf8ToGbk(utf8); }

// Stopped when the test program ends; the application, which is never destroyed, makes no
// more calls to it by then.
inline VirtualScreen& screen() {
  static VirtualScreen screen;
  return screen;
}

// The application on the test's screen, with the X connection Qt is given; false when
// there is no screen or Qt did not take the xcb platform.
inline bool startApplicationOnScreen() {
  if (screen().display().empty()) return false;
  qputenv("DISPLAY", QByteArray::fromStdString(screen().display()));
  qputenv("QT_QPA_PLATFORM", "xcb");
  testApplication();
  return QGuiApplication::platformName() == QStringLiteral("xcb");
}

}  // namespace vardel
