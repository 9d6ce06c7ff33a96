/*
 * Mirrors a Form's windows as Qt widgets, one WindowView per window table, built when the form
 * opens the window and retired when it closes. Controls are kept in table order, so a
 * ControlView's position in controls is also its index in the form's state. Widgets are made
 * lazily: controls on no tab page are made with the window, then page 1, and the other pages when
 * their tab is first selected or one of their controls is asked for. Form changes arrive through
 * the observer callbacks and are written only where they differ from the shownText, shownCaret and
 * shownPicture each ControlView remembers. User clicks, ticks, mouse-downs, typing and the close
 * box go to the Program or Form inside asAction, between the begin and end hooks.
 */
#include "gui/qt_form_view.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextOption>
#include <QWindow>

#include "gui/form_widgets.h"
#include "gui/qt_text.h"
#include "main_window/main_window_table.h"

namespace vardel {
namespace {

// Every object name is set through this, which is how windowWidget's name becomes the table name
// in UTF-8.
QString utf8Name(const char* gbkName) { return toQString(gbkName); }

// Neither flag set includes a maximise button, and the windows get a fixed size from build. Only
// the main window can be minimised.
constexpr Qt::WindowFlags kMainWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                             Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The page number of a parent such as "选择夹1:3" on the tab control of that name, or 0.
int tabPageNumber(const Text& parent, const Text& tabName) {
  // Example with tab name "T": the parent "T:3" gives 3. "T:" is too short and "T:3a" holds a
  // non-digit, so both give 0. An empty tab name, meaning no tab control has been seen, also gives
  // 0.
  if (tabName.empty() || parent.size() <= tabName.size() + 1 || parent.compare(0, tabName.size(), tabName) != 0 ||
      parent[tabName.size()] != ':')
    return 0;
  int number = 0;
  for (std::size_t i = tabName.size() + 1; i < parent.size(); ++i) {
    if (parent[i] < '0' || parent[i] > '9') return 0;
    number = number * 10 + (parent[i] - '0');
  }
  return number;
}

// The character position in the widget of a caret the form counts in bytes of its text.
int displayPosition(const Text& text, int bytePosition, bool multiLine) {
  // A negative position counts as 0, and one past the end takes the whole text. The widget
  // position is the converted prefix's length, counted in display-line form for a multi-line edit.
  const Text before = text.substr(0, static_cast<std::size_t>(std::max(0, bytePosition)));
  return static_cast<int>(multiLine ? toDisplayLines(before).size() : toQString(before).size());
}

}  // namespace

// Every window table gets its view here and windows_ never grows afterwards. The element pointers
// kept in pageOwners_ and in the tab lambdas therefore stay valid. Windows already open are built
// now, but they are only shown by showOpenWindows.
QtFormView::QtFormView(Form& form, Program& program, QObject* parent)
    : QObject(parent), form_(form), program_(program) {
  for (const WindowState* state : form_.windows()) {
    WindowView view;
    view.table = state->table;
    windows_.push_back(std::move(view));
  }
  form_.addObserver(this);
  for (WindowView& view : windows_) {
    if (form_.window(view.table->name).open) build(view);
  }
}

// The observer is removed first, so no form change reaches a view being torn down. Dialogs are
// deleted before the main window that owns them. A QPointer reads null once its window is gone, so
// the second loop and retired_ delete each window at most once.
QtFormView::~QtFormView() {
  form_.removeObserver(this);
  mouseDownTargets_.clear();
  pageOwners_.clear();
  for (WindowView& view : windows_) {
    if (view.table->name != Text(kMainWindow)) delete view.widget.data();
  }
  for (WindowView& view : windows_) delete view.widget.data();
  for (QPointer<FormWindow>& widget : retired_) delete widget.data();
}

QtFormView::WindowView* QtFormView::find(const Text& window) {
  for (WindowView& view : windows_)
    if (window == view.table->name) return &view;
  return nullptr;
}

const QtFormView::WindowView* QtFormView::find(const Text& window) const {
  return const_cast<QtFormView*>(this)->find(window);
}

QWidget* QtFormView::windowWidget(const Text& window) const {
  const WindowView* view = find(window);
  return view ? view->widget.data() : nullptr;
}

QWidget* QtFormView::clientWidget(const Text& window) const {
  const WindowView* view = find(window);
  return view && view->widget ? view->client : nullptr;
}

void QtFormView::asAction(const Text& window, const Text& typedControl, const std::function<void()>& action) {
  if (hooks_.begin) hooks_.begin();
  action();
  if (hooks_.end) hooks_.end(window, typedControl);
}

QWidget* QtFormView::controlWidget(const Text& window, const Text& control) {
  WindowView* view = find(window);
  if (!view || !view->widget) return nullptr;
  auto at = view->index.find(control);
  if (at == view->index.end()) return nullptr;
  // Building the control's page first means a control on a tab page not yet shown gets its widget
  // before it is returned. For page 0 this does nothing, because those controls were built with
  // the window.
  buildPage(*view, view->controls[at->second].page);
  return view->controls[at->second].widget;
}

QWidget* QtFormView::builtWidget(const WindowView& view, const Text& control) const {
  auto at = view.index.find(control);
  return at == view.index.end() ? nullptr : view.controls[at->second].widget;
}

void QtFormView::build(WindowView& view) {
  const WindowTable& table = *view.table;
  const Text windowName = table.name;
  const bool isMain = windowName == kMainWindow;
  // Dialogs are owned by the main window's widget; owner is null when the main window has none at
  // this point.
  QWidget* owner = isMain ? nullptr : windowWidget(kMainWindow);
  auto* window =
      new FormWindow([this, windowName] { asAction(windowName, Text(), [&] { program_.closeBox(windowName); }); },
                     owner, isMain ? kMainWindowFlags : kDialogFlags);
  window->setObjectName(utf8Name(table.name));
  // The table's size is the outer frame of the window as drawn on Windows, title bar and
  // borders included. Here the window manager draws the frame, so the client area is the part
  // the window's own controls fill (the main window's status bar sits on its bottom edge).
  QSize client;
  // Example: in a 320 by 240 table, controls directly in the window that reach x 300 and y 200
  // give a 300 by 200 client. With no such controls the table size is used, and the bound keeps
  // the client within the table.
  for (const ControlRow& control : table.controls)
    if (windowName == control.parent)
      client = client.expandedTo(QSize(control.left + control.width, control.top + control.height));
  const QSize clientSize =
      client.isEmpty() ? QSize(table.width, table.height) : client.boundedTo(QSize(table.width, table.height));
  view.widget = window;
  view.client = window;
  QWidget* menu = isMain && makeMainMenu_ ? makeMainMenu_(window) : nullptr;
  if (menu) {
    // The menu bar on top, the client area below it: the window grows by the menu's height.
    const int menuHeight = menu->sizeHint().height();
    menu->setGeometry(0, 0, clientSize.width(), menuHeight);
    view.client = new QWidget(window);
    view.client->setObjectName(QStringLiteral("client"));
    view.client->setGeometry(0, menuHeight, clientSize.width(), clientSize.height());
    window->setFixedSize(clientSize + QSize(0, menuHeight));
  } else {
    window->setFixedSize(clientSize);
  }
  window->move(table.left, table.top);

  view.forgetControls();
  // controls is filled once here and not resized until the next forgetControls. Pointers to its
  // elements taken while building stay valid, and so does the address arithmetic in applyControl.
  view.controls.reserve(table.controls.size());
  // Parents come before the controls they hold, so each control's page is its parent's.
  Text tabName;
  for (const ControlRow& row : table.controls) {
    ControlView control;
    control.row = &row;
    // Example: once tab control T is seen, a row whose parent is "T:2" lies on page 2, and a row
    // inside a control on page 2 inherits 2. Rows directly in the window keep 0.
    if (int page = tabPageNumber(row.parent, tabName); page >= 1) {
      control.page = page;
    } else if (auto holder = view.index.find(row.parent); holder != view.index.end()) {
      control.page = view.controls[holder->second].page;
    }
    // Only the first tab control's pages are numbered. A parent naming a page of a later one
    // matches neither branch above, so its control stays at page 0.
    if (row.kind == ControlKind::Tab && tabName.empty()) tabName = row.name;
    // A duplicate control name points the index at the later row.
    view.index[row.name] = view.controls.size();
    view.controls.push_back(std::move(control));
  }

  // Only the page in front is built now: the others wait until they are first shown.
  buildControls(view, 0);
  buildPage(view, 1);
  applyWindow(view);
}

void QtFormView::buildPage(WindowView& view, int page) {
  // Page 0 and pages beyond the tab control's count are ignored. The flag makes each page build at
  // most once.
  if (page < 1 || page > static_cast<int>(view.pagesBuilt.size())) return;
  if (view.pagesBuilt[static_cast<std::size_t>(page - 1)]) return;
  view.pagesBuilt[static_cast<std::size_t>(page - 1)] = true;
  buildControls(view, page);
}

// Makes the widgets of the controls on one page (0: on none), in table order, and brings
// them to the form's state.
void QtFormView::buildControls(WindowView& view, int page) {
  const WindowTable& table = *view.table;
  const Text windowName = table.name;
  // Controls go into the client area, below the menu bar if there is one, so table coordinates
  // need no menu offset.
  QWidget* window = view.client;
  std::vector<ControlView*> made;
  for (ControlView& control : view.controls) {
    if (control.widget || control.page != page) continue;
    const ControlRow& row = *control.row;
    // In the window itself, or there when the table names no parent the view knows (a table
    // error: the control stays visible rather than lost).
    QWidget* parent = window;
    if (int number = tabPageNumber(row.parent, view.tabName);
        number >= 1 && number <= static_cast<int>(view.pages.size())) {
      parent = view.pages[static_cast<std::size_t>(number - 1)];
      control.tabPage = true;
    } else if (auto holder = view.index.find(row.parent);
               holder != view.index.end() && view.controls[holder->second].widget) {
      parent = view.controls[holder->second].widget;
    }
    QWidget* widget = createWidget(view, control, parent);
    widget->setObjectName(utf8Name(row.name));
    widget->setGeometry(row.left, row.top, row.width, row.height);
    control.widget = widget;
    made.push_back(&control);
    // Only controls with a MouseDown handler are watched. On a scroll area the clicks land on its
    // viewport, so the viewport is registered under the same control.
    if (program_.hasEvent(windowName, row.name, EventKind::MouseDown)) {
      mouseDownTargets_[widget] = MouseDownTarget{windowName, row.name};
      widget->installEventFilter(this);
      if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        mouseDownTargets_[area->viewport()] = MouseDownTarget{windowName, row.name};
        area->viewport()->installEventFilter(this);
      }
    }
  }
  if (made.empty()) return;

