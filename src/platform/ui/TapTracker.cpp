/*
 * Turns the owner's touch events into a pressed state and taps. A touch is adopted when it begins
 * and followed by its id; moves only update the pressed state, and where it ends decides whether
 * it was a tap. Lifting, cancelling, a claim, disabling and leaving the stage all go through
 * release, which frees the tracker for the next touch.
 */
#include "platform/ui/TapTracker.h"

#include "platform/ui/TouchClaim.h"

namespace platform::ui {

using scene::TouchPhase;

TapTracker::TapTracker(scene::DisplayObject& owner) : _owner(owner) {
  _owner.addEventListener(scene::events::TOUCH,
                          [this](scene::Event& e) { handleTouch(static_cast<const scene::TouchEvent&>(e)); });
  _owner.addEventListener(events::TOUCH_CLAIMED,
                          [this](scene::Event& e) { handleClaim(static_cast<const TouchClaimEvent&>(e).touchId()); });
  _owner.addEventListener(scene::events::REMOVED_FROM_STAGE, [this](scene::Event&) { release(); });
}

void TapTracker::setEnabled(bool enabled) {
  _enabled = enabled;
  if (!enabled) release();
}

void TapTracker::release() {
  _touchId.reset();
  setPressed(false);
}

void TapTracker::handleTouch(const scene::TouchEvent& event) {
  if (!_enabled) return;
  if (!_touchId) {
    const scene::Touch* began = event.getTouch(&_owner, TouchPhase::Began);
    // A refused touch is not adopted, so its later moves and its end have no effect here.
    if (!began || (_accepts && !_accepts(*began))) return;
    _touchId = began->id;
    setPressed(true);
    return;
  }
  for (const auto& touch : event.touches()) {
    if (touch.id != *_touchId || !touch.isTouching(&_owner)) continue;
    if (touch.phase == TouchPhase::Moved) {
      setPressed(isOver(touch));
    } else if (touch.phase == TouchPhase::Ended) {
      const bool tapped = isOver(touch);
      // Released before the callback, so the tap handler sees the control at rest. The position
      // was tested beforehand and no member is used after the call.
      release();
      // Copied: the tap may replace the control and with it this tracker.
      const auto tap = _onTap;
      if (tapped && tap) tap();
    } else if (touch.phase == TouchPhase::Cancelled) {
      release();
    }
    return;
  }
}

void TapTracker::handleClaim(int touchId) {
  if (_touchId && *_touchId == touchId) release();
}

bool TapTracker::isOver(const scene::Touch& touch) const {
  const Rect area = _area ? _area() : _owner.getBounds(&_owner);
  return area.contains(touch.location(&_owner));
}

void TapTracker::setPressed(bool pressed) {
  // Moves that stay on one side of the edge do not repeat the callback.
  if (_pressed == pressed) return;
  _pressed = pressed;
  if (_onPressedChange) _onPressedChange(pressed);
}

}  // namespace platform::ui
