// The whole program under a window manager (openbox) on an X server of the test's own: a
// message box belongs to the window whose handler showed it, modal to it, over it and centred
// on it even while that window stays on top of everything (the main window pinned, the
// feedback window); and Enter presses the focused button, Return or the keypad's Enter alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "gui/qt_hover_buttons.h"
#include "gui/qt_platform.h"
#include "gui/windowed_program.h"
#include "on_screen.h"
#include "support/test_servers.h"

// Xlib's macros (Bool, Status, None...) clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vardel {
namespace {

using testing::ServerProcess;
using testing::TempDir;

// A root window property of one window id, or 0.
Window windowProperty(Display* display, Window window, const char* name) {
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* value = nullptr;
  Window found = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, XA_WINDOW, &type, &format,
                         &items, &after, &value) == Success &&
      value) {
    if (items == 1) found = *reinterpret_cast<Window*>(value);
    XFree(value);
  }
  return found;
}

// The application on the screen once openbox manages it; false when either is missing.
bool startApplicationUnderWindowManager() {
  if (screen().display().empty() || !screen().startWindowManager()) return false;
  Display* display = XOpenDisplay(screen().display().c_str());
  if (!display) return false;
  QElapsedTimer timer;
  timer.start();
  bool managed = false;
  while (!managed && timer.elapsed() < 20000) {
    managed = windowProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK") != 0;
    if (!managed) usleep(50000);
  }
  XCloseDisplay(display);
  return managed && startApplicationOnScreen();
}

// The managed windows from the bottom of the stack to its top, as the window manager says.
std::vector<Window> stackingOrder() {
  std::vector<Window> order;
  Display* display = XOpenDisplay(screen().display().c_str());
  if (!display) return order;
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* value = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False),
                         0, 4096, False, XA_WINDOW, &type, &format, &items, &after, &value) == Success &&
      value) {
    const Window* windows = reinterpret_cast<Window*>(value);
    order.assign(windows, windows + items);
    XFree(value);
  }
  XCloseDisplay(display);
  return order;
}

// A key pressed and let go on the X server, as a keyboard would: it goes to the focused window.
void pressKey(KeySym key) {
  Display* display = XOpenDisplay(screen().display().c_str());
  ASSERT_NE(display, nullptr);
  const KeyCode code = XKeysymToKeycode(display, key);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  XCloseDisplay(display);
}

// What a box looked like on the screen while it was open.
struct SeenBox {
  QString text;
  std::string owner;  // the name of the window it belongs to
  bool aboveItsWindow = false;
  bool onTop = false;
  int offCentre = -1;  // pixels between the centres of the box and its window
};

