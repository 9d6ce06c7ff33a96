#pragma once
// Push buttons with a drawn look of their own: a skinned frame that lights up under the
// mouse, sinks while pressed, marks the focus and pales when disabled. The module sees
// the events of each attached button and of the window holding it; the host feeds them
// in, answers questions about its controls and paints the plans it is handed.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "main_window/hover_draw_plan.h"
#include "text/text.h"

namespace vardel {

// Controls and windows as the host names them; kNoHoverHandle is "none".
using HoverHandle = std::uintptr_t;
inline constexpr HoverHandle kNoHoverHandle = 0;

// Whatever the host's own event handling answers, handed back unchanged.
using HoverResult = std::intptr_t;
// The host's previous handling of the event being handled.
using HoverPassOn = std::function<HoverResult()>;

struct HoverSize {
  int width = 0;
  int height = 0;
};

class HoverHost {
 public:
  virtual ~HoverHost() = default;

  virtual bool hasFocus(HoverHandle control) = 0;
  virtual bool isEnabled(HoverHandle control) = 0;
  // The control's whole window rectangle.
  virtual HoverSize size(HoverHandle control) = 0;
  // GBK.
  virtual Text caption(HoverHandle control) = 0;
  // Strictly inside the control's window rectangle: the edges do not count.
  virtual bool isMouseInside(HoverHandle control) = 0;
  // Deliver a mouse leave to the control later, after the events already waiting.
  virtual void postMouseLeave(HoverHandle control) = 0;
  virtual void requestRepaint(HoverHandle control) = 0;
  // Paint the plan now, over what the control has painted.
  virtual void draw(HoverHandle control, const HoverDrawPlan& plan) = 0;
  // The skin picture and the caption font: made before the first button is drawn, let go
  // when no button is attached any more.
  virtual void loadSkin() = 0;
  virtual void releaseSkin() = 0;
};

struct HoverControlEvent {
  enum class Kind { MouseLeave, MouseMove, FocusGained, FocusLost, Enable, Paint, PressedChange, Other };
  Kind kind = Kind::Other;
  bool on = false;  // Enable: enabled; PressedChange: pressed
};

enum class HoverParentEvent { Destroy, MouseMove, Other };

struct HoverSlot {
  HoverHandle control = kNoHoverHandle;  // kNoHoverHandle: the slot is empty
  std::uint32_t colour = 0;              // caption colour, 0x00BBGGRR
  HoverHandle parent = kNoHoverHandle;
};

class HoverButtons {
 public:
  static constexpr int kSlotCount = 50;

  explicit HoverButtons(HoverHost& host);

  // Makes the skin if needed, attaches the control and asks it to repaint; a disabled
  // control is drawn Disabled at once. window holds the control: its mouse moves and its
  // destruction are watched. False when no slot was free: the control keeps its own look.
  bool ApplyHoverEffect(HoverHandle window, HoverHandle control, std::uint32_t colour);
  // Takes the lowest empty slot. A control attached already keeps its slot and takes the
  // new colour and window.
  bool attach(HoverHandle window, HoverHandle control, std::uint32_t colour);
  // For a control destroyed before its window: empties its slot as the window's
  // destruction would. Nothing happens for a control without a slot.
  void detach(HoverHandle control);

  // Nothing happens for a control without a slot.
  void DrawHoverState(HoverHandle control, HoverState state);

  // Every event of an attached control comes through here; passOn is run exactly once and
  // its result returned. Events of a control without a slot are only passed on.
  HoverResult handleControlEvent(HoverHandle control, HoverControlEvent event, const HoverPassOn& passOn);
  // Every event of a watched window comes through here, likewise; MouseMove means the
  // mouse moved over the window itself, not over one of its controls.
  HoverResult handleParentEvent(HoverHandle window, HoverParentEvent event, const HoverPassOn& passOn);

  bool isAttached(HoverHandle control) const;
  bool isWatched(HoverHandle window) const;
  int attachedCount() const { return count_; }
  bool skinLoaded() const { return skinLoaded_; }
  // number 1 to kSlotCount
  const HoverSlot& slot(int number) const { return slots_.at(number - 1); }

 private:
  HoverSlot* findSlot(HoverHandle control);
  const HoverSlot* findSlot(HoverHandle control) const;
  void emptySlot(HoverSlot& slot);
  void releaseSkinWhenUnused();
  // Focused when the control has the focus, else Normal.
  void drawAtRest(HoverHandle control);

  HoverHost& host_;
  std::array<HoverSlot, kSlotCount> slots_{};
  int count_ = 0;
  std::vector<HoverHandle> watchedWindows_;
  bool skinLoaded_ = false;
  HoverHandle focused_ = kNoHoverHandle;
  HoverHandle lastHovered_ = kNoHoverHandle;
  HoverHandle lastMouseWindow_ = kNoHoverHandle;
  bool hotDrawn_ = false;
  bool pressedDrawn_ = false;
};

}  // namespace vardel
