/*
 * Builds the main window's menu bar and ties it to the planner and its undo history. The
 * constructor gives the view a builder for the bar and two action hooks: one opens an undo step
 * before each user action, the other commits it afterwards and refreshes the undo and redo items.
 * An application-wide event filter lets the menu's shortcuts win over a focused box's own keys.
 * Actions are looked up by object name; bar_ stays null until build runs, so action and refresh do
 * nothing before then. The roster opens as a separate, detached process.
 */
#include "gui/main_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>

#include "build_settings.h"
#include "form/failure_log.h"
#include "form/message_box.h"
#include "gui/qt_text.h"
#include "hero/hero_code.h"
#include "hero/hero_config.h"
#include "install_location.h"
#include "planner/player_actions.h"

namespace vardel {

namespace {

// The roster program: beside this one, else the installed one.
QString rosterProgram() {
  // Search order: beside this program, then a sibling roster_window folder one level up, then the
  // install's bin folder, which is returned even when nothing is there.
  QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/vardel-roster");
  if (QFileInfo(beside).isExecutable()) return beside;
  QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../roster_window/vardel-roster");
  // cleanPath removes the "/../" so the path that is started or logged is plain.
  if (QFileInfo(built).isExecutable()) return QDir::cleanPath(built);
  return QStringLiteral(VARDEL_INSTALLED_BIN_DIR "/vardel-roster");
}

}  // namespace

MainMenu::MainMenu(Planner& planner, Platform& platform, QtFormView& view, QObject* parent)
    : QObject(parent), planner_(planner), platform_(platform), view_(view) {
  // The view calls this builder for the main window; the bar is made then, not here.
  view_.setMainMenu([this](QWidget* window) { return build(window); });
  UndoHistory& history = planner_.history();
  // Every user action opens a step before it and commits one after it; only main-window actions
  // pass their typed text, and the others commit an empty Text.
  view_.setActionHooks({[&history] { history.begin(); },
                        [this, &history](const Text& window, const Text& typed) {
                          history.commit(window == kMainWindow ? typed : Text());
                          refresh();
                        }});
  // The filter sits on the whole application, so ShortcutOverride events from any widget pass
  // through eventFilter.
  qApp->installEventFilter(this);
}

QMenuBar* MainMenu::build(QWidget* window) {
  bar_ = new QMenuBar(window);
  // A non-native bar stays inside the window, so bar_->window() is the main window that
  // eventFilter compares against.
  bar_->setNativeMenuBar(false);
  QMenu* hero = bar_->addMenu(QStringLiteral("英雄(&H)"));
  auto add = [&](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                 void (MainMenu::*slot)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    // The keys work only while the main window is the active window.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
  };
  add(hero, "copyCode", QStringLiteral("复制英雄代码"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
      &MainMenu::copyCode);
  add(hero, "pasteCode", QStringLiteral("从英雄代码读取"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
      &MainMenu::pasteCode);
  hero->addSeparator();
  add(hero, "undo", QStringLiteral("撤销"), QKeySequence(Qt::CTRL | Qt::Key_Z), &MainMenu::undo);
  add(hero, "redo", QStringLiteral("重做"), QKeySequence(Qt::CTRL | Qt::Key_Y), &MainMenu::redo);
  hero->addSeparator();
  add(hero, "roster", QStringLiteral("英雄名册…"), QKeySequence(Qt::CTRL | Qt::Key_R), &MainMenu::openRoster);
  QMenu* help = bar_->addMenu(QStringLiteral("帮助(&A)"));
  add(help, "about", QStringLiteral("关于"), QKeySequence(), &MainMenu::about);
  // Refreshing here makes undo and redo start out matching the history.
  refresh();
  return bar_;
}

QAction* MainMenu::action(const char* name) const {
  // findChild searches recursively: actions belong to the menus, and the menus belong to the bar.
  return bar_ ? bar_->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

void MainMenu::refresh() {
  if (!bar_) return;
  if (QAction* undo = action("undo")) undo->setEnabled(planner_.history().canUndo());
  if (QAction* redo = action("redo")) redo->setEnabled(planner_.history().canRedo());
}

void MainMenu::copyCode() {
  // Copy and paste do nothing while the form cannot reach the main window.
  if (!planner_.form().isReachable(kMainWindow)) return;
  std::optional<std::string> code = copyHeroCode(planner_.form(), platform_, planner_.state().hero);
  // When no code comes back, the clipboard is left as it was.
  if (code) QGuiApplication::clipboard()->setText(QString::fromStdString(*code));
}

void MainMenu::pasteCode() {
  if (!planner_.form().isReachable(kMainWindow)) return;
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  playerPasteCode(planner_, platform_, text);
  // Refreshes so the undo and redo items follow whatever the paste did to the history.
  refresh();
}

void MainMenu::undo() {
  playerUndo(planner_);
  refresh();
}

void MainMenu::redo() {
  playerRedo(planner_);
  refresh();
}

void MainMenu::openRoster() {
  const QString program = rosterProgram();
  // The roster gets this program's folder through --dir, so both work in the same folder.
  const QStringList arguments{QStringLiteral("--window"), QStringLiteral("--dir"),
                              QString::fromStdString(platform_.programDirectory())};
  // A start failure is only logged; the player sees no message.
  if (!QProcess::startDetached(program, arguments))
    logFailure("roster window not opened: cannot start " + program.toStdString());
}

void MainMenu::about() {
  const QString text = QStringLiteral("Vardel成长规划 " VARDEL_VERSION "\n英雄保存在：") +
                       QString::fromStdString(heroConfigPath(platform_)) + QStringLiteral("\n许可：" VARDEL_LICENSE);
  ShowMessage(platform_, fromQString(text), kPlainMessage, fromQString(QStringLiteral("关于")));
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
  // Returning true for ShortcutOverride keeps the key from the focused widget, so the QAction's
  // shortcut fires: Ctrl+Z in a box undoes the planner, not the box's own text.
  if (event->type() == QEvent::ShortcutOverride && bar_) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    // Only widgets in the menu bar's window are affected; other windows keep their keys.
    if (widget && widget->window() == bar_->window()) {
      // about has no shortcut, so it is not in this list.
      for (const char* name : {"copyCode", "pasteCode", "undo", "redo", "roster"}) {
        QAction* menuAction = action(name);
        if (menuAction && menuAction->shortcut() == pressed) return true;  // not the box's: the menu's
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vardel