TEST(WindowManager, BoxesBelongToTheirWindowAndEnterPressesTheFocusedButton) {
  ASSERT_TRUE(startApplicationUnderWindowManager()) << "Xvfb and openbox are needed (scripts/install-deps.sh)";
  TempDir root;  // an update server with nothing published: no notice
  ServerProcess server("http_server.py", {root.path().string()});
  ASSERT_NE(server.port(), 0);
  QtPlatform platform(root.path().string());
  platform.assumeOnline();
  platform.useNetHelper(VARDEL_NET_HELPER);
  QtHoverButtons hoverButtons;
  PlannerSettings settings;
  settings.updateServer = testing::localUrl(server.port(), "");
  WindowedProgram program(platform, hoverButtons, settings);
  program.start();

  QWidget* window = program.view().windowWidget(kMainWindow);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(processEventsUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 20000));
  ASSERT_TRUE(processEventsUntil([&] { return !platform.asideWorkPending(); }, 20000));

  // 总在最前: the window stays above every other.
  Program& planner = program.planner().program();
  ASSERT_TRUE(planner.click(kMainWindow, gbk("按钮5")));
  QApplication::processEvents();
  ASSERT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // Every box that opens is looked at once it is on the screen, then closed by Return.
  std::vector<SeenBox> seen;
  QElapsedTimer boxShown;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
    if (seen.empty() || seen.back().text != box->text() || !boxShown.isValid()) {
      const std::vector<Window> order = stackingOrder();
      const auto place = [&](QWidget* widget) {
        return std::find(order.begin(), order.end(), static_cast<Window>(widget->winId())) - order.begin();
      };
      SeenBox look;
      look.text = box->text();
      look.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      if (QWidget* owner = box->parentWidget()) {
        look.owner = owner->objectName().toStdString();
        look.aboveItsWindow = place(box) < static_cast<long>(order.size()) && place(box) > place(owner);
        // The client areas, not the frames: Qt caches a window's frame margins when first
        // asked, and asked while the window manager is still building the frame it keeps 1x1.
        look.offCentre = (box->geometry().center() - owner->geometry().center()).manhattanLength();
      }
      seen.push_back(look);
      boxShown.start();
      pressKey(XK_Return);
    } else if (boxShown.elapsed() > 5000) {
      box->reject();  // Return did not reach it: the test says so below, and goes on
    }
  });
  watcher.start(20);

  // Return on the focused 开始鉴定 with every box empty: the first box says the speed is missing.
  auto* growthButton = qobject_cast<QPushButton*>(program.view().controlWidget(kMainWindow, gbk("按钮1")));
  ASSERT_NE(growthButton, nullptr);
  window->activateWindow();
  growthButton->setFocus();
  ASSERT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() == growthButton; }, 10000))
      << "active " << window->isActiveWindow() << " visible " << growthButton->isVisible() << " focus "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
  pressKey(XK_Return);
  ASSERT_TRUE(processEventsUntil([&] { return !seen.empty() && !QApplication::activeModalWidget(); }, 10000));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, QStringLiteral("请在速度框内填写您英雄的速度后再进行鉴定！！"));
  EXPECT_EQ(seen[0].owner, "MainWindow");
  EXPECT_TRUE(seen[0].aboveItsWindow) << "hidden behind the window that stays on top";
  EXPECT_TRUE(seen[0].onTop);
  EXPECT_LE(seen[0].offCentre, 40);
  EXPECT_LT(boxShown.elapsed(), 5000) << "Return did not close the box";

  // The assessment stays off until 返回重算, which has the focus now: the keypad's Enter
  // presses it.
  auto* againButton = qobject_cast<QPushButton*>(program.view().controlWidget(kMainWindow, gbk("按钮2")));
  ASSERT_FALSE(growthButton->isEnabled());
  ASSERT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() == againButton; }, 10000));
  pressKey(XK_KP_Enter);
  ASSERT_TRUE(processEventsUntil([&] { return growthButton->isEnabled(); }, 10000));

  // The boxes filled, Return on 开始鉴定 assesses the growth.
  Form& form = program.planner().form();
  const char* const typed[][2] = {
      {"编辑框7", "10"}, {"编辑框4", "40"}, {"编辑框5", "30"}, {"编辑框6", "30"}, {"编辑框1", "300"}};
  for (const auto& [box, text] : typed) form.typeText(kMainWindow, gbk(box), text);
  growthButton->setFocus();
  ASSERT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() == growthButton; }, 10000));
  pressKey(XK_Return);
  EXPECT_TRUE(processEventsUntil([&] { return !form.getText(kMainWindow, gbk("编辑框3")).empty(); }, 10000));
  EXPECT_EQ(form.getText(kMainWindow, gbk("编辑框3")), "10.11111111111");
  EXPECT_EQ(seen.size(), 1u);

  // The feedback window stays on top of everything too, and the answer to a mail comes from
  // work run aside: the box shows over that window all the same. The window runs modal, so
  // the steps inside it are taken from a timer.
  bool submitted = false;
  QTimer feedbackSteps;
  QObject::connect(&feedbackSteps, &QTimer::timeout, [&] {
    QWidget* feedback = program.view().windowWidget(kFeedbackWindow);
    if (!feedback || !feedback->windowHandle() || !feedback->windowHandle()->isExposed()) return;
    if (!submitted) {
      submitted = planner.click(kFeedbackWindow, gbk("按钮5"));  // 提交, with no opinion typed
    } else if ((seen.size() == 2 && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) ||
               boxShown.elapsed() > 20000) {
      planner.click(kFeedbackWindow, gbk("按钮6"));  // 返回
    }
  });
  feedbackSteps.start(50);
  ASSERT_TRUE(planner.click(kMainWindow, gbk("按钮10")));
  feedbackSteps.stop();
  watcher.stop();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, QStringLiteral("没写东西，你发个啥劲啊，赶紧写上再发！！！"));
  EXPECT_EQ(seen[1].owner, "FeedbackWindow");
  EXPECT_TRUE(seen[1].aboveItsWindow) << "hidden behind the feedback window";
  EXPECT_TRUE(seen[1].onTop);
  EXPECT_LE(seen[1].offCentre, 40);
}

}  // namespace
}  // namespace vardel
