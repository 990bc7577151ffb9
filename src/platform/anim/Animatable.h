#pragma once

namespace platform::anim {

// Anything the juggler advances with the frame clock.
class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual void advanceTime(double seconds) = 0;
  // True once the object has nothing left to do; the juggler then drops it.
  virtual bool isComplete() const = 0;
};

}  // namespace platform::anim