  // State is applied only once every widget of the page exists. Then the table's raised controls
  // on this page go above their siblings, and focus order and tab page placement are redone over
  // everything built so far.
  for (ControlView* control : made) applyControl(view, *control);
  for (const char* name : table.raised) {
    auto at = view.index.find(name);
    if (at != view.index.end() && view.controls[at->second].page == page && view.controls[at->second].widget)
      view.controls[at->second].widget->raise();
  }
  linkFocusOrder(view);
  placeTabPages(view);
}

// The table's focus order over the widgets built so far.
void QtFormView::linkFocusOrder(WindowView& view) {
  QWidget* previous = nullptr;
  // Names without a widget yet are skipped, so the chain links the built widgets in table order.
  // It is rerun after each page, so later pages join it.
  for (const char* name : view.table->focusOrder) {
    QWidget* widget = builtWidget(view, name);
    if (!widget) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

QWidget* QtFormView::createWidget(WindowView& view, ControlView& control, QWidget* parent) {
  const ControlRow& row = *control.row;
  const Text windowName = view.table->name;
  const Text controlName = row.name;
  switch (row.kind) {
    case ControlKind::StatusBar: {
      auto* bar = new QLabel(parent);
      bar->setTextFormat(Qt::PlainText);
      bar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      bar->setIndent(2);
      bar->setAutoFillBackground(true);
      if (program_.hasEvent(windowName, controlName, EventKind::MouseDown)) bar->setCursor(Qt::PointingHandCursor);
      return bar;
    }
    case ControlKind::Tab: {
      auto* tab = new QTabWidget(parent);
      tab->setUsesScrollButtons(false);
      tab->setElideMode(Qt::ElideNone);
      int number = 1;
      // Each page is registered in pageOwners_ and watched, so moving or resizing it re-places its
      // controls.
      for (const char* caption : tabPageCaptions()) {
        auto* page = new QWidget;
        page->setObjectName(utf8Name(row.name) + QLatin1Char(':') + QString::number(number++));
        tab->addTab(page, toQString(caption));
        view.pages.push_back(page);
        view.pagesBuilt.push_back(false);
        pageOwners_[page] = &view;
        page->installEventFilter(this);
      }
      // The widget Qt put the pages in is watched too, because its geometry changes with the tab
      // widget's layout.
      if (!view.pages.empty()) {
        QWidget* stack = view.pages.front()->parentWidget();
        pageOwners_[stack] = &view;
        stack->installEventFilter(this);
      }
      tab->setCurrentIndex(0);
      // Selecting a tab builds its page on first view; tab index 0 is page 1.
      connect(tab, &QTabWidget::currentChanged, this, [this, &view](int index) { buildPage(view, index + 1); });
      view.tab = tab;
      view.tabName = row.name;
      return tab;
    }
    case ControlKind::Group: return new QGroupBox(parent);
    case ControlKind::Label: return new FormLabel(parent);
    case ControlKind::Edit: {
      const Qt::Alignment horizontal = row.centred ? Qt::AlignHCenter : Qt::AlignLeft;
      if (row.multiLine) {
        auto* edit = new FormTextEdit(parent);
        edit->setReadOnly(row.readOnly);
        edit->setTabChangesFocus(true);
        edit->setVerticalScrollBarPolicy(row.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(horizontal);
        edit->document()->setDefaultTextOption(option);
        if (row.readOnly) edit->setFocusPolicy(Qt::ClickFocus);
        // The widget's display lines are turned back into the form's spelling before the form sees
        // them.
        connect(edit, &FormTextEdit::typed, this, [this, edit, windowName, controlName] {
          userTyped(windowName, controlName, fromDisplayLines(edit->toPlainText()));
        });
        return edit;
      }
      auto* edit = new FormLineEdit(row.digitsOnly, row.maxLength, parent);
      edit->setReadOnly(row.readOnly);
      edit->setAlignment(horizontal | Qt::AlignTop);
      if (row.readOnly) edit->setFocusPolicy(Qt::ClickFocus);
      // QLineEdit emits textEdited for the user's edits and not for text set from code, so only
      // typing reaches userTyped.
      connect(edit, &QLineEdit::textEdited, this, [this, windowName, controlName](const QString& text) {
        userTyped(windowName, controlName, fromQString(text));
      });
      return edit;
    }
    case ControlKind::Button: {
      auto* button = new FormButton(parent);
      connect(button, &QPushButton::clicked, this, [this, windowName, controlName] {
        asAction(windowName, Text(), [&] { program_.click(windowName, controlName); });
      });
      return button;
    }
    case ControlKind::Check: {
      auto* box = new QCheckBox(parent);
      // Qt has ticked the box already: the form follows it, then the reaction runs once.
      connect(box, &QCheckBox::clicked, this, [this, windowName, controlName](bool ticked) {
        asAction(windowName, Text(), [&] {
          form_.setTicked(windowName, controlName, ticked);
          program_.raise(windowName, controlName, EventKind::Click);
        });
      });
      return box;
    }
    case ControlKind::Picture: return new FormPicture(parent);
    case ControlKind::Combo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      // With NoInsert, pressing Enter never adds the typed text to the list.
      combo->setInsertPolicy(QComboBox::NoInsert);
      connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, windowName, controlName](const QString& text) {
        userTyped(windowName, controlName, fromQString(text));
      });
      return combo;
    }
    case ControlKind::Date: {
      auto* date = new QDateEdit(QDate::currentDate(), parent);
      date->setCalendarPopup(true);
      date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
      return date;
    }
  }
  // Reached only by a kind the switch does not return for; a plain widget keeps the control's
  // place.
  return new QWidget(parent);
}

