#pragma once
// What the tests on a real X server share: the test program's own screen, the application on
// it, the event loop run until something happens, and names written in UTF-8 (these tests are
// compiled without the GBK literal flag).
#include <QApplication>
#include <QElapsedTimer>
#include <functional>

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

// Runs the event loop until the condition holds; false after the time limit.
inline bool processEventsUntil(const std::function<bool()>& condition, int milliseconds = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace vardel
