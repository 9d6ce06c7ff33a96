#pragma once
// The event loop of a Qt test, run until what the test waits for has happened.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace vardel {

// Runs the event loop until the condition holds; false after the time limit.
inline bool processEventsUntil(const std::function<bool()>& condition, int milliseconds = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace vardel