// A tab control's pages sit below its strip of tabs, but the table places their controls
// relative to the tab control itself: subtract where the page actually is. Qt lays out only
// the page in front, so the others take its rectangle.
void QtFormView::placeTabPages(WindowView& view) {
  // The guard stops the page moves below from re-entering through the Move and Resize events the
  // filter watches for.
  if (!view.tab || view.pages.empty() || placingPages_) return;
  placingPages_ = true;
  QWidget* current = view.tab->currentWidget();
  if (!current) current = view.pages.front();
  for (QWidget* page : view.pages) {
    if (page != current) page->setGeometry(current->geometry());
  }
  // Example: if the front page's corner sits at (2, 24) inside the tab widget, a control placed at
  // (10, 40) in the table lands at (8, 16) on its page.
  const QPoint offset = current->mapTo(view.tab, QPoint(0, 0));
  for (ControlView& control : view.controls) {
    if (control.tabPage && control.widget)
      control.widget->move(control.row->left - offset.x(), control.row->top - offset.y());
  }
  placingPages_ = false;
}

void QtFormView::applyControl(WindowView& view, ControlView& control) {
  // The control's offset in controls equals its index in the form's control states, since both
  // follow table order.
  const std::size_t at = static_cast<std::size_t>(&control - view.controls.data());
  const ControlState& state = form_.window(view.table->name).controls[at];
  QWidget* widget = control.widget;

  // A widget not yet shown or hidden explicitly always gets setVisible. After that it gets one
  // only when isHidden agrees with state.visible, which means the two are out of step.
  if (!widget->testAttribute(Qt::WA_WState_ExplicitShowHide) || widget->isHidden() == state.visible)
    widget->setVisible(state.visible);
  // WA_Disabled equal to state.enabled means the widget's enabled state differs from the form's.
  if (widget->testAttribute(Qt::WA_Disabled) == state.enabled) widget->setEnabled(state.enabled);

  const Text before = control.shownText;
  applyText(control, state);
  const bool textChanged = before != control.shownText;
  // Setting text can move the widget's caret, so a text change reapplies the caret even when its
  // position is unchanged.
  if (textChanged || state.selectionStart != control.shownCaret) applyCaret(control, state);

  switch (control.row->kind) {
    case ControlKind::Check: {
      auto* box = static_cast<QCheckBox*>(widget);
      if (box->isChecked() != state.ticked) box->setChecked(state.ticked);
      break;
    }
    case ControlKind::Picture:
      if (state.picture != control.shownPicture) {
        static_cast<FormPicture*>(widget)->showPicture(toQString(state.picture));
        control.shownPicture = state.picture;
      }
      break;
    default: break;
  }
}

