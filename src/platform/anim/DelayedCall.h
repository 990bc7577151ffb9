#pragma once

#include <functional>
#include <memory>

#include "platform/anim/Animatable.h"

namespace platform::anim {

// Runs a function once after a time on the frame clock (or `repeatCount` times, 0 = forever).
class DelayedCall : public Animatable {
 public:
  DelayedCall(double delay, std::function<void()> call, int repeatCount = 1);

  void advanceTime(double seconds) override;
  bool isComplete() const override { return _done; }
  // The time until it is due, even when what it calls is seen by nobody.
  double nextTurnSeconds() const override;
  void cancel() { _done = true; }
  double remaining() const { return _delay - _elapsed; }

 private:
  double _delay;
  double _elapsed = 0;
  std::function<void()> _call;
  int _repeatCount;
  bool _done = false;
};

using DelayedCallPtr = std::shared_ptr<DelayedCall>;

}  // namespace platform::anim
