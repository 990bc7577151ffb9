#pragma once
// The clock of the game being played: counts whole seconds of the wall clock while it runs and
// tells each one. The game's time is the count plus the seconds the game had when it began.

#include <functional>
#include <memory>

#include "platform/app/WallTimers.h"

namespace sudoku::mediator {

class GameClock {
 public:
  static constexpr double TICK_SECONDS = 1;

  // `onTick` hears the count after each second. The timers must outlive the clock.
  GameClock(platform::app::WallTimers& timers, std::function<void(int count)> onTick);
  ~GameClock();
  GameClock(const GameClock&) = delete;
  GameClock& operator=(const GameClock&) = delete;

  // Starting a running clock changes nothing.
  void start();
  void stop();
  // Stops and counts from zero again.
  void reset();

  bool running() const { return _timer != 0; }
  int count() const { return _count; }

 private:
  platform::app::WallTimers& _timers;
  std::function<void(int)> _onTick;
  platform::app::TimerId _timer = 0;
  int _count = 0;
  // Held weakly by the timer's callback, which may outlive the clock.
  std::shared_ptr<GameClock*> _alive = std::make_shared<GameClock*>(this);
};

}  // namespace sudoku::mediator
