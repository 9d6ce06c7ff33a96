#pragma once
// The main window's menu bar: 英雄 (hero codes through the clipboard, undo and redo, the
// roster window) and 帮助 (关于). It acts on the planner the window shows, and keeps the undo
// history's steps with the view's user actions.
#include <QObject>

#include "gui/qt_form_view.h"
#include "planner/planner.h"

class QAction;
class QMenuBar;
class QWidget;

namespace vardel {

class MainMenu : public QObject {
  Q_OBJECT

 public:
  // The menu goes onto the main window when the view builds it.
  MainMenu(Planner& planner, Platform& platform, QtFormView& view, QObject* parent = nullptr);

  // The menu's actions, by what they do; object names "copyCode", "pasteCode", "undo",
  // "redo", "roster", "about".
  QAction* action(const char* name) const;

  void copyCode();
  void pasteCode();
  void undo();
  void redo();
  void openRoster();
  void about();

 protected:
  // Keys of the menu win over the boxes' own: a box would take Ctrl+Z for its own undo.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenuBar* build(QWidget* window);
  void refresh();

  Planner& planner_;
  Platform& platform_;
  QtFormView& view_;
  QMenuBar* bar_ = nullptr;
};

}  // namespace vardel
