/*
 * Counts timer ticks and reports each new count; stop keeps the count, so start continues from it,
 * and only reset returns it to zero.
 */
#include "sudoku/mediator/GameClock.h"

#include <utility>

namespace sudoku::mediator {

GameClock::GameClock(platform::app::WallTimers& timers, std::function<void(int count)> onTick)
    : _timers(timers), _onTick(std::move(onTick)) {}

GameClock::~GameClock() { stop(); }

void GameClock::start() {
  if (running()) return;
  // A weak handle lets a tick that finds the clock gone return untouched.
  std::weak_ptr<GameClock*> alive = _alive;
  _timer = _timers.setInterval(TICK_SECONDS, [alive] {
    auto self = alive.lock();
    if (!self) return;
    GameClock& clock = **self;
    ++clock._count;
    if (clock._onTick) clock._onTick(clock._count);
  });
}

void GameClock::stop() {
  if (_timer) _timers.clear(_timer);
  _timer = 0;
}

void GameClock::reset() {
  stop();
  _count = 0;
}

}  // namespace sudoku::mediator
