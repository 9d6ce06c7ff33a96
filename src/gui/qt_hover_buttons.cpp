#include "gui/qt_hover_buttons.h"

#include <cmath>
#include <vector>

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "gui/application_setup.h"
#include "gui/picture_loader.h"
#include "gui/qt_text.h"

// Resources compiled into a static library are only linked in when something names them.
static void initHoverResources() { Q_INIT_RESOURCE(resources); }

namespace vardel {
namespace {

QString skinPath() { return QStringLiteral(":/pictures/hover-skin.bmp"); }

// The caption is 9 points high at the screen's vertical resolution, rounded to pixels.
int captionPixelSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dotsPerInch = screen ? screen->logicalDotsPerInchY() : 96.0;
  return static_cast<int>(std::lround(9.0 * dotsPerInch / 72.0));
}

// The button's own handling runs after the filter has returned: what it does with these
// events only asks for a repaint, so nothing of it is seen before the module's part is done.
HoverResult passOnLater() { return 0; }

bool isMouseEvent(QEvent::Type type) {
  return type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick;
}

}  // namespace

QtHoverButtons::QtHoverButtons(QObject* parent)
    : QObject(parent),
      buttons_(static_cast<HoverHost&>(*this)),
      leaveEventType_(static_cast<QEvent::Type>(QEvent::registerEventType())) {}

bool QtHoverButtons::apply(QPushButton* button, unsigned colour) {
  if (button == nullptr || button->parentWidget() == nullptr) return false;
  QWidget* window = button->parentWidget();
  const HoverHandle control = handleOf(button);
  const HoverHandle parent = handleOf(window);
  controls_[control].widget = button;
  windows_[parent].widget = window;
  if (!buttons_.ApplyHoverEffect(parent, control, colour)) {
    if (!controls_[control].hooked) forget(button);
    if (!windows_[parent].hooked) forget(window);
    return false;
  }
  // The repaint asked for above comes from the event loop, after the hooks are in place.
  hookControl(control);
  hookWindow(parent);
  return true;
}

int QtHoverButtons::lastDrawnState(const QWidget* button) const {
  const auto handle = handles_.find(button);
  if (handle == handles_.end() || !buttons_.isAttached(handle->second)) return 0;
  const auto control = controls_.find(handle->second);
  return control == controls_.end() ? 0 : control->second.lastDrawn;
}

HoverHandle QtHoverButtons::handleOf(const QObject* object) {
  const auto [it, added] = handles_.try_emplace(object, nextHandle_);
  if (added) ++nextHandle_;
  return it->second;
}

QPushButton* QtHoverButtons::button(HoverHandle control) const {
  const auto it = controls_.find(control);
  // qobject_cast asks the object what it is: a button whose destructor has begun answers
  // QWidget, and is no button any more.
  return it == controls_.end() ? nullptr : qobject_cast<QPushButton*>(it->second.widget.data());
}

void QtHoverButtons::hookControl(HoverHandle control) {
  Control& record = controls_[control];
  if (record.hooked) return;
  record.hooked = true;
  QPushButton* widget = button(control);
  widget->installEventFilter(this);
  // Qt reports moves without a mouse button only to widgets that ask for them.
  widget->setMouseTracking(true);
  // The button's pressed state changes with the mouse and with the space key, and when the
  // mouse is dragged off and back on while held: Qt tells each change by these two signals.
  connect(widget, &QAbstractButton::pressed, this, [this, control] { pressedChanged(control, true); });
  connect(widget, &QAbstractButton::released, this, [this, control] { pressedChanged(control, false); });
  connect(widget, &QObject::destroyed, this, [this, control](QObject* object) {
    buttons_.detach(control);
    forget(object);
  });
}

void QtHoverButtons::hookWindow(HoverHandle window) {
  Window& record = windows_[window];
  if (record.hooked) return;
  record.hooked = true;
  QWidget* widget = record.widget;
  widget->installEventFilter(this);
  widget->setMouseTracking(true);
  connect(widget, &QObject::destroyed, this, [this, window](QObject* object) {
    // The window's children are destroyed after it has said so, and each of them still
    // sends events while it goes: its controls are let go before that.
    std::vector<HoverHandle> controls;
    for (int number = 1; number <= HoverButtons::kSlotCount; ++number) {
      const HoverSlot& slot = buttons_.slot(number);
      if (slot.parent == window && slot.control != kNoHoverHandle) controls.push_back(slot.control);
    }
    buttons_.handleParentEvent(window, HoverParentEvent::Destroy, passOnLater);
    for (HoverHandle control : controls) {
      const auto record = controls_.find(control);
      if (record != controls_.end() && record->second.widget) stopWatching(control, *record->second.widget);
    }
    object->removeEventFilter(this);
    forget(object);
  });
}

