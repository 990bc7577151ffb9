/*
 * Answers where a touch is and which objects it belongs to. Touches store stage coordinates and
 * convert them only when asked, so one touch can be read in the space of several objects. The
 * TouchEvent queries all rest on isTouching(), which climbs from the touch's target through its
 * parents.
 */
#include "platform/scene/Touch.h"

#include "platform/scene/DisplayObject.h"
#include "platform/scene/DisplayObjectContainer.h"

namespace platform::scene {
namespace {
Point toSpace(const DisplayObject* space, Point global) { return space ? space->globalToLocal(global) : global; }
}  // namespace

Point Touch::location(const DisplayObject* space) const { return toSpace(space, {globalX, globalY}); }

Point Touch::previousLocation(const DisplayObject* space) const {
  return toSpace(space, {previousGlobalX, previousGlobalY});
}

// Both points are converted before subtracting, so the result is in the object's own units: in a
// space scaled by 2, a move of 10 on the stage is 5.
Point Touch::movement(const DisplayObject* space) const {
  const Point now = location(space), before = previousLocation(space);
  return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
  // The lock keeps the target alive during the climb. If the target is gone, or `object` is null,
  // the answer is false.
  auto t = target.lock();
  for (const DisplayObject* node = t.get(); node; node = node->parent()) {
    if (node == object) return true;
  }
  return false;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* object) const {
  // The pointers lead into the event's own list, so they last only until setTouches() or the end
  // of the event.
  std::vector<const Touch*> out;
  for (const auto& t : _touches) {
    if (t.isTouching(object)) out.push_back(&t);
  }
  return out;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* object, TouchPhase phase) const {
  std::vector<const Touch*> out;
  for (const auto& t : _touches) {
    if (t.phase == phase && t.isTouching(object)) out.push_back(&t);
  }
  return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* object) const {
  for (const auto& t : _touches) {
    if (t.isTouching(object)) return &t;
  }
  return nullptr;
}

const Touch* TouchEvent::getTouch(const DisplayObject* object, TouchPhase phase) const {
  for (const auto& t : _touches) {
    if (t.phase == phase && t.isTouching(object)) return &t;
  }
  return nullptr;
}

}  // namespace platform::scene
