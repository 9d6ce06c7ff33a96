// The main window drawn from its table: where every control stands, how it starts, the
// focus order, the typing rules, and the way input reaches the program and changes come
// back. The program here has a few bindings of the test's own, so no handler code is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "addresses.h"
#include "form/form.h"
#include "form/program.h"
#include "form/window_table.h"
#include "gui/form_widgets.h"
#include "gui/qt_form_view.h"
#include "gui/qt_text.h"
#include "main_window/main_window_handlers.h"
#include "main_window/main_window_table.h"
#include "support/recording_platform.h"
#include "test_application.h"
#include "text/gbk.h"

namespace vardel {
namespace {

// This file is compiled without the GBK literal flag: names are written in UTF-8.
Text gbk(const char* utf8) { return utf8ToGbk(utf8); }
QString qstr(const char* utf8) { return QString::fromUtf8(utf8); }

// A small second window: modal or not, with a button that closes it and a box that takes
// several lines.
constexpr ControlRow kDialogControls[] = {
    {"button", ControlKind::Button, "TestDialog", "OK", 10, 10, 60, 22},
    {"opinion", ControlKind::Edit, "TestDialog", "", 10, 40, 180, 50, false, false, false, 0, false, true, true},
};
constexpr const char* kDialogFocus[] = {"opinion", "button"};
constexpr WindowTable kTestDialog{"TestDialog", "Dialog", 60, 60, 200, 100, kDialogControls, kDialogFocus, {}};

const ControlRow* rowNamed(const WindowTable& window, const Text& name) {
  for (const ControlRow& row : window.controls)
    if (name == row.name) return &row;
  return nullptr;
}

// Where the table puts a control in its window: the parents' positions added up, a tab
// page counting as the tab control itself.
QPoint tablePosition(const WindowTable& window, const ControlRow& row) {
  QPoint at(row.left, row.top);
  Text parent = row.parent;
  while (parent != window.name) {
    const ControlRow* holder = rowNamed(window, parent);
    if (!holder) {
      const std::size_t colon = parent.rfind(':');
      holder = colon == Text::npos ? nullptr : rowNamed(window, parent.substr(0, colon));
    }
    if (!holder) {
      ADD_FAILURE() << "no parent " << gbkToUtf8(parent);
      break;
    }
    at += QPoint(holder->left, holder->top);
    parent = holder->parent;
  }
  return at;
}

void sendKey(QWidget* widget, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

void type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    const bool ascii = c.unicode() < 128 && c.isLetterOrNumber();
    sendKey(widget, ascii ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
  }
}

void press(QWidget* widget, Qt::MouseButton button) {
  const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), button, button, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), button, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

class QtFormViewTest : public ::testing::Test {
 protected:
  QtFormViewTest() : form_({&mainWindowTable(), &kTestDialog}), program_(form_, platform_) {
    testApplication();
    auto main = [](const char* control, EventKind event, std::function<void()> handler) {
      return EventBinding{kMainWindow, gbk(control), event, std::move(handler)};
    };
    program_.setBindings({
        main("力量手套1", EventKind::Click,
             [this] { reactions_.push_back(form_.isTicked(kMainWindow, gbk("力量手套1"))); }),
        main("状态条1", EventKind::MouseDown, [this] { ++statusPresses_; }),
        main("按钮5", EventKind::Click, [this] { toggleAlwaysOnTop(form_); }),
        main("按钮11", EventKind::Click, [this] { program_.endProgram(0); }),
        main("按钮10", EventKind::Click, [this] { form_.openModal("TestDialog"); }),
        EventBinding{"TestDialog", "button", EventKind::Click, [this] { form_.closeWindow("TestDialog"); }},
    });
    view_ = std::make_unique<QtFormView>(form_, program_);
    program_.start();
    view_->showOpenWindows();
    QApplication::processEvents();
  }

  QWidget* window() const { return view_->windowWidget(kMainWindow); }
  QWidget* widget(const char* utf8Name) const {
    QWidget* found = view_->controlWidget(kMainWindow, gbk(utf8Name));
    EXPECT_NE(found, nullptr) << utf8Name;
    return found;
  }
  template <typename Widget>
  Widget* as(const char* utf8Name) const {
    return qobject_cast<Widget*>(widget(utf8Name));
  }
  Text formText(const char* utf8Name) const { return form_.getText(kMainWindow, gbk(utf8Name)); }
  void showPage(int number) {
    as<QTabWidget>("选择夹1")->setCurrentIndex(number - 1);
    QApplication::processEvents();
  }

