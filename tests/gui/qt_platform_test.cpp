// The windowed program's platform pieces that can be checked without a screen: Qt's own texts
// in Chinese, the skin's frame colours as drawn, the partial decoding of pictures and the names
// the single-instance check compares.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <QCalendarWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "gui/picture_loader.h"
#include "gui/process_names.h"
#include "gui/qt_platform.h"
#include "gui/skin.h"
#include "test_application.h"
#include "text/gbk.h"

namespace vardel {
namespace {

// Runs the event loop until the condition holds or two seconds have passed.
bool processEventsUntil(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return condition();
}

TEST(WorkAside, RunsOnAThreadOfItsOwnThenOnTheGuiThreadUnderABusyCursor) {
  testApplication();
  QtPlatform platform;
  const std::thread::id gui = std::this_thread::get_id();
  std::atomic<bool> workDone = false;
  std::thread::id workThread, thenThread;
  bool busyDuringThen = false;
  platform.runAside(
      [&] {
        workThread = std::this_thread::get_id();
        workDone = true;
      },
      [&] {
        thenThread = std::this_thread::get_id();
        busyDuringThen = QGuiApplication::overrideCursor() != nullptr;
      },
      WhileWaiting::BusyCursor);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
  EXPECT_TRUE(platform.asideWorkPending());

  ASSERT_TRUE(processEventsUntil([&] { return !platform.asideWorkPending(); }));
  EXPECT_TRUE(workDone);
  EXPECT_NE(workThread, gui);
  EXPECT_EQ(thenThread, gui);
  EXPECT_FALSE(busyDuringThen) << "the answer's box shows under the normal cursor";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A mail's answer is shown over the window that sent it, whichever window's handler runs when
// the answer comes.
TEST(WorkAside, ItsAnswerBelongsToTheWindowThatStartedIt) {
  testApplication();
  QtPlatform platform;
  platform.setMessageOwner("FeedbackWindow");
  Text ownerOfTheAnswer;
  bool answered = false;
  platform.runAside([] {},
                    [&] {
                      ownerOfTheAnswer = platform.messageOwner();
                      answered = true;
                    },
                    WhileWaiting::Unchanged);
  platform.setMessageOwner("MainWindow");
  ASSERT_TRUE(processEventsUntil([&] { return answered; }));
  EXPECT_EQ(ownerOfTheAnswer, "FeedbackWindow");
  EXPECT_EQ(platform.messageOwner(), "MainWindow");
}

TEST(WorkAside, NothingFollowsOnceTheProgramHasEnded) {
  testApplication();
  QtPlatform platform;
  platform.setEndHandler([](int) {});
  std::atomic<bool> started = false, released = false, done = false;
  bool thenRan = false;
  platform.runAside(
      [&] {
        started = true;
        while (!released) std::this_thread::yield();
        done = true;
      },
      [&] { thenRan = true; }, WhileWaiting::Unchanged);
  ASSERT_TRUE(processEventsUntil([&] { return started.load(); }));
  platform.programEnded(0);
  released = true;
  ASSERT_TRUE(processEventsUntil([&] { return done.load(); }));
  processEventsUntil([] { return false; });
  EXPECT_FALSE(thenRan);
}

// The system's language here is C, so only the program's own translation can make Qt speak
// Chinese.
TEST(QtTexts, MessageBoxButtonsAndEditMenusAreChinese) {
  testApplication();
  const std::unique_ptr<QMessageBox> box = makeMessageBox(utf8ToGbk("完成"), 48, utf8ToGbk("信息："));
  box->setWindowModality(Qt::NonModal);  // shown, not run: the test goes on
  box->show();
  QApplication::processEvents();
  QStringList buttons;
  for (const QPushButton* button : box->findChildren<QPushButton*>())
    if (button->isVisible()) buttons << button->text();
  EXPECT_EQ(buttons.join(QLatin1Char('|')).toStdString(), "确定");
  box->close();

  QLineEdit edit;
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  ASSERT_FALSE(menu->actions().isEmpty());
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    const QString text = action->text();
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00; }))
        << text.toStdString();
  }
}

TEST(QtTexts, TheCalendarNamesMonthsAndDaysInChinese) {
  testApplication();
  QCalendarWidget calendar;
  EXPECT_EQ(calendar.locale().standaloneMonthName(1), QStringLiteral("一月"));
  EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
}

