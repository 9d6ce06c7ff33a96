// The menu bar of the main window, on a real X server (Xvfb started here): it sits above the
// client area without moving a control, Ctrl+Z and Ctrl+Y typed through the X server undo and
// redo the player's steps (a box's own undo does not get them), and a hero code goes through
// the clipboard and back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "build_settings.h"
#include "gui/qt_hover_buttons.h"
#include "gui/qt_platform.h"
#include "gui/windowed_program.h"
#include "hero/hero_code.h"
#include "main_window/main_window_table.h"
#include "on_screen.h"
#include "support/test_servers.h"

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vardel {
namespace {

using testing::TempDir;

// Keys and clicks as the X server makes them for a keyboard and a mouse.
class XInput {
 public:
  XInput() : display_(XOpenDisplay(screen().display().c_str())) {}
  ~XInput() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }
  void click(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
  }
  // The keys pressed in order, then let go in reverse.
  void keys(std::vector<KeySym> symbols) {
    for (KeySym symbol : symbols) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), True, 0);
    for (auto symbol = symbols.rbegin(); symbol != symbols.rend(); ++symbol)
      XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *symbol), False, 0);
    XFlush(display_);
  }
  void focus(QWidget* window) {
    XSetInputFocus(display_, static_cast<Window>(window->winId()), RevertToParent, CurrentTime);
    XFlush(display_);
  }

 private:
  Display* display_;
};

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startApplicationOnScreen()) << "Xvfb is needed (scripts/install-deps.sh installs it)";
    platform_ = std::make_unique<QtPlatform>(folder_.path().string());
    program_ = std::make_unique<WindowedProgram>(*platform_, hoverButtons_, PlannerSettings{"http://127.0.0.1:9/"});
    program_->start();
    window_ = program_->view().windowWidget(kMainWindow);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(processEventsUntil([&] { return window_->windowHandle() && window_->windowHandle()->isExposed(); }));
  }
  void TearDown() override {
    // The update check's thread uses the platform until its requests are done (at once here:
    // no helper beside the tests), so the platform may go only once its answer is back.
    EXPECT_TRUE(processEventsUntil([&] { return !platform_->asideWorkPending(); }));
    program_.reset();
    platform_.reset();
  }
  Form& form() { return program_->planner().form(); }
  QWidget* control(const char* name) { return program_->view().controlWidget(kMainWindow, gbk(name)); }
  Text text(const char* box) { return form().getText(kMainWindow, gbk(box)); }

  TempDir folder_;
  QtHoverButtons hoverButtons_;
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<WindowedProgram> program_;
  QWidget* window_ = nullptr;
};

