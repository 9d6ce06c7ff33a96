#include "gui/qt_hover_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "gui/test_application.h"
#include "main_window/hover_draw_plan.h"
#include "support/qt_events.h"

namespace vardel {
namespace {

bool isX() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// Lets posted events and repaints through. Qt repaints a window from a timer of a few
// milliseconds; on X the server has to catch up as well.
void settle() {
  QElapsedTimer timer;
  timer.start();
  const int quiet = isX() ? 80 : 25;
  while (timer.elapsed() < quiet) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The pixel that the plan's block copies leave at (x, y) of the button.
QRgb framePixel(const QImage& skin, const HoverDrawPlan& plan, int x, int y) {
  std::optional<QRgb> pixel;
  for (const BlockCopy& copy : plan.copies) {
    if (x >= copy.x && x < copy.x + copy.width && y >= copy.y && y < copy.y + copy.height) {
      pixel = skin.pixel(copy.sourceX + x - copy.x, copy.sourceY + y - copy.y);
    }
  }
  return pixel.value_or(0);
}

int colourDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

HoverDrawPlan framePlan(HoverState state) { return makeHoverDrawPlan(60, 22, state, rgbFromColourValue(15), ""); }

constexpr const char* kStateNames[] = {"", "normal", "pressed", "disabled", "hot", "focused"};

// 分组框5 with 按钮3 as the main window lays them out, in a window of their own.
class QtHoverButtonsTest : public ::testing::Test {
 protected:
  QtHoverButtonsTest() {
    testApplication();
    window_ = std::make_unique<QWidget>();
    window_->setGeometry(40, 40, 283, 120);
    box_ = new QGroupBox(QString::fromUtf8("控制区域"), window_.get());
    box_->setGeometry(10, 10, 263, 100);
    neighbour_ = new QPushButton(QString::fromUtf8("保存信息"), box_);
    neighbour_->setGeometry(132, 17, 60, 22);
    button_ = new QPushButton(QString::fromUtf8("读取信息"), box_);
    button_->setGeometry(195, 17, 60, 22);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(processEventsUntil(
        [this] { return window_->windowHandle()->isExposed() && QApplication::activeWindow() == window_.get(); },
        3000));
    skin_ = QImage(QStringLiteral(":/pictures/hover-skin.bmp")).convertToFormat(QImage::Format_RGB32);
  }

  void apply() {
    ASSERT_TRUE(hover_.apply(button_, 15));
    settle();
  }

  void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
  void moveOverButton(QPoint at = {30, 11}, Qt::MouseButtons held = Qt::NoButton) {
    send(button_, QEvent::MouseMove, at, Qt::NoButton, held);
  }
  // The group box's own background, clear of its controls.
  void moveOverBox() { send(box_, QEvent::MouseMove, {130, 80}, Qt::NoButton, Qt::NoButton); }
  // Through the window system, as a real mouse would.
  void cursorTo(QWidget* widget, QPoint at) { QCursor::setPos(widget->mapToGlobal(at)); }
  void press(QPoint at = {30, 11}) { send(button_, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
  void release(QPoint at = {30, 11}) { send(button_, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

  int drawn() const { return hover_.lastDrawnState(button_); }

  // Lets the events and repaints of a step through, gives a late repaint time to show the
  // state the step should leave, and checks that state and its frame on the screen.
  void expectDrawn(HoverState state) {
    settle();
    processEventsUntil([&] { return drawn() == static_cast<int>(state); }, 3000);
    EXPECT_EQ(drawn(), static_cast<int>(state));
    expectFrame(state);
  }

  // The button as it is on the screen, with `margin` pixels of its surroundings.
  QImage shown(int margin = 0) const {
    const QPoint at = button_->mapTo(window_.get(), QPoint(0, 0));
    return window_->screen()
        ->grabWindow(window_->winId(), at.x() - margin, at.y() - margin, button_->width() + 2 * margin,
                     button_->height() + 2 * margin)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  // Every pixel of the frame around the caption is the skin's, from the state's frame.
  void expectFrame(HoverState state) {
    const QImage image = shown();
    ASSERT_EQ(image.size(), QSize(60, 22));
    const HoverDrawPlan plan = framePlan(state);
    int wrong = 0;
    for (int y = 0; y < 22; ++y) {
      for (int x = 0; x < 60; ++x) {
        const bool aroundCaption = x <= 1 || x >= 58 || y <= 2 || y >= 19;
        if (aroundCaption && image.pixel(x, y) != framePixel(skin_, plan, x, y)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << kStateNames[static_cast<int>(state)];
  }

  struct Caption {
    QRect box;  // where the caption's ink is
    QRgb darkest = qRgb(255, 255, 255);
    bool found() const { return box.isValid(); }
  };
  // The pixels that differ from the state's frame are the caption's.
  Caption caption(HoverState state) const {
    const QImage image = shown();
    const HoverDrawPlan plan = framePlan(state);
    Caption caption;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (pixel == framePixel(skin_, plan, x, y)) continue;
        caption.box |= QRect(x, y, 1, 1);
        if (qGray(pixel) < qGray(caption.darkest)) caption.darkest = pixel;
      }
    }
    return caption;
  }

  std::unique_ptr<QWidget> window_;
  QGroupBox* box_ = nullptr;
  QPushButton* neighbour_ = nullptr;  // 按钮4, unattached
  QPushButton* button_ = nullptr;
  QImage skin_;
  QtHoverButtons hover_;
};

struct Step {
  const char* name;
  std::function<void()> act;
  HoverState drawn;
};

TEST_F(QtHoverButtonsTest, FollowsTheMouseThePressAndTheFocus) {
  neighbour_->setFocus();
  apply();
  // Sent events do not move the focus as a real click does: releases with and without the
  // focus both happen here.
  const Step steps[] = {
      {"attached", [] {}, HoverState::Normal},
      {"onto the button", [&] { moveOverButton(); }, HoverState::Hot},
      {"on within it",
       [&] {
         moveOverButton({40, 12});
       },
       HoverState::Hot},
      {"over the group box", [&] { moveOverBox(); }, HoverState::Normal},
      {"pressed", [&] { press(); }, HoverState::Pressed},
      {"released over it, no focus", [&] { release(); }, HoverState::Normal},
      {"focus comes", [&] { button_->setFocus(); }, HoverState::Focused},
      {"onto the button with the focus", [&] { moveOverButton(); }, HoverState::Hot},
      {"over the group box with the focus", [&] { moveOverBox(); }, HoverState::Focused},
      {"pressed with the focus", [&] { press(); }, HoverState::Pressed},
      {"released over it with the focus", [&] { release(); }, HoverState::Hot},
      {"pressed again", [&] { press(); }, HoverState::Pressed},
      {"dragged off while held",
       [&] {
         moveOverButton({80, 11}, Qt::LeftButton);
       },
       HoverState::Focused},
      {"let go off the button",
       [&] {
         release({80, 11});
       },
       HoverState::Focused},
      {"focus goes to the neighbour", [&] { neighbour_->setFocus(); }, HoverState::Normal},
      {"disabled", [&] { button_->setEnabled(false); }, HoverState::Disabled},
      {"repainted while disabled", [&] { button_->repaint(); }, HoverState::Disabled},
      {"enabled", [&] { button_->setEnabled(true); }, HoverState::Normal},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    expectDrawn(step.drawn);
  }
}

TEST_F(QtHoverButtonsTest, FollowsTheRealMouse) {
  // The cursor moves as the window system reports it: Qt finds the widget under it, and
  // the button and the group box see moves only because the hook asked for them.
  neighbour_->setFocus();
  apply();
  const Step steps[] = {
      {"over the group box",
       [&] {
         cursorTo(box_, {130, 80});
       },
       HoverState::Normal},
      {"onto the button",
       [&] {
         cursorTo(button_, {20, 10});
       },
       HoverState::Hot},
      {"on within it",
       [&] {
         cursorTo(button_, {25, 12});
       },
       HoverState::Hot},
      // Every way off the button clears the highlight, not only a move over the group box.
      {"straight onto the neighbour",
       [&] {
         cursorTo(neighbour_, {30, 11});
       },
       HoverState::Normal},
      {"straight back",
       [&] {
         cursorTo(button_, {20, 10});
       },
       HoverState::Hot},
      {"over the group box again",
       [&] {
         cursorTo(box_, {130, 80});
       },
       HoverState::Normal},
      {"back onto the button",
       [&] {
         cursorTo(button_, {30, 11});
       },
       HoverState::Hot},
      {"onto the page behind the group box",
       [&] {
         cursorTo(window_.get(), {5, 60});
       },
       HoverState::Normal},
      {"back again",
       [&] {
         cursorTo(button_, {30, 11});
       },
       HoverState::Hot},
      {"over the group box once more",
       [&] {
         cursorTo(box_, {130, 80});
       },
       HoverState::Normal},
      {"focus comes", [&] { button_->setFocus(); }, HoverState::Focused},
      {"onto the button with the focus",
       [&] {
         cursorTo(button_, {30, 11});
       },
       HoverState::Hot},
      {"onto the neighbour with the focus",
       [&] {
         cursorTo(neighbour_, {30, 11});
       },
       HoverState::Focused},
      {"back onto the button with the focus",
       [&] {
         cursorTo(button_, {30, 11});
       },
       HoverState::Hot},
      // Last: on an X server without a window manager the window loses the focus with the
      // pointer, and a window made active again repaints every button at rest.
      {"out of the window",
       [&] {
         cursorTo(window_.get(), {-30, 60});
       },
       HoverState::Focused},
      // A disabled button takes no mouse input: it stays pale under the pointer and after it.
      {"disabled", [&] { button_->setEnabled(false); }, HoverState::Disabled},
      {"onto it while disabled",
       [&] {
         cursorTo(button_, {30, 11});
       },
       HoverState::Disabled},
      {"off it while disabled",
       [&] {
         cursorTo(neighbour_, {30, 11});
       },
       HoverState::Disabled},
      {"enabled", [&] { button_->setEnabled(true); }, HoverState::Normal},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    expectDrawn(step.drawn);
  }
}

TEST_F(QtHoverButtonsTest, CaptionIsCentredInItsColourAndSinksWhenPressed) {
  neighbour_->setFocus();
  apply();
  expectDrawn(HoverState::Normal);
  const Caption normal = caption(HoverState::Normal);
  ASSERT_TRUE(normal.found());
  // The rectangle runs from 3 to 56: the caption's ink sits in the middle of it.
  EXPECT_LE(std::abs((normal.box.left() + normal.box.right()) - (3 + 56)), 2);
  EXPECT_GE(normal.box.top(), 5);
  EXPECT_LE(normal.box.bottom(), 16);
  EXPECT_LE(colourDistance(normal.darkest, qRgb(15, 0, 0)), 12);

  press();
  expectDrawn(HoverState::Pressed);
  const Caption pressed = caption(HoverState::Pressed);
  EXPECT_EQ(pressed.box, normal.box.translated(1, 1));
  EXPECT_LE(colourDistance(pressed.darkest, qRgb(15, 0, 0)), 12);
  release();

  button_->setEnabled(false);
  expectDrawn(HoverState::Disabled);
  const Caption disabled = caption(HoverState::Disabled);
  EXPECT_EQ(disabled.box, normal.box);
  EXPECT_LE(colourDistance(disabled.darkest, qRgb(128, 128, 128)), 12);
}

TEST_F(QtHoverButtonsTest, DisabledButtonIsPaleFromTheStart) {
  button_->setEnabled(false);
  apply();
  expectDrawn(HoverState::Disabled);
}

// A button that goes while it has the focus and the pointer sends a focus-out and a leave
// from its destructor, when it is only a QWidget any more: under the undefined-behaviour
// sanitizer, any look at it as a button fails the test.
TEST_F(QtHoverButtonsTest, DestroyingTheGroupBoxEmptiesTheSlots) {
  apply();
  button_->setFocus();
  cursorTo(button_, {30, 11});
  settle();
  moveOverBox();  // a leave is on its way to the button
  delete box_;
  box_ = nullptr;
  button_ = neighbour_ = nullptr;
  settle();
  EXPECT_EQ(hover_.logic().attachedCount(), 0);
  EXPECT_FALSE(hover_.logic().skinLoaded());
  for (int number = 1; number <= HoverButtons::kSlotCount; ++number) {
    EXPECT_EQ(hover_.logic().slot(number).control, kNoHoverHandle);
  }

  // A new group box and button start over: the skin is made again.
  box_ = new QGroupBox(window_.get());
  box_->setGeometry(10, 10, 263, 100);
  button_ = new QPushButton(QString::fromUtf8("读取信息"), box_);
  button_->setGeometry(195, 17, 60, 22);
  box_->show();
  apply();
  EXPECT_TRUE(hover_.logic().skinLoaded());
  EXPECT_EQ(hover_.logic().attachedCount(), 1);
  EXPECT_TRUE(processEventsUntil([this] { return drawn() != 0; }, 3000));
  moveOverButton();
  expectDrawn(HoverState::Hot);
}

TEST_F(QtHoverButtonsTest, DestroyingTheButtonAloneEmptiesItsSlot) {
  apply();
  button_->setFocus();
  cursorTo(button_, {30, 11});
  settle();
  delete button_;
  button_ = nullptr;
  settle();
  EXPECT_EQ(hover_.logic().attachedCount(), 0);
  EXPECT_FALSE(hover_.logic().skinLoaded());
  cursorTo(box_, {130, 80});  // the group box is still watched, with nothing to tell
  settle();
}

TEST_F(QtHoverButtonsTest, AButtonThatCannotBeAttachedKeepsItsOwnLook) {
  EXPECT_FALSE(hover_.apply(nullptr, 15));
  QPushButton alone(QString::fromUtf8("读取信息"));
  EXPECT_FALSE(hover_.apply(&alone, 15));

  // Fifty buttons take every slot; the fifty-first is left alone.
  for (int k = 0; k < HoverButtons::kSlotCount; ++k) {
    ASSERT_TRUE(hover_.apply(new QPushButton(box_), 0));
  }
  EXPECT_FALSE(hover_.apply(button_, 15));
  moveOverButton();
  button_->repaint();
  settle();
  EXPECT_EQ(drawn(), 0);
  EXPECT_EQ(hover_.logic().attachedCount(), HoverButtons::kSlotCount);
}

// Run under an X server (QT_QPA_PLATFORM=xcb) it writes the pictures of the five states
// that the README shows; elsewhere it has nothing to do.
TEST_F(QtHoverButtonsTest, WritesScreenshotsUnderX) {
  if (!isX()) GTEST_SKIP() << "needs an X server";
  neighbour_->setFocus();
  apply();
  const Step steps[] = {
      {"normal", [] {}, HoverState::Normal},
      {"hot", [&] { moveOverButton(); }, HoverState::Hot},
      {"pressed", [&] { press(); }, HoverState::Pressed},
      {"focused",
       [&] {
         release();
         moveOverBox();
         button_->setFocus();
       },
       HoverState::Focused},
      {"disabled",
       [&] {
         neighbour_->setFocus();
         button_->setEnabled(false);
       },
       HoverState::Disabled},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    expectDrawn(step.drawn);
    if (HasFailure()) return;  // no wrong picture in the README
    const QImage image = shown(3);
    const QString path =
        QString::fromUtf8(VARDEL_SOURCE_DIR "/docs/hover-") + QString::fromUtf8(step.name) + QStringLiteral(".png");
    EXPECT_TRUE(image.scaled(image.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(path));
  }
}

}  // namespace
}  // namespace vardel