void QtHoverButtons::stopWatching(HoverHandle control, QObject& widget) {
  widget.removeEventFilter(this);
  disconnect(&widget, nullptr, this, nullptr);
  buttons_.detach(control);
  forget(&widget);
}

void QtHoverButtons::forget(const QObject* object) {
  const auto it = handles_.find(object);
  if (it == handles_.end()) return;
  controls_.erase(it->second);
  windows_.erase(it->second);
  handles_.erase(it);
}

bool QtHoverButtons::eventFilter(QObject* watched, QEvent* event) {
  const auto handle = handles_.find(watched);
  if (handle != handles_.end()) {
    const HoverHandle h = handle->second;
    if (controls_.count(h) != 0) {
      QPushButton* widget = button(h);
      if (widget == nullptr) {
        // The events a button sends from its destructor (focus out, leave) come while only
        // its QWidget part is left: it is let go and nothing of it is touched any more.
        stopWatching(h, *watched);
        return false;
      }
      if (buttons_.isAttached(h)) return controlEvent(h, *widget, *event);
    }
    if (const auto window = windows_.find(h); window != windows_.end() && window->second.widget) {
      parentEvent(h, *window->second.widget, *event);
    }
  }
  return QObject::eventFilter(watched, event);
}

bool QtHoverButtons::controlEvent(HoverHandle control, QPushButton& widget, QEvent& event) {
  using Kind = HoverControlEvent::Kind;
  const QEvent::Type type = event.type();
  if (isMouseEvent(type)) {
    mousePosition_ = static_cast<QMouseEvent&>(event).globalPosition();
  } else if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::Shortcut) {
    mousePosition_.reset();
  }

  // Qt shows a disabled button its mouse moves and leaves (only the button itself ignores
  // them); a disabled button takes no mouse input, so it stays pale under the pointer.
  const bool takesMouse = widget.isEnabled();
  if (type == leaveEventType_) {
    if (takesMouse) buttons_.handleControlEvent(control, HoverControlEvent{Kind::MouseLeave}, passOnLater);
    return true;  // the button has no use for it
  }
  switch (type) {
    case QEvent::Leave:
      // The pointer left the button itself, for whatever is next to it, behind it or
      // outside the window: the moves over the holding widget alone would miss most ways out.
      if (takesMouse) buttons_.handleControlEvent(control, HoverControlEvent{Kind::MouseLeave}, passOnLater);
      return false;
    case QEvent::MouseMove:
      if (takesMouse) buttons_.handleControlEvent(control, HoverControlEvent{Kind::MouseMove}, passOnLater);
      return false;
    case QEvent::FocusIn:
      buttons_.handleControlEvent(control, HoverControlEvent{Kind::FocusGained}, passOnLater);
      return false;
    case QEvent::FocusOut:
      buttons_.handleControlEvent(control, HoverControlEvent{Kind::FocusLost}, passOnLater);
      return false;
    case QEvent::EnabledChange:
      buttons_.handleControlEvent(control, HoverControlEvent{Kind::Enable, widget.isEnabled()}, passOnLater);
      return false;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
      // Qt's own hover look is covered by the drawn frame anyway, and the repaint it asks
      // for would count as a paint and put the resting frame over the hot one.
      return true;
    case QEvent::Paint: return paintEvent(control, widget, static_cast<QPaintEvent&>(event));
    default: return false;
  }
}

bool QtHoverButtons::paintEvent(HoverHandle control, QPushButton& widget, QPaintEvent& event) {
  // The button's own painting, run from here so that the plan can follow it in the same
  // paint event (QObject::event is public). Filters installed on the button before this
  // one do not see its paint events; nothing else in the program filters them.
  QObject& target = widget;
  Control& record = controls_[control];
  if (record.pending) {
    // The repaint that a draw outside a paint event asked for: the button paints itself and
    // the plan goes over it, as the draw would have done at once.
    const HoverDrawPlan plan = std::move(*record.pending);
    record.pending.reset();
    target.event(&event);
    paintPlan(record, widget, plan);
    return true;
  }
  painting_ = control;
  buttons_.handleControlEvent(control, HoverControlEvent{HoverControlEvent::Kind::Paint},
                              [&target, &event] { return HoverResult{target.event(&event)}; });
  painting_ = kNoHoverHandle;
  return true;
}

