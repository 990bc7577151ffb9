#pragma once
// Touches of fingers and the mouse alike, and the bubbling event that carries them.

#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/scene/Event.h"

namespace platform::scene {

class DisplayObject;

// Cancelled: the touch was cut short (the application lost the screen); it ends without
// counting as a lift, so nothing is tapped by it.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  double globalX = 0, globalY = 0;
  double previousGlobalX = 0, previousGlobalY = 0;
  // The object the touch began on; it keeps receiving the touch until it ends.
  std::weak_ptr<DisplayObject> target;

  // Position in the space of `space` (null: the stage).
  Point location(const DisplayObject* space) const;
  Point previousLocation(const DisplayObject* space) const;
  // Movement since the previous position, in the space of `space`.
  Point movement(const DisplayObject* space) const;
  bool isTouching(const DisplayObject* object) const;
};

class TouchEvent : public Event {
 public:
  TouchEvent() : Event(events::TOUCH, true) {}

  const std::vector<Touch>& touches() const { return _touches; }
  void setTouches(std::vector<Touch> touches) { _touches = std::move(touches); }

  // The touches whose target is `object` or lies beneath it, optionally only in one phase.
  std::vector<const Touch*> getTouches(const DisplayObject* object) const;
  std::vector<const Touch*> getTouches(const DisplayObject* object, TouchPhase phase) const;
  const Touch* getTouch(const DisplayObject* object) const;
  const Touch* getTouch(const DisplayObject* object, TouchPhase phase) const;

 private:
  std::vector<Touch> _touches;
};

}  // namespace platform::scene