void QtFormView::applyText(ControlView& control, const ControlState& state) {
  if (state.text == control.shownText) return;
  QWidget* widget = control.widget;
  const QString text = toQString(state.text);
  switch (control.row->kind) {
    case ControlKind::StatusBar: static_cast<QLabel*>(widget)->setText(text); break;
    case ControlKind::Group: static_cast<QGroupBox*>(widget)->setTitle(text); break;
    case ControlKind::Label: static_cast<FormLabel*>(widget)->setText(text); break;
    case ControlKind::Edit:
      if (control.row->multiLine) {
        auto* edit = static_cast<FormTextEdit*>(widget);
        // Example: shown "ab" and new "abcd" append only "cd". New text "xbcd", or shown text
        // ending in '\r', is set whole.
        const Text& shown = control.shownText;
        // A report grows by appends: add the new tail instead of redrawing the whole text.
        if (!shown.empty() && shown.back() != '\r' && state.text.size() > shown.size() &&
            state.text.compare(0, shown.size(), shown) == 0)
          edit->appendProgramText(toDisplayLines(state.text.substr(shown.size())));
        else
          edit->setProgramText(toDisplayLines(state.text));
      } else {
        static_cast<FormLineEdit*>(widget)->setProgramText(text);
      }
      break;
    case ControlKind::Button: static_cast<QPushButton*>(widget)->setText(text); break;
    case ControlKind::Check: static_cast<QCheckBox*>(widget)->setText(text); break;
    case ControlKind::Combo: static_cast<QComboBox*>(widget)->setEditText(text); break;
    case ControlKind::Tab:
    case ControlKind::Picture:
    case ControlKind::Date: break;
  }
  // This is recorded even for kinds that show no text, so the next call with the same text returns
  // at once.
  control.shownText = state.text;
}