  testing::RecordingPlatform platform_;
  Form form_;
  Program program_;
  std::unique_ptr<QtFormView> view_;
  std::vector<bool> reactions_;  // the tick each run of 力量手套1's reaction saw
  int statusPresses_ = 0;
};

TEST_F(QtFormViewTest, EveryControlStandsWhereTheTablePutsIt) {
  const WindowTable& table = mainWindowTable();
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(window()->pos(), QPoint(50, 50));
  // The status bar on its bottom edge: the table's 534 x 359 is the frame drawn around it.
  EXPECT_EQ(window()->size(), QSize(528, 327));
  for (int page = 1; page <= 5; ++page) {
    showPage(page);
    for (const ControlRow& row : table.controls) {
      SCOPED_TRACE(gbkToUtf8(row.name) + " on page " + std::to_string(page));
      QWidget* control = view_->controlWidget(kMainWindow, row.name);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->mapTo(window(), QPoint(0, 0)), tablePosition(table, row));
      EXPECT_EQ(control->size(), QSize(row.width, row.height));
    }
  }
  // A few by hand, in case the sum above and the view agree on a wrong idea.
  struct Place {
    const char* name;
    QRect rect;
  };
  const Place places[] = {
      {"按钮3", QRect(1 + 255 + 195, 1 + 20 + 17, 60, 22)},
      {"状态条1", QRect(0, 307, 528, 20)},
      {"选择夹1", QRect(1, 1, 527, 314)},
      {"标签15", QRect(1 + 6, 1 + 23, 248, 24)},
      {"图片框6", QRect(1 + 7 + 1 + 239, 1 + 21 + 14 + 46, 34, 152)},
      {"编辑框28", QRect(1 + 255 + 147, 1 + 23 + 145, 30, 20)},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    QWidget* control = widget(place.name);
    EXPECT_EQ(QRect(control->mapTo(window(), QPoint(0, 0)), control->size()), place.rect);
  }
}

TEST_F(QtFormViewTest, PagesShowTheirTopRowsAndOverlapsStackAsLaidOut) {
  // The strip of tabs is short enough that no page cuts off the top of its first row.
  for (const ControlRow& row : mainWindowTable().controls) {
    if (Text(row.parent).rfind(std::string(tabPageParentPrefix()), 0) != 0) continue;
    SCOPED_TRACE(gbkToUtf8(row.name));
    EXPECT_GE(view_->controlWidget(kMainWindow, row.name)->y(), 0);
  }
  // The status bar lies over the foot of the tab control.
  EXPECT_EQ(window()->childAt(10, 312), widget("状态条1"));
  // A weapon picture lies over the rack.
  showPage(3);
  form_.setVisible(kMainWindow, gbk("图片框6"), true);
  QWidget* weapon = widget("图片框6");
  EXPECT_EQ(window()->childAt(weapon->mapTo(window(), QPoint(5, 5))), weapon);
  // A plan slot lies over 编辑框18.
  showPage(5);
  form_.setVisible(kMainWindow, gbk("编辑框19"), true);
  QWidget* slot = widget("编辑框19");
  EXPECT_EQ(window()->childAt(slot->mapTo(window(), QPoint(5, 5))), slot);
}

