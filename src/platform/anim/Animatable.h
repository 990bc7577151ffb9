#pragma once

#include <limits>

namespace platform::anim {

// A wait that ends only when something else changes.
inline constexpr double kNoTurnNeeded = std::numeric_limits<double>::infinity();

// Anything the juggler advances with the frame clock.
class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual void advanceTime(double seconds) = 0;
  // True once the object has nothing left to do; the juggler then drops it.
  virtual bool isComplete() const = 0;
  // Seconds of frame time within which the object needs its next advance: 0 while it changes
  // what is seen every frame, the time until its next due moment while nothing of it can be
  // seen (a delayed call, the end of a hidden tween), kNoTurnNeeded while it waits for nothing.
  // The loop sleeps that long when nothing else asks for a turn, and then advances it by the
  // whole time at once; an object that cannot tell says 0.
  virtual double nextTurnSeconds() const { return 0; }
};

}  // namespace platform::anim
