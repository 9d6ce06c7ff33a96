#pragma once
// The Qt side of the hover-effect buttons: the events of each attached QPushButton and of the
// widget holding it go into HoverButtons, and the plans it hands back are painted over the
// button after the button has painted itself.
#include <map>
#include <optional>

#include <QEvent>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include "main_window/hover_buttons.h"

class QPaintEvent;
class QPushButton;
class QWidget;

namespace vardel {

class QtHoverButtons : public QObject, private HoverHost {
  Q_OBJECT

 public:
  explicit QtHoverButtons(QObject* parent = nullptr);

  // Gives the button the drawn look with its caption in colour (0x00BBGGRR). The widget
  // holding the button is watched for mouse moves over itself and for its destruction.
  // False for a null button, a button without a parent widget, or when every slot is taken:
  // the button then keeps its own look.
  bool apply(QPushButton* button, unsigned colour);

  // The HoverState number (1 to 5) last painted onto the button, 0 when nothing has been
  // painted onto it since it was attached, or when it is not attached.
  int lastDrawnState(const QWidget* button) const;

  const HoverButtons& logic() const { return buttons_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Control {
    // Held as a QWidget and looked at as a button only through qobject_cast (button()):
    // while the button is being destroyed its events still come, and it is no QPushButton
    // any more.
    QPointer<QWidget> widget;
    // Drawn outside a paint event: Qt paints only inside one, so the plan waits for the next.
    std::optional<HoverDrawPlan> pending;
    int lastDrawn = 0;
    bool hooked = false;
  };
  struct Window {
    QPointer<QWidget> widget;
    bool hooked = false;
  };

  // HoverHost
  bool hasFocus(HoverHandle control) override;
  bool isEnabled(HoverHandle control) override;
  HoverSize size(HoverHandle control) override;
  Text caption(HoverHandle control) override;
  bool isMouseInside(HoverHandle control) override;
  void postMouseLeave(HoverHandle control) override;
  void requestRepaint(HoverHandle control) override;
  void draw(HoverHandle control, const HoverDrawPlan& plan) override;
  void loadSkin() override;
  void releaseSkin() override;

  HoverHandle handleOf(const QObject* object);
  QPushButton* button(HoverHandle control) const;
  void hookControl(HoverHandle control);
  void hookWindow(HoverHandle window);
  void forget(const QObject* object);
  // Takes the filter and the connections off a control and empties its slot.
  void stopWatching(HoverHandle control, QObject& widget);
  bool controlEvent(HoverHandle control, QPushButton& widget, QEvent& event);
  bool paintEvent(HoverHandle control, QPushButton& widget, QPaintEvent& event);
  void parentEvent(HoverHandle window, QWidget& widget, QEvent& event);
  void pressedChanged(HoverHandle control, bool pressed);
  void paintPlan(Control& control, QPushButton& widget, const HoverDrawPlan& plan);

  HoverButtons buttons_;
  std::map<const QObject*, HoverHandle> handles_;
  std::map<HoverHandle, Control> controls_;
  std::map<HoverHandle, Window> windows_;
  HoverHandle nextHandle_ = 1;
  // The button whose paint event is being handled: draws for it are painted at once.
  HoverHandle painting_ = kNoHoverHandle;
  // Where the last mouse event seen put the cursor; none after a key event, when the
  // cursor is asked for instead.
  std::optional<QPointF> mousePosition_;
  const QEvent::Type leaveEventType_;
  QImage skin_;
  QFont captionFont_;
};

}  // namespace vardel