TEST_F(QtFormViewTest, ControlsStartAsTheTableSays) {
  const WindowTable& table = mainWindowTable();
  EXPECT_EQ(window()->windowTitle(), toQString(table.title));
  EXPECT_FALSE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(as<QTabWidget>("选择夹1")->currentIndex(), 0);
  for (const ControlRow& row : table.controls) {
    SCOPED_TRACE(gbkToUtf8(row.name));
    QWidget* control = view_->controlWidget(kMainWindow, row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(window()->findChild<QWidget*>(toQString(row.name)), control);
    EXPECT_EQ(control->isHidden(), row.hidden);
    EXPECT_EQ(control->isEnabled(), !row.disabled);
    const QString caption = toQString(row.caption);
    switch (row.kind) {
      case ControlKind::Label: EXPECT_EQ(static_cast<FormLabel*>(control)->text(), caption); break;
      case ControlKind::Group: EXPECT_EQ(static_cast<QGroupBox*>(control)->title(), caption); break;
      case ControlKind::Button: EXPECT_EQ(static_cast<QPushButton*>(control)->text(), caption); break;
      case ControlKind::Check:
        EXPECT_EQ(static_cast<QCheckBox*>(control)->text(), caption);
        EXPECT_FALSE(static_cast<QCheckBox*>(control)->isChecked());
        break;
      case ControlKind::Edit:
        if (row.multiLine)
          EXPECT_TRUE(static_cast<QTextEdit*>(control)->toPlainText().isEmpty());
        else
          EXPECT_TRUE(static_cast<QLineEdit*>(control)->text().isEmpty());
        EXPECT_EQ(static_cast<QWidget*>(control)->property("readOnly").toBool(), row.readOnly);
        break;
      case ControlKind::Combo: EXPECT_TRUE(static_cast<QComboBox*>(control)->currentText().isEmpty()); break;
      case ControlKind::Picture: EXPECT_TRUE(static_cast<QLabel*>(control)->pixmap().isNull()); break;
      default: break;
    }
  }
  EXPECT_EQ(as<QPushButton>("按钮5")->text(), qstr("总在最前"));
}

TEST_F(QtFormViewTest, TabWalksPageOneInTheTableOrder) {
  const WindowTable& table = mainWindowTable();
  QWidget* pageOne = as<QTabWidget>("选择夹1")->widget(0);
  std::vector<QString> expected;
  for (const char* name : table.focusOrder) {
    if (pageOne->isAncestorOf(view_->controlWidget(kMainWindow, name))) expected.push_back(toQString(name));
  }
  ASSERT_GT(expected.size(), 2u);

  window()->activateWindow();
  widget("编辑框2")->setFocus(Qt::OtherFocusReason);
  std::vector<QString> walked;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QWidget* focused = window()->focusWidget();
    ASSERT_NE(focused, nullptr);
    walked.push_back(focused->objectName());
    sendKey(focused, Qt::Key_Tab);
  }
  EXPECT_EQ(walked, expected);

  // The order the hint of 标签7 promises, with the free places left out.
  const char* const promised[] = {
      "编辑框2",   "编辑框7",   "编辑框1",   "编辑框4",   "编辑框5",   "编辑框6",   "力量手套1", "灵魂腰带1",
      "速度之靴1", "生命精元1", "凌波微步1", "孤注一掷1", "大难不死1", "中庸之道1", "有仇必报1", "刀剑天赋1",
      "重武之王1", "先发制人1", "连续攻击1", "致命一击1", "天生神力1", "舒经活络1", "身手灵活1", "皮糙肉厚1",
      "脚下生风1", "格斗天赋1", "盾牌防御1", "盔甲护体1", "空手夺刃1", "天罗地网1", "幻像攻击1", "急救药水1",
      "猛虎一击1", "按钮1",     "按钮2",     "按钮4",     "按钮3",     "按钮5",     "按钮10"};
  auto next = walked.begin();
  for (const char* name : promised) {
    next = std::find(next, walked.end(), qstr(name));
    ASSERT_NE(next, walked.end()) << name << " out of order";
  }
}

TEST_F(QtFormViewTest, TypingRulesBindTheUserOnly) {
  struct Case {
    const char* box;
    bool paste;
    const char* input;
    const char* shown;
  };
  const Case cases[] = {
      {"编辑框7", false, "a1b2c3", "12"},        // digits only, at most 2
      {"编辑框6", false, "1234", "123"},         // at most 3
      {"编辑框1", true, "x12y345", "123"},       // a paste is filtered and cut alike
      {"编辑框5", true, "12ab34５6", "12346"},   // no limit; a full-width digit is not a digit
      {"编辑框2", false, "英雄a 1", "英雄a 1"},  // no rules
      {"编辑框2", true, "张三", "张三"},
      {"编辑框3", false, "12", ""},  // read-only
      {"编辑框3", true, "12", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " <- " + c.input);
    form_.setText(kMainWindow, gbk(c.box), "");
    auto* edit = as<QLineEdit>(c.box);
    if (c.paste) {
      QGuiApplication::clipboard()->setText(qstr(c.input));
      sendKey(edit, Qt::Key_V, {}, Qt::ControlModifier);
    } else {
      type(edit, qstr(c.input));
    }
    EXPECT_EQ(edit->text(), qstr(c.shown));
    EXPECT_EQ(formText(c.box), gbk(c.shown));
  }

  // A text the program sets is shown whole, beyond the limit and with letters in it; the
  // user can shorten it but not lengthen it.
  auto* level = as<QLineEdit>("编辑框7");
  form_.setText(kMainWindow, gbk("编辑框7"), "12345");
  EXPECT_EQ(level->text(), qstr("12345"));
  level->end(false);
  type(level, qstr("6"));
  EXPECT_EQ(level->text(), qstr("12345"));
  sendKey(level, Qt::Key_Backspace);
  EXPECT_EQ(level->text(), qstr("1234"));
  EXPECT_EQ(formText("编辑框7"), "1234");
  form_.setText(kMainWindow, gbk("编辑框7"), "ab");
  EXPECT_EQ(level->text(), qstr("ab"));
  level->end(false);
  type(level, qstr("c1"));
  EXPECT_EQ(level->text(), qstr("ab"));
}

