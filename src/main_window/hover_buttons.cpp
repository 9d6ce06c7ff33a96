/*
 * Gives registered controls a skinned hover look. ApplyHoverEffect puts each control, its colour
 * and its parent window into a slot and starts watching that parent, loading the host's skin on
 * first use. handleControlEvent and handleParentEvent wrap the normal handling (passOn), drawing
 * Normal, Hot, Pressed, Focused or Disabled looks through the host before or after it. A button
 * learns that the mouse has left only through a message posted when its parent sees a move,
 * tracked in lastMouseWindow_. Slots are emptied on detach or parent destroy, and the skin is
 * released once no slot is in use.
 */
#include "main_window/hover_buttons.h"

#include <algorithm>

namespace vardel {

HoverButtons::HoverButtons(HoverHost& host) : host_(host) {}

// The skin is loaded before attaching; a disabled control is drawn Disabled right after the
// repaint request.
bool HoverButtons::ApplyHoverEffect(HoverHandle window, HoverHandle control, std::uint32_t colour) {
  if (!skinLoaded_) {
    host_.loadSkin();
    skinLoaded_ = true;
  }
  if (!attach(window, control, colour)) return false;
  host_.requestRepaint(control);
  if (!host_.isEnabled(control)) DrawHoverState(control, HoverState::Disabled);
  return true;
}

bool HoverButtons::attach(HoverHandle window, HoverHandle control, std::uint32_t colour) {
  if (control == kNoHoverHandle) return false;
  // An attached control reuses its slot with the new colour and parent, so count_ counts it once;
  // otherwise the first empty slot is taken, and a full table returns false.
  HoverSlot* slot = findSlot(control);
  if (slot == nullptr) {
    slot = findSlot(kNoHoverHandle);
    if (slot == nullptr) return false;
    ++count_;
  }
  *slot = HoverSlot{control, colour, window};
  // The parent is listed once and stays watched after its controls detach, until it is destroyed.
  if (!isWatched(window)) watchedWindows_.push_back(window);
  return true;
}

void HoverButtons::detach(HoverHandle control) {
  if (control == kNoHoverHandle) return;
  if (HoverSlot* slot = findSlot(control)) {
    emptySlot(*slot);
    releaseSkinWhenUnused();
  }
}

void HoverButtons::DrawHoverState(HoverHandle control, HoverState state) {
  if (control == kNoHoverHandle) return;
  // An unattached control draws nothing; the slot supplies the colour given at attach time.
  const HoverSlot* slot = findSlot(control);
  if (slot == nullptr) return;
  const HoverSize size = host_.size(control);
  host_.draw(control, makeHoverDrawPlan(size.width, size.height, state, rgbFromColourValue(slot->colour),
                                        host_.caption(control)));
}

HoverResult HoverButtons::handleControlEvent(HoverHandle control, HoverControlEvent event, const HoverPassOn& passOn) {
  using Kind = HoverControlEvent::Kind;
  if (!isAttached(control)) return passOn();

  switch (event.kind) {
    case Kind::MouseLeave:
      // hotDrawn_ and pressedDrawn_ are single flags shared by all controls; resetting this one
      // lets the next entry draw Hot again.
      hotDrawn_ = false;
      drawAtRest(control);
      break;
    case Kind::MouseMove:
      // Moving onto another control first returns the previous one to its resting look.
      if (control != lastHovered_) {
        hotDrawn_ = false;
        drawAtRest(lastHovered_);
        lastHovered_ = control;
      }
      // Hot is drawn once per entry, not on every move.
      if (!hotDrawn_) {
        DrawHoverState(control, HoverState::Hot);
        hotDrawn_ = true;
      }
      lastMouseWindow_ = control;
      break;
    default: break;
  }

  // The cases below run after passOn, so their drawing follows that of the passed-on handling.
  const HoverResult result = passOn();
  // The previous handling may have destroyed the window and with it this control's slot.
  if (!isAttached(control)) return result;

  switch (event.kind) {
    case Kind::FocusGained: focused_ = control; break;
    case Kind::FocusLost:
      if (focused_ == control) focused_ = kNoHoverHandle;
      DrawHoverState(control, HoverState::Normal);
      break;
    case Kind::Enable: DrawHoverState(control, event.on ? HoverState::Normal : HoverState::Disabled); break;
    case Kind::Paint:
      drawAtRest(control);
      if (!host_.isEnabled(control)) DrawHoverState(control, HoverState::Disabled);
      break;
    case Kind::PressedChange:
      if (event.on) {
        if (!pressedDrawn_) {
          pressedDrawn_ = true;
          DrawHoverState(control, HoverState::Pressed);
        }
      } else {
        const bool inside = host_.isMouseInside(control);
        if (inside || pressedDrawn_) {
          // On release, an unfocused control is drawn Normal, a focused one with the mouse inside
          // Hot, and a focused one outside Focused; a release outside with no pressed look drawn
          // draws nothing.
          const HoverState state = focused_ != control ? HoverState::Normal
                                   : inside            ? HoverState::Hot
                                                       : HoverState::Focused;
          DrawHoverState(control, state);
        }
        pressedDrawn_ = false;
      }
      break;
    default: break;
  }
  return result;
}

HoverResult HoverButtons::handleParentEvent(HoverHandle window, HoverParentEvent event, const HoverPassOn& passOn) {
  if (!isWatched(window)) return passOn();

  switch (event) {
    case HoverParentEvent::Destroy:
      for (HoverSlot& slot : slots_) {
        // Every child slot of the dying window is emptied before the window leaves the watch list.
        if (slot.parent == window && slot.control != kNoHoverHandle) emptySlot(slot);
      }
      std::erase(watchedWindows_, window);
      if (lastMouseWindow_ == window) lastMouseWindow_ = kNoHoverHandle;
      releaseSkinWhenUnused();
      break;
    case HoverParentEvent::MouseMove:
      // Mouse leaves reach the buttons only this way: the first move over the window
      // after one over a button tells that button the mouse has gone.
      if (lastMouseWindow_ != window && isAttached(lastMouseWindow_)) {
        host_.postMouseLeave(lastMouseWindow_);
      }
      lastMouseWindow_ = window;
      break;
    case HoverParentEvent::Other: break;
  }
  return passOn();
}

bool HoverButtons::isAttached(HoverHandle control) const {
  return control != kNoHoverHandle && findSlot(control) != nullptr;
}

bool HoverButtons::isWatched(HoverHandle window) const {
  return std::find(watchedWindows_.begin(), watchedWindows_.end(), window) != watchedWindows_.end();
}

HoverSlot* HoverButtons::findSlot(HoverHandle control) {
  auto it =
      std::find_if(slots_.begin(), slots_.end(), [control](const HoverSlot& slot) { return slot.control == control; });
  return it == slots_.end() ? nullptr : &*it;
}

const HoverSlot* HoverButtons::findSlot(HoverHandle control) const {
  // The non-const lookup changes nothing, so the cast only reuses it.
  return const_cast<HoverButtons*>(this)->findSlot(control);
}

void HoverButtons::emptySlot(HoverSlot& slot) {
  // A handle may be given to a new control once this one is gone: forget it everywhere.
  const HoverHandle control = slot.control;
  if (focused_ == control) focused_ = kNoHoverHandle;
  if (lastHovered_ == control) lastHovered_ = kNoHoverHandle;
  if (lastMouseWindow_ == control) lastMouseWindow_ = kNoHoverHandle;
  slot = HoverSlot{};
  // Callers pass only occupied slots, so count_ stays equal to the number of slots in use.
  --count_;
}

void HoverButtons::releaseSkinWhenUnused() {
  if (count_ == 0 && skinLoaded_) {
    host_.releaseSkin();
    // Resetting the flag makes the next ApplyHoverEffect load the skin again.
    skinLoaded_ = false;
  }
}

void HoverButtons::drawAtRest(HoverHandle control) {
  // A control that has lost its slot may be gone: ask the host nothing about it.
  if (!isAttached(control)) return;
  DrawHoverState(control, host_.hasFocus(control) ? HoverState::Focused : HoverState::Normal);
}

}  // namespace vardel