void QtFormView::applyCaret(ControlView& control, const ControlState& state) {
  // This is recorded before the kind check, so controls without a caret do not trigger applyCaret
  // again.
  control.shownCaret = state.selectionStart;
  const ControlKind kind = control.row->kind;
  if (kind != ControlKind::Edit && kind != ControlKind::Combo) return;
  const bool multiLine = control.row->multiLine;
  const int position = displayPosition(state.text, state.selectionStart, multiLine);
  if (kind == ControlKind::Combo)
    static_cast<QComboBox*>(control.widget)->lineEdit()->setCursorPosition(position);
  else if (multiLine)
    static_cast<FormTextEdit*>(control.widget)->placeCaret(position);
  else
    static_cast<FormLineEdit*>(control.widget)->setCursorPosition(position);
}

void QtFormView::applyWindow(WindowView& view) {
  FormWindow* window = view.widget;
  if (!window) return;
  const WindowState& state = form_.window(view.table->name);
  window->setWindowTitle(toQString(state.title));
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != state.topmost) {
    // QWidget::setWindowFlag would destroy the native window and make a new one (a new id,
    // a flicker under a window manager): the hint goes to the window that is there.
    const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, state.topmost);
    window->overrideWindowFlags(flags);
    if (QWindow* native = window->windowHandle()) native->setFlags(flags);
  }
  // Visibility follows the form only after showWindow has marked the view shown; until then a
  // built window stays hidden.
  if (view.shown && window->isVisible() != state.visible) window->setVisible(state.visible);
}

