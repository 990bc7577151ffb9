#include "sudoku/mediator/BaseMediator.h"

#include "platform/core/Log.h"

namespace sudoku::mediator {

namespace {
platform::anim::Juggler* g_juggler = nullptr;
}

void BaseMediator::setJuggler(platform::anim::Juggler* juggler) { g_juggler = juggler; }

platform::anim::Juggler* BaseMediator::juggler() { return g_juggler; }

platform::anim::DelayedCallPtr BaseMediator::afterDelay(double seconds, std::function<void()> call,
                                                        const std::string& logTag) {
  if (g_juggler) return g_juggler->delayCall(seconds, std::move(call));
  platform::log::warn(logTag, "no frame clock; a delayed step runs at once");
  call();
  return nullptr;
}

}  // namespace sudoku::mediator
