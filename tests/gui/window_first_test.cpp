// The window comes first, on a real X server (Xvfb started here): while the update server
// holds the start-up check, the window is up, takes a click through the X server and assesses
// a hero; the notice comes once the server answers; and a player who closes the program while
// the check still waits ends it at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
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

namespace vardel {
namespace {

using testing::ServerProcess;
using testing::TempDir;

// A left click on the middle of the widget, made by the X server as a mouse would.
void clickThroughTheXServer(QWidget* widget) {
  Display* display = XOpenDisplay(screen().display().c_str());
  ASSERT_NE(display, nullptr);
  const QPoint at = widget->mapToGlobal(widget->rect().center());
  XTestFakeMotionEvent(display, -1, at.x(), at.y(), 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XTestFakeButtonEvent(display, 1, False, 0);
  XCloseDisplay(display);
}

// The three files of the update server, a newer version among them. No download address:
// the test opens no browser.
void publishNewerVersion(const std::filesystem::path& root) {
  testing::writeFile(root / "gg" / "up.txt", "10");
  testing::writeFile(root / "gg" / "down.txt", "");
  testing::writeFile(root / "gg" / "gg.txt", gbk("新版本已发布"));
}

TEST(WindowFirst, TheWindowTakesClicksWhileTheCheckWaitsAndTheNoticeFollowsTheAnswer) {
  ASSERT_TRUE(startApplicationOnScreen()) << "Xvfb is needed (scripts/install-deps.sh installs it)";
  TempDir root;
  publishNewerVersion(root.path());
  ServerProcess server("http_server.py", {root.path().string()});
  ASSERT_NE(server.port(), 0);

  QtPlatform platform(root.path().string());
  platform.assumeOnline();
  platform.useNetHelper(VARDEL_NET_HELPER);
  QtHoverButtons hoverButtons;
  PlannerSettings settings;
  settings.updateServer = testing::localUrl(server.port(), "/held");  // held until released
  WindowedProgram program(platform, hoverButtons, settings);
  program.start();

  QWidget* window = program.view().windowWidget(kMainWindow);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(processEventsUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 20000));
  EXPECT_TRUE(platform.asideWorkPending());

  Form& form = program.planner().form();
  const char* const typed[][2] = {
      {"编辑框7", "10"}, {"编辑框4", "40"}, {"编辑框5", "30"}, {"编辑框6", "30"}, {"编辑框1", "300"}};
  for (const auto& [box, text] : typed) form.typeText(kMainWindow, gbk(box), text);
  clickThroughTheXServer(program.view().controlWidget(kMainWindow, gbk("按钮1")));
  EXPECT_TRUE(processEventsUntil([&] { return !form.getText(kMainWindow, gbk("编辑框3")).empty(); }, 20000));
  EXPECT_EQ(form.getText(kMainWindow, gbk("编辑框3")), "10.11111111111");
  EXPECT_TRUE(platform.asideWorkPending()) << "the server has not answered yet";
  EXPECT_TRUE(program.planner().state().update.latestVersionText.empty());

  // The box shows in its own event loop: a timer there notes its text and closes it.
  QStringList boxes;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes << box->text();
      box->accept();
    }
  });
  closer.start(20);
  testing::writeFile(root.path() / "release", "");
  EXPECT_TRUE(processEventsUntil([&] { return !platform.asideWorkPending(); }, 20000));
  EXPECT_EQ(boxes, QStringList{QString::fromUtf8("新版本已发布")});
  EXPECT_EQ(program.planner().state().update.latestVersionText, "10");
  EXPECT_EQ(form.getText(kMainWindow, gbk("编辑框3")), "10.11111111111");
}

// The processes that run the program file at path (zombies have no program file left).
std::vector<pid_t> processesRunning(const std::string& path) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink(entry.path() / "exe", error);
    if (!error && program == path) found.push_back(std::stoi(entry.path().filename().string()));
  }
  return found;
}

// The X window of the title, once the X server shows it.
Window shownWindowTitled(Display* display, const std::string& title) {
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, children[i], name, 0, 1024, False, utf8, &type, &format, &items, &after, &value) ==
            Success &&
        value) {
      if (std::string(reinterpret_cast<char*>(value)).find(title) != std::string::npos) found = children[i];
      XFree(value);
    }
  }
  if (children) XFree(children);
  return found;
}

TEST(WindowFirst, ClosingWhileTheCheckWaitsEndsTheProgramAtOnce) {
  ASSERT_TRUE(startApplicationOnScreen()) << "Xvfb is needed (scripts/install-deps.sh installs it)";
  const QString built = QString::fromUtf8(VARDEL_BINARY_DIR) + QStringLiteral("/src/gui/vardel");
  ASSERT_TRUE(QFileInfo(built).isExecutable()) << "build the vardel target first";
  // A name of its own, so that no other copy of the planner takes part.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vardel-XXXXXX"));
  ASSERT_TRUE(folder.isValid());
  const QString copy = folder.filePath(QFileInfo(folder.path()).fileName());
  ASSERT_TRUE(QFile::copy(built, copy));
  // Its network helper beside it, where the program looks first.
  const QString helper = folder.filePath(QStringLiteral("vardel-net"));
  ASSERT_TRUE(QFile::copy(QString::fromUtf8(VARDEL_NET_HELPER), helper));
  TempDir root;
  ServerProcess server("http_server.py", {root.path().string()});
  ASSERT_NE(server.port(), 0);

  QProcess planner;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(screen().display()));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  planner.setProcessEnvironment(environment);
  planner.start(copy,
                {QStringLiteral("--online"), QStringLiteral("--dir"), folder.path(), QStringLiteral("--update-server"),
                 QString::fromStdString(testing::localUrl(server.port(), "/silent"))});
  ASSERT_TRUE(planner.waitForStarted(10000));

  Display* display = XOpenDisplay(screen().display().c_str());
  ASSERT_NE(display, nullptr);
  Window window = 0;
  // A silent server holds the check for 10 seconds: a window held by it would come later.
  for (int i = 0; i < 160 && !window && planner.state() == QProcess::Running; ++i) {
    window = shownWindowTitled(display, "Vardel");
    if (!window) QThread::msleep(50);
  }
  ASSERT_NE(window, 0u) << planner.readAllStandardError().toStdString();
  const auto helperRuns = [&] { return !processesRunning(helper.toStdString()).empty(); };
  for (int i = 0; i < 100 && !helperRuns(); ++i) QThread::msleep(50);
  ASSERT_TRUE(helperRuns()) << "the check waits in its helper";

  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &close);
  XCloseDisplay(display);

  const bool ended = planner.waitForFinished(5000);
  if (!ended) planner.kill();
  EXPECT_TRUE(ended) << "the program waited for the silent server";
  EXPECT_EQ(planner.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(planner.exitCode(), 0);
  for (int i = 0; i < 100 && helperRuns(); ++i) QThread::msleep(20);
  EXPECT_FALSE(helperRuns()) << "the helper outlived the program";
}

}  // namespace
}  // namespace vardel
