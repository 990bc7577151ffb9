#include "platform/anim/DelayedCall.h"

namespace platform::anim {

DelayedCall::DelayedCall(double delay, std::function<void()> call, int repeatCount)
    : _delay(delay), _call(std::move(call)), _repeatCount(repeatCount) {}

double DelayedCall::nextTurnSeconds() const {
  if (_done) return kNoTurnNeeded;
  return _delay > _elapsed ? _delay - _elapsed : 0;
}

void DelayedCall::advanceTime(double seconds) {
  if (_done) return;
  _elapsed += seconds;
  // Repeating calls may fire more than once in a long step, as the clock passed them.
  while (!_done && _elapsed >= _delay) {
    _elapsed -= _delay;
    if (_repeatCount == 1) _done = true;
    if (_repeatCount > 1) --_repeatCount;
    auto call = _call;
    if (call) call();
    if (_delay <= 0) break;
  }
}

}  // namespace platform::anim
