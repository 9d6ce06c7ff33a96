#pragma once
// Draws the open windows of a Form with Qt widgets and hands the user's input to the
// program. The widgets are built from the window tables; afterwards every change of the
// form reaches them through FormObserver, and nothing else writes them.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>

#include "form/form.h"
#include "form/program.h"

class QEventLoop;
class QTabWidget;
class QWidget;

namespace vardel {

class FormWindow;

class QtFormView : public QObject, public FormObserver {
  Q_OBJECT

 public:
  QtFormView(Form& form, Program& program, QObject* parent = nullptr);
  ~QtFormView() override;
  QtFormView(const QtFormView&) = delete;
  QtFormView& operator=(const QtFormView&) = delete;

  // Called around every user action the view hands to the program (a click, a tick, a
  // mouse-down, the close box, typing): begin before it, end after it with the control typed
  // into (empty for other actions). The windowed program keeps its undo steps with them.
  struct ActionHooks {
    std::function<void()> begin;
    std::function<void(const Text& window, const Text& typedControl)> end;
  };
  void setActionHooks(ActionHooks hooks) { hooks_ = std::move(hooks); }
  // Gives the main window a menu bar above its client area, made by make(window) when the
  // window is built. The controls keep their table places in the client area below it.
  void setMainMenu(std::function<QWidget*(QWidget* window)> make) { makeMainMenu_ = std::move(make); }

  // The widget of an open window, or null. Its object name is the window's name in UTF-8.
  QWidget* windowWidget(const Text& window) const;
  // The part of an open window its controls lie in: the window itself, or the area below its
  // menu bar.
  QWidget* clientWidget(const Text& window) const;
  // The widget of a control of an open window, or null. A tab page is built when it is
  // first shown; asking for a control on a page not built yet builds that page.
  QWidget* controlWidget(const Text& window, const Text& control);
  // Shows the open windows that are not shown yet (a window appears once its creation
  // handler has run).
  void showOpenWindows();
  // The program has ended: every window goes at once.
  void closeAllWindows();

  // FormObserver
  void controlChanged(const Text& window, const Text& control) override;
  void windowChanged(const Text& window) override;
  void windowOpened(const Text& window) override;
  void windowClosed(const Text& window) override;
  void runModal(const Text& window) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ControlView {
    const ControlRow* row = nullptr;
    QWidget* widget = nullptr;
    Text shownText;       // the text the widget holds, as the form spells it
    int shownCaret = -1;  // the form's caret position last applied
    Text shownPicture;
    bool tabPage = false;  // placed directly on a page of a tab control
    int page = 0;          // the tab page it lies on, at any depth, from 1; 0 for none
  };
  struct WindowView {
    const WindowTable* table = nullptr;
    QPointer<FormWindow> widget;
    QWidget* client = nullptr;          // the window, or the area below its menu bar
    std::vector<ControlView> controls;  // in table order, as the form keeps them
    std::map<Text, std::size_t> index;  // control name to position in controls
    QTabWidget* tab = nullptr;          // the window's tab control, if it has one
    Text tabName;
    std::vector<QWidget*> pages;   // its pages, page 1 first
    std::vector<bool> pagesBuilt;  // whether a page's controls have widgets
    bool shown = false;
    QEventLoop* modalLoop = nullptr;

    // Forgets the widgets of the controls, the pages and the tab control (not the window's own).
    void forgetControls() {
      controls.clear();
      index.clear();
      pages.clear();
      pagesBuilt.clear();
      tab = nullptr;
      tabName.clear();
    }
  };
  struct MouseDownTarget {
    Text window;
    Text control;
  };

  WindowView* find(const Text& window);
  const WindowView* find(const Text& window) const;
  void build(WindowView& view);
  void buildControls(WindowView& view, int page);
  void buildPage(WindowView& view, int page);
  QWidget* builtWidget(const WindowView& view, const Text& control) const;
  void linkFocusOrder(WindowView& view);
  QWidget* createWidget(WindowView& view, ControlView& control, QWidget* parent);
  void placeTabPages(WindowView& view);
  void applyControl(WindowView& view, ControlView& control);
  void applyText(ControlView& control, const ControlState& state);
  void applyCaret(ControlView& control, const ControlState& state);
  void applyWindow(WindowView& view);
  void showWindow(WindowView& view);
  void userTyped(const Text& window, const Text& control, const Text& text);
  // Runs one user action between the hooks.
  void asAction(const Text& window, const Text& typedControl, const std::function<void()>& action);
  void retire(WindowView& view);

  Form& form_;
  Program& program_;
  std::vector<WindowView> windows_;
  std::map<QObject*, MouseDownTarget> mouseDownTargets_;
  std::map<QObject*, WindowView*> pageOwners_;
  std::vector<QPointer<FormWindow>> retired_;
  bool placingPages_ = false;
  ActionHooks hooks_;
  std::function<QWidget*(QWidget*)> makeMainMenu_;
};

}  // namespace vardel