void QtFormView::showWindow(WindowView& view) {
  if (!view.widget || view.shown) return;
  view.shown = true;
  applyWindow(view);
  // Unless Qt has already given a widget focus, focus goes to the first control in focus order
  // that is built, visible within the window and enabled.
  if (!view.widget->focusWidget()) {
    for (const char* name : view.table->focusOrder) {
      QWidget* widget = builtWidget(view, name);
      if (widget && widget->isVisibleTo(view.widget) && widget->isEnabled()) {
        widget->setFocus();
        break;
      }
    }
  }
}

void QtFormView::showOpenWindows() {
  for (WindowView& view : windows_) {
    if (view.widget && form_.window(view.table->name).open) showWindow(view);
  }
}

void QtFormView::userTyped(const Text& window, const Text& control, const Text& text) {
  WindowView* view = find(window);
  if (!view || !view->widget) return;
  // shownText is set before the form hears of the text, so the form's echo through controlChanged
  // finds it unchanged and does not rewrite the widget under the user's caret.
  view->controls[view->index.at(control)].shownText = text;
  asAction(window, control, [&] { form_.setTextFromUser(window, control, text); });
}

void QtFormView::retire(WindowView& view) {
  // Any modal loop running for this window is quit, so runModal returns.
  if (view.modalLoop) view.modalLoop->quit();
  const Text name = view.table->name;
  std::erase_if(mouseDownTargets_, [&](const auto& entry) { return entry.second.window == name; });
  std::erase_if(pageOwners_, [&](const auto& entry) { return entry.second == &view; });
  if (FormWindow* window = view.widget) {
    window->hide();
    // The window may be closing from inside one of its own widgets' signals.
    window->deleteLater();
    // The window is also kept in retired_, so the destructor deletes it if the event loop never
    // does. The QPointer reads null once deleteLater has run.
    retired_.push_back(window);
  }
  view.widget.clear();
  view.client = nullptr;
  view.forgetControls();
  view.shown = false;
}