// Every control of every page lies where the same window without a menu has it, counted
// from the client area; the menu bar takes the strip above it, and the window grows by that.
TEST_F(MainMenuTest, TheMenuSitsAboveTheClientAreaAndNoControlMoves) {
  Planner plainPlanner(*platform_);
  QtFormView plainView(plainPlanner.form(), plainPlanner.program());
  plainPlanner.start();
  // Both update checks answer into a planner of this test: let them come back while it lives.
  ASSERT_TRUE(processEventsUntil([&] { return !platform_->asideWorkPending(); }));
  QWidget* plain = plainView.windowWidget(kMainWindow);
  ASSERT_NE(plain, nullptr);

  QWidget* client = program_->view().clientWidget(kMainWindow);
  ASSERT_NE(client, nullptr);
  auto* bar = window_->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(client->geometry(), QRect(QPoint(0, bar->height()), plain->size()));
  EXPECT_EQ(window_->size(), plain->size() + QSize(0, bar->height()));

  int compared = 0;
  for (const ControlRow& row : mainWindowTable().controls) {
    QWidget* withMenu = program_->view().controlWidget(kMainWindow, row.name);
    QWidget* without = plainView.controlWidget(kMainWindow, row.name);
    ASSERT_TRUE(withMenu && without) << gbkToUtf8(row.name);
    EXPECT_EQ(withMenu->mapTo(client, QPoint(0, 0)), without->mapTo(plain, QPoint(0, 0))) << gbkToUtf8(row.name);
    EXPECT_EQ(withMenu->size(), without->size()) << gbkToUtf8(row.name);
    ++compared;
  }
  EXPECT_EQ(compared, static_cast<int>(mainWindowTable().controls.size()));

  // And on the screen: the client area draws as the window without a menu does, pixel for
  // pixel (neither has the focus drawn: the focus goes to a window of its own). Only 读取信息
  // differs, which wears its hover skin in the windowed program alone: it is blotted out.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  elsewhere.setFocus();
  QApplication::processEvents();
  QImage withMenu = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage withoutMenu = plain->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QWidget* skinned = control("按钮3");
  const QRect skin(skinned->mapTo(client, QPoint(0, 0)), skinned->size());
  for (QImage* image : {&withMenu, &withoutMenu})
    for (int y = skin.top(); y <= skin.bottom(); ++y)
      for (int x = skin.left(); x <= skin.right(); ++x) image->setPixel(x, y, 0);
  EXPECT_EQ(withMenu.size(), withoutMenu.size());
  EXPECT_TRUE(withMenu == withoutMenu);
  if (qEnvironmentVariableIsSet("VARDEL_SCREENSHOTS")) window_->grab().save(qEnvironmentVariable("VARDEL_SCREENSHOTS"));

  // The menus and their keys.
  QStringList titles;
  for (QAction* menu : bar->actions()) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("英雄(&H)"), QStringLiteral("帮助(&A)")}));
  MainMenu& menu = program_->menu();
  EXPECT_EQ(menu.action("copyCode")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
  EXPECT_EQ(menu.action("pasteCode")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
  EXPECT_EQ(menu.action("undo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_EQ(menu.action("redo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
  EXPECT_EQ(menu.action("roster")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
  EXPECT_EQ(menu.action("roster")->text(), QStringLiteral("英雄名册…"));
}

// Typed and ticked through the X server, then taken back and made again with the keys, while
// the focus is in a box whose own undo would otherwise take Ctrl+Z.
TEST_F(MainMenuTest, CtrlZAndCtrlYTypedThroughTheXServerUndoAndRedo) {
  XInput input;
  ASSERT_TRUE(input.ok());
  window_->activateWindow();
  input.focus(window_);
  QWidget* level = control("编辑框7");
  input.click(level);
  ASSERT_TRUE(processEventsUntil([&] { return level->hasFocus(); }));
  input.keys({XK_4});
  input.keys({XK_1});
  ASSERT_TRUE(processEventsUntil([&] { return text("编辑框7") == "41"; }));
  QWidget* skill = control("连续攻击1");
  input.click(skill);
  ASSERT_TRUE(processEventsUntil([&] { return form().isTicked(kMainWindow, gbk("连续攻击1")); }));
  input.click(level);
  ASSERT_TRUE(processEventsUntil([&] { return level->hasFocus(); }));

  input.keys({XK_Control_L, XK_z});
  ASSERT_TRUE(processEventsUntil([&] { return !form().isTicked(kMainWindow, gbk("连续攻击1")); }));
  EXPECT_EQ(program_->planner().state().hero.profile.flags, HeroState().profile.flags);
  input.keys({XK_Control_L, XK_z});
  ASSERT_TRUE(processEventsUntil([&] { return text("编辑框7").empty(); }));
  EXPECT_EQ(static_cast<QLineEdit*>(level)->text(), QString());
  input.keys({XK_Control_L, XK_y});
  ASSERT_TRUE(processEventsUntil([&] { return text("编辑框7") == "41"; }));
  EXPECT_EQ(static_cast<QLineEdit*>(level)->text(), QStringLiteral("41"));
  input.keys({XK_Control_L, XK_y});
  ASSERT_TRUE(processEventsUntil([&] { return form().isTicked(kMainWindow, gbk("连续攻击1")); }));
  EXPECT_TRUE(static_cast<QAbstractButton*>(skill)->isChecked());
  EXPECT_FALSE(program_->menu().action("redo")->isEnabled());
}

// 复制英雄代码 puts the window's hero on the clipboard; 从英雄代码读取 fills another window
// from it, one step that undo takes back.
TEST_F(MainMenuTest, AHeroCodeGoesThroughTheClipboard) {
  for (auto [box, typed] : {std::pair{"编辑框2", "阿速"}, {"编辑框7", "41"}, {"编辑框1", "300"}})
    form().typeText(kMainWindow, gbk(box), gbk(typed));
  program_->planner().program().click(kMainWindow, gbk("连续攻击1"));
  const HeroCodeValues values = heroCodeValues(form(), program_->planner().state().hero);
  program_->menu().action("copyCode")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), *encodeHeroCode(values));

  QtPlatform otherPlatform(folder_.path().string());
  QtHoverButtons otherHover;
  WindowedProgram other(otherPlatform, otherHover, PlannerSettings{"http://127.0.0.1:9/"});
  other.start();
  other.menu().action("pasteCode")->trigger();
  EXPECT_EQ(heroCodeValues(other.planner().form(), other.planner().state().hero), values);
  EXPECT_EQ(other.planner().form().getText(kMainWindow, gbk("编辑框2")), gbk("阿速"));
  other.menu().action("undo")->trigger();
  EXPECT_EQ(other.planner().form().getText(kMainWindow, gbk("编辑框2")), Text());
  EXPECT_TRUE(processEventsUntil([&] { return !otherPlatform.asideWorkPending(); }));  // as in TearDown
}

// 关于 names the version, the file this window saves its heroes in and the licence.
TEST_F(MainMenuTest, AboutNamesTheVersionTheHeroFileAndTheLicence) {
  QString text, title;
  QTimer closer;  // the box runs modal: it is read and closed from a timer
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      title = box->windowTitle();
      box->accept();
    }
  });
  closer.start(20);
  program_->menu().action("about")->trigger();
  closer.stop();
  EXPECT_EQ(title, QStringLiteral("关于"));
  const QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 3) << text.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Vardel成长规划 " VARDEL_VERSION));
  EXPECT_EQ(lines[1],
            QStringLiteral("英雄保存在：") + QString::fromStdString((folder_.path() / "vardel.sch").string()));
  EXPECT_EQ(lines[2], QStringLiteral("许可：" VARDEL_LICENSE));
}

}  // namespace
}  // namespace vardel
