#pragma once
// The common base of the screens' mediators: the central dispatcher, a registry of the
// listeners it puts on its screen's controls, and delayed steps on the frame clock.

#include <functional>
#include <string>

#include "platform/anim/Juggler.h"
#include "platform/context/Component.h"
#include "platform/context/Context.h"
#include "platform/context/EventMap.h"

namespace sudoku::mediator {

class BaseMediator : public platform::context::Component {
 public:
  void wire(platform::context::Wiring& wiring) override { dispatcher = &wiring.dispatcher(); }

  // The frame clock's juggler of the running program, handed over once at start-up.
  static void setJuggler(platform::anim::Juggler* juggler);
  static platform::anim::Juggler* juggler();

  platform::scene::EventDispatcher* dispatcher = nullptr;
  platform::context::EventMap eventMap;

 protected:
  // Runs `call` after `seconds` on the frame clock (at once, with a log line under `logTag`,
  // when there is no clock). Returns the delayed call, null when it ran at once.
  static platform::anim::DelayedCallPtr afterDelay(double seconds, std::function<void()> call,
                                                   const std::string& logTag);
};

}  // namespace sudoku::mediator
