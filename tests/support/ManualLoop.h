#pragma once
// The real loop's turns (Application::turn) on a manual wall clock: every wait the loop asks for
// moves the clock by that much instead of sleeping, so a test counts its turns, its waits and
// the frames it draws without depending on the machine's speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/app/Application.h"
#include "platform/core/Clock.h"

namespace test_support {

class ManualLoop {
 public:
  ManualLoop(platform::app::Application& app, platform::ManualClock& wallClock) : _app(app), _clock(wallClock) {
    _app.setEventWait([this](double seconds) {
      _shortestWait = std::min(_shortestWait, seconds);
      _clock.advance(_stall ? _stall(seconds) : seconds);
    });
    // The turn that takes over from whatever drove the application so far (and draws what waits).
    _app.turn();
    _shortestWait = std::numeric_limits<double>::infinity();
  }
  ~ManualLoop() { _app.setEventWait(nullptr); }
  ManualLoop(const ManualLoop&) = delete;
  ManualLoop& operator=(const ManualLoop&) = delete;

  // Turns until the wall clock has moved `seconds` on; returns the turns taken.
  int runFor(double seconds) {
    const double end = _clock.now() + seconds;
    int turns = 0;
    while (_clock.now() < end - 1e-9) {
      _app.turn();
      if (++turns > 100000) {
        ADD_FAILURE() << "the loop never waits";
        break;
      }
    }
    return turns;
  }
  void turn() { _app.turn(); }
  // The shortest wait asked for since the loop was made (infinity: none).
  double shortestWait() const { return _shortestWait; }
  // The time a wait really takes, from the time asked (a machine that stalls).
  void stallWith(std::function<double(double asked)> stall) { _stall = std::move(stall); }

 private:
  platform::app::Application& _app;
  platform::ManualClock& _clock;
  std::function<double(double)> _stall;
  double _shortestWait = std::numeric_limits<double>::infinity();
};

}  // namespace test_support