TEST_F(QtFormViewTest, CheckBoxClickTicksTheFormAndRunsTheReactionOnce) {
  auto* box = as<QCheckBox>("力量手套1");
  box->click();
  EXPECT_EQ(reactions_, std::vector<bool>{true});
  EXPECT_TRUE(form_.isTicked(kMainWindow, gbk("力量手套1")));
  box->click();
  EXPECT_EQ(reactions_, (std::vector<bool>{true, false}));
  EXPECT_FALSE(box->isChecked());
  // The program ticks without running the reaction.
  form_.setTicked(kMainWindow, gbk("力量手套1"), true);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(reactions_.size(), 2u);
  // A disabled box takes no click.
  as<QCheckBox>("死亡之吻1")->click();
  EXPECT_FALSE(form_.isTicked(kMainWindow, gbk("死亡之吻1")));
}

TEST_F(QtFormViewTest, LeftPressOnTheStatusBarRaisesItsEvent) {
  press(widget("状态条1"), Qt::LeftButton);
  EXPECT_EQ(statusPresses_, 1);
  press(widget("状态条1"), Qt::RightButton);
  EXPECT_EQ(statusPresses_, 1);
}

TEST_F(QtFormViewTest, ProgramChangesReachTheWidgets) {
  // The stacking hint changes on the native window that is there: no new one is made.
  const WId id = window()->winId();
  const QWindow* native = window()->windowHandle();
  as<QPushButton>("按钮5")->click();
  EXPECT_EQ(as<QPushButton>("按钮5")->text(), qstr("总在最后"));
  EXPECT_TRUE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window()->isVisible());
  as<QPushButton>("按钮5")->click();
  EXPECT_EQ(as<QPushButton>("按钮5")->text(), qstr("总在最前"));
  EXPECT_FALSE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(window()->winId(), id);
  EXPECT_EQ(window()->windowHandle(), native);

  // A report grows by appends and is then shown from its top.
  auto* report = as<QTextEdit>("编辑框9");
  std::string longReport;
  for (int i = 0; i < 40; ++i) longReport += "第" + std::to_string(i) + "行\r\n";
  form_.setText(kMainWindow, gbk("编辑框9"), gbk("开头\r\n"));
  form_.appendText(kMainWindow, gbk("编辑框9"), gbk(longReport.c_str()));
  form_.appendText(kMainWindow, gbk("编辑框9"), gbk("结尾"));
  EXPECT_TRUE(report->toPlainText().startsWith(qstr("开头\n第0行\n第1行\n")));
  EXPECT_TRUE(report->toPlainText().endsWith(qstr("第39行\n结尾")));
  form_.setSelectionStart(kMainWindow, gbk("编辑框9"), 0);
  EXPECT_EQ(report->textCursor().position(), 0);
  EXPECT_EQ(report->verticalScrollBar()->value(), report->verticalScrollBar()->minimum());

  form_.setText(kMainWindow, gbk("标签16"), gbk("力敏"));
  EXPECT_EQ(static_cast<FormLabel*>(widget("标签16"))->text(), qstr("力敏"));
  form_.setDisabled(kMainWindow, gbk("按钮1"), true);
  EXPECT_FALSE(widget("按钮1")->isEnabled());
  form_.setVisible(kMainWindow, gbk("按钮24"), true);
  EXPECT_FALSE(widget("按钮24")->isHidden());

  // Pictures show from their top-left corner, clipped to the box.
  form_.setPicture(kMainWindow, gbk("图片框1"), gbk("unlit-力量手套"));
  EXPECT_EQ(as<QLabel>("图片框1")->pixmap().size(), QSize(25, 23));
  // One on a page behind is decoded when its page first comes to the front.
  form_.setPicture(kMainWindow, gbk("图片框5"), "rack");
  EXPECT_TRUE(as<QLabel>("图片框5")->pixmap().isNull());
  showPage(3);
  as<QLabel>("图片框5")->repaint();
  EXPECT_EQ(as<QLabel>("图片框5")->pixmap().size(), QSize(277, 197));
}