void QtHoverButtons::parentEvent(HoverHandle window, QWidget& widget, QEvent& event) {
  if (event.type() != QEvent::MouseMove) return;
  const auto& move = static_cast<QMouseEvent&>(event);
  mousePosition_ = move.globalPosition();
  // A move that a child ignored comes on to the parent: only moves over the parent itself
  // count, not those over one of its controls.
  if (widget.childAt(move.position().toPoint()) != nullptr) return;
  buttons_.handleParentEvent(window, HoverParentEvent::MouseMove, passOnLater);
}

void QtHoverButtons::pressedChanged(HoverHandle control, bool pressed) {
  if (!buttons_.isAttached(control)) return;
  buttons_.handleControlEvent(control, HoverControlEvent{HoverControlEvent::Kind::PressedChange, pressed}, passOnLater);
}

bool QtHoverButtons::hasFocus(HoverHandle control) {
  const QPushButton* widget = button(control);
  return widget != nullptr && widget->hasFocus();
}

bool QtHoverButtons::isEnabled(HoverHandle control) {
  const QPushButton* widget = button(control);
  return widget != nullptr && widget->isEnabled();
}

HoverSize QtHoverButtons::size(HoverHandle control) {
  const QPushButton* widget = button(control);
  return widget == nullptr ? HoverSize{} : HoverSize{widget->width(), widget->height()};
}

Text QtHoverButtons::caption(HoverHandle control) {
  const QPushButton* widget = button(control);
  return widget == nullptr ? Text() : fromQString(widget->text());
}

bool QtHoverButtons::isMouseInside(HoverHandle control) {
  const QPushButton* widget = button(control);
  if (widget == nullptr) return false;
  const QPointF cursor = mousePosition_ ? *mousePosition_ : QPointF(QCursor::pos());
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  // Strictly inside: the edges of the window rectangle do not count.
  return cursor.x() > origin.x() && cursor.x() < origin.x() + widget->width() && cursor.y() > origin.y() &&
         cursor.y() < origin.y() + widget->height();
}

void QtHoverButtons::postMouseLeave(HoverHandle control) {
  // Qt drops the event when the button is deleted before it arrives.
  if (QPushButton* widget = button(control)) {
    QCoreApplication::postEvent(widget, new QEvent(leaveEventType_));
  }
}

void QtHoverButtons::requestRepaint(HoverHandle control) {
  if (QPushButton* widget = button(control)) widget->update();
}

void QtHoverButtons::draw(HoverHandle control, const HoverDrawPlan& plan) {
  QPushButton* widget = button(control);
  if (widget == nullptr) return;
  Control& record = controls_.at(control);
  if (control == painting_) {
    paintPlan(record, *widget, plan);
    return;
  }
  // Every plan covers the whole button, so only the last one before the repaint shows.
  record.pending = plan;
  widget->update();
}

void QtHoverButtons::paintPlan(Control& control, QPushButton& widget, const HoverDrawPlan& plan) {
  QPainter painter(&widget);
  // Copies reach past the right and bottom edges.
  painter.setClipRect(widget.rect());
  for (const BlockCopy& copy : plan.copies) {
    painter.drawImage(QPoint(copy.x, copy.y), skin_, QRect(copy.sourceX, copy.sourceY, copy.width, copy.height));
  }

  QString text = widget.text();
  // The plan's caption is cut to its byte limit; the widget's text is drawn unless it was cut.
  if (fromQString(text).size() > plan.caption.size()) text = toQString(plan.caption);
  painter.setFont(captionFont_);
  painter.setPen(QColor(plan.textColour.red, plan.textColour.green, plan.textColour.blue));
  painter.setBackgroundMode(Qt::TransparentMode);
  // The plan's right and bottom edges lie just outside the rectangle.
  const QRect rect(QPoint(plan.rect.left, plan.rect.top),
                   QSize(plan.rect.right - plan.rect.left, plan.rect.bottom - plan.rect.top));
  painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
  control.lastDrawn = static_cast<int>(plan.state);
}

void QtHoverButtons::loadSkin() {
  if (!QFile::exists(skinPath())) initHoverResources();
  // Only the five frames are used; the columns right of them are filler.
  skin_ = loadPictureAs(skinPath(), "BMP")
              .copy(0, 0, kHoverSkinWidth, kHoverFrameSize)
              .convertToFormat(QImage::Format_RGB32);
  captionFont_ = QFont(QString::fromUtf8(kProgramFontFamily));
  captionFont_.setPixelSize(captionPixelSize());
  captionFont_.setWeight(QFont::Normal);
  captionFont_.setItalic(false);
  captionFont_.setUnderline(false);
  captionFont_.setStrikeOut(false);
}

void QtHoverButtons::releaseSkin() {
  skin_ = QImage();
  captionFont_ = QFont();
}

}  // namespace vardel
