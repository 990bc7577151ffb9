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

  platform::scene::EventDispatcher* dispatcher = nullptr;
  platform::context::EventMap eventMap;

 protected:
  BaseMediator() = default;
  // A mediator with delayed steps times them on the frame clock's juggler, which must outlive it.
  explicit BaseMediator(platform::anim::Juggler& juggler) : _juggler(&juggler) {}

  platform::anim::Juggler* juggler() const { return _juggler; }
  // Runs `call` after `seconds` on the frame clock (at once, with a log line under `logTag`,
  // for a mediator built without a juggler). Returns the delayed call, null when it ran at once.
  platform::anim::DelayedCallPtr afterDelay(double seconds, std::function<void()> call, const std::string& logTag);

 private:
  platform::anim::Juggler* _juggler = nullptr;
};

}  // namespace sudoku::mediator