// Pages behind the first have no widgets until they are first shown (or asked for); what the
// program wrote to them meanwhile is there when they come.
TEST_F(QtFormViewTest, APageIsBuiltWhenFirstShownWithWhatTheFormSaysMeanwhile) {
  auto built = [this](const char* utf8Name) { return window()->findChild<QWidget*>(qstr(utf8Name)) != nullptr; };
  EXPECT_TRUE(built("按钮1"));
  EXPECT_FALSE(built("标签16"));
  EXPECT_FALSE(built("分组框9"));

  form_.setText(kMainWindow, gbk("标签16"), gbk("攻击"));
  form_.setDisabled(kMainWindow, gbk("按钮13"), true);
  showPage(2);
  ASSERT_TRUE(built("标签16"));
  EXPECT_FALSE(built("分组框9"));
  EXPECT_EQ(as<FormLabel>("标签16")->text(), qstr("攻击"));
  EXPECT_FALSE(widget("按钮13")->isEnabled());
  EXPECT_TRUE(widget("按钮14")->isVisible());
  form_.setText(kMainWindow, gbk("标签16"), gbk("防御"));
  EXPECT_EQ(as<FormLabel>("标签16")->text(), qstr("防御"));
}

TEST_F(QtFormViewTest, CloseBoxEndsTheProgram) {
  window()->close();
  EXPECT_EQ(platform_.endedWith, 0);
  EXPECT_TRUE(program_.ended());
}

TEST_F(QtFormViewTest, ExitButtonEndsTheProgram) {
  as<QPushButton>("按钮11")->click();
  EXPECT_EQ(platform_.endedWith, 0);
}

TEST_F(QtFormViewTest, ModalWindowBlocksUntilItCloses) {
  enum class Way { OwnButton, CloseBox };
  for (Way way : {Way::OwnButton, Way::CloseBox}) {
    SCOPED_TRACE(way == Way::OwnButton ? "own button" : "close box");
    bool sawModal = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = view_->windowWidget("TestDialog");
      sawModal = dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog;
      if (way == Way::OwnButton)
        qobject_cast<QPushButton*>(view_->controlWidget("TestDialog", "button"))->click();
      else if (dialog)
        dialog->close();
    });
    // Should the window never close, the test fails rather than hangs.
    QTimer::singleShot(5000, [&] { form_.closeWindow("TestDialog"); });
    as<QPushButton>("按钮10")->click();
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(form_.window("TestDialog").open);
    EXPECT_EQ(view_->windowWidget("TestDialog"), nullptr);
  }
}

// The status bar and the guild page's hint name the program's addresses, which whoever builds
// it may set: with the window's font they must still show whole, on one line.
TEST_F(QtFormViewTest, TheAddressTextsShowWholeInTheirControls) {
  form_.setText(kMainWindow, gbk("状态条1"), statusBarText());
  QApplication::processEvents();

  auto* bar = as<QLabel>("状态条1");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(QFontInfo(bar->font()).family(), qstr("WenQuanYi Micro Hei"));
  EXPECT_EQ(toQString(statusBarText()), bar->text());
  const int barRoom = bar->contentsRect().width() - bar->indent() - 2 * bar->margin();
  EXPECT_LE(QFontMetrics(bar->font()).horizontalAdvance(bar->text()), barRoom) << bar->text().toStdString();

  auto* hint = as<FormLabel>("标签20");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(QFontInfo(hint->font()).family(), qstr("WenQuanYi Micro Hei"));
  EXPECT_TRUE(hint->text().contains(toQString(kForumAddress)));
  EXPECT_LE(QFontMetrics(hint->font()).horizontalAdvance(hint->text()), hint->contentsRect().width())
      << hint->text().toStdString();
}

TEST_F(QtFormViewTest, LinesTypedInAMultiLineBoxReachTheFormWithCrLf) {
  form_.openWindow("TestDialog");
  QApplication::processEvents();
  QWidget* opinion = view_->controlWidget("TestDialog", "opinion");
  ASSERT_NE(opinion, nullptr);
  type(opinion, qstr("好"));
  sendKey(opinion, Qt::Key_Return, qstr("\r"));
  type(opinion, qstr("b"));
  EXPECT_EQ(form_.getText("TestDialog", "opinion"), gbk("好\r\nb"));
  form_.closeWindow("TestDialog");
}

}  // namespace
}  // namespace vardel
