/*
 * Hands a mediator's delayed step to the juggler, or runs it immediately without one.
 */
#include "sudoku/mediator/BaseMediator.h"

#include "platform/core/Log.h"

namespace sudoku::mediator {

platform::anim::DelayedCallPtr BaseMediator::afterDelay(double seconds, std::function<void()> call,
                                                        const std::string& logTag) {
  if (_juggler) return _juggler->delayCall(seconds, std::move(call));
  platform::log::warn(logTag, "no frame clock; a delayed step runs at once");
  // Finishes before the caller gets its null, so the step cannot rely on the returned handle.
  call();
  return nullptr;
}

}  // namespace sudoku::mediator