void QtFormView::closeAllWindows() {
  for (WindowView& view : windows_) retire(view);
}

void QtFormView::controlChanged(const Text& window, const Text& control) {
  WindowView* view = find(window);
  if (!view || !view->widget) return;
  auto at = view->index.find(control);
  // A control on a page not built yet takes the form's state when it is.
  if (at == view->index.end() || !view->controls[at->second].widget) return;
  applyControl(*view, view->controls[at->second]);
}

void QtFormView::windowChanged(const Text& window) {
  if (WindowView* view = find(window)) applyWindow(*view);
}

void QtFormView::windowOpened(const Text& window) {
  WindowView* view = find(window);
  if (!view) return;
  // A window opened again while it still has widgets is retired and built anew.
  if (view->widget) retire(*view);
  build(*view);
  // A window appears once its creation handler has run; a modal one is shown by runModal.
  QMetaObject::invokeMethod(
      this,
      [this, window] {
        WindowView* opened = find(window);
        if (opened && opened->widget && form_.window(window).open) showWindow(*opened);
      },
      Qt::QueuedConnection);
}

void QtFormView::windowClosed(const Text& window) {
  if (WindowView* view = find(window)) retire(*view);
}

void QtFormView::runModal(const Text& window) {
  WindowView* view = find(window);
  if (!view || !view->widget) return;
  view->widget->setWindowModality(Qt::ApplicationModal);
  showWindow(*view);
  // Showing may run handlers that close the window; then no loop is started.
  if (!form_.window(window).open) return;
  QEventLoop loop;
  view->modalLoop = &loop;
  loop.exec(QEventLoop::DialogExec);
  // The pointer is cleared only if it still names this loop, which stops existing once this call
  // returns.
  if (view->modalLoop == &loop) view->modalLoop = nullptr;
}

bool QtFormView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto target = mouseDownTargets_.find(watched);
      if (target == mouseDownTargets_.end()) break;
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      // Left presses and double-clicks on a registered widget raise MouseDown when the form allows
      // the click.
      const MouseDownTarget copy = target->second;  // the handler may close the window
      if (form_.canClick(copy.window, copy.control))
        asAction(copy.window, Text(), [&] { program_.raise(copy.window, copy.control, EventKind::MouseDown); });
      break;
    }
    case QEvent::Move:
    case QEvent::Resize: {
      auto owner = pageOwners_.find(watched);
      // A move or resize of a page, or of the widget holding the pages, re-places that window's
      // tab page controls.
      if (owner != pageOwners_.end()) placeTabPages(*owner->second);
      break;
    }
    default: break;
  }
  // The base filter does not swallow the event, so the widget still receives it after the handler
  // has run.
  return QObject::eventFilter(watched, event);
}

}  // namespace vardel
