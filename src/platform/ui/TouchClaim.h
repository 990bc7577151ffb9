#pragma once
// A control that takes over a touch (a scroll container once a drag becomes a scroll) tells
// the objects under it, so a pressed button lets go instead of triggering when the touch ends.

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Event.h"
#include "platform/scene/Touch.h"

namespace platform::ui {

namespace events {
inline constexpr const char* TOUCH_CLAIMED = "touchClaimed";
}  // namespace events

class TouchClaimEvent : public scene::Event {
 public:
  TouchClaimEvent(int touchId, const scene::DisplayObject* claimer)
      : Event(events::TOUCH_CLAIMED, true), _touchId(touchId), _claimer(claimer) {}

  int touchId() const { return _touchId; }
  const scene::DisplayObject* claimer() const { return _claimer; }

 private:
  int _touchId;
  const scene::DisplayObject* _claimer;
};

// Bubbles a claim of `touch` from the object the touch began on up to the stage.
void claimTouch(const scene::Touch& touch, const scene::DisplayObject* claimer);

}  // namespace platform::ui