// A box over a window is its transient, so the window manager keeps it above; over a window
// that stays on top it stays on top too, whatever its flags ask.
TEST(MessageBoxes, BelongToTheirWindow) {
  testApplication();
  QWidget window;
  const struct {
    const char* row;
    bool windowOnTop;
    int flags;
    bool boxOnTop;
  } cases[] = {
      {"plain window, plain box", false, 0, false},
      {"plain window, system-modal box", false, 4096, true},
      {"window on top, plain box", true, 0, true},
      {"window on top, warning", true, 48, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    window.setWindowFlag(Qt::WindowStaysOnTopHint, c.windowOnTop);
    const std::unique_ptr<QMessageBox> box = makeMessageBox(utf8ToGbk("速度"), c.flags, utf8ToGbk("信息："), &window);
    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_TRUE(box->isWindow());
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.boxOnTop);
  }
}

TEST(Skin, FramesAreDrawnInTheColourOfTheStyle) {
  testApplication();
  QtPlatform platform;
  const struct {
    int style;
    QColor colour;
  } styles[] = {{1, QColor(123, 158, 189)}, {2, QColor(164, 185, 127)}, {3, QColor(198, 197, 215)}};
  QLineEdit edit;
  edit.resize(40, 24);
  for (const auto& entry : styles) {
    SCOPED_TRACE(entry.style);
    EXPECT_EQ(skinFrameColour(entry.style), entry.colour);
    platform.setSkinStyle(entry.style);
    const QImage drawn = edit.grab().toImage();
    EXPECT_EQ(QColor(drawn.pixel(0, 12)), entry.colour);
    EXPECT_EQ(QColor(drawn.pixel(20, 0)), entry.colour);
  }
  platform.setSkinStyle(1);
}

TEST(Pictures, OnlyThePartTheBoxShowsIsDecoded) {
  testApplication();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("big.jpg"));
  QImage big(1268, 627, QImage::Format_RGB32);
  big.fill(QColor(20, 200, 40));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) big.setPixel(x, y, qRgb(230, 30, 30));
  ASSERT_TRUE(big.save(path, "JPG", 95));

  const QImage part = loadPicturePart(path, QSize(26, 31));
  EXPECT_EQ(part.size(), QSize(26, 31));
  EXPECT_LE(part.sizeInBytes(), 26 * 31 * 4);
  const QColor corner(part.pixel(10, 10));
  EXPECT_GT(corner.red(), 200);  // the top-left corner, not a scaled whole
  EXPECT_LT(corner.green(), 60);

  // A picture smaller than its box keeps its own size; an empty box or a missing file
  // shows nothing.
  EXPECT_EQ(loadPicturePart(path, QSize(2000, 10)).size(), QSize(1268, 10));
  EXPECT_TRUE(loadPicturePart(path, QSize(0, 10)).isNull());
  EXPECT_TRUE(loadPicturePart(folder.filePath(QStringLiteral("none.jpg")), QSize(26, 31)).isNull());
  EXPECT_EQ(picturePath(QString::fromUtf8("unlit-力量手套")), QString::fromUtf8(":/pictures/unlit-力量手套.jpg"));
}

TEST(ProcessNames, FileNamesOfExecutables) {
  const struct {
    const char* target;
    const char* name;
  } cases[] = {
      {"/usr/local/bin/vardel", "vardel"},
      {"/home/a/build/vardel (deleted)", "vardel"},
      {"vardel", "vardel"},
      {"/opt/(deleted)", "(deleted)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(executableFileName(c.target), c.name);
  }
}

TEST(ProcessNames, TheRunningProgramIsAmongTheProcesses) {
  const Text self = programFileName();
  EXPECT_EQ(self, "qt_platform_test");
  const std::vector<Text> names = runningProcessNames();
  EXPECT_GE(std::count(names.begin(), names.end(), self), 1);
}

// Another user's process of the same name is not the player's copy. Only root can make one:
// a child of this program that has become nobody.
TEST(ProcessNames, AnotherUsersProcessIsNotCounted) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  const Text self = programFileName();
  const auto copies = [&] {
    const std::vector<Text> names = runningProcessNames();
    return std::count(names.begin(), names.end(), self);
  };
  const auto before = copies();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(copies(), before);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace vardel
