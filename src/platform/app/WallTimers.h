#pragma once
// Timers on the wall clock: they run while the application is in the background too.

#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/Clock.h"

namespace platform::app {

using TimerId = std::uint64_t;

class WallTimers {
 public:
  explicit WallTimers(const Clock& clock) : _clock(clock) {}

  TimerId setTimeout(double seconds, std::function<void()> callback);
  TimerId setInterval(double seconds, std::function<void()> callback);
  void clear(TimerId id);
  void clearAll() { _timers.clear(); }
  bool isPending(TimerId id) const { return _timers.count(id) > 0; }

  // Runs every timer that is due, in the order of their due times.
  void runDue();
  // Seconds until the next timer is due (a large number when none is pending).
  double secondsUntilNext() const;

 private:
  struct Timer {
    double due;
    double interval;  // 0 for a one-shot timer
    std::function<void()> callback;
  };
  const Clock& _clock;
  std::map<TimerId, Timer> _timers;
  TimerId _nextId = 1;
};

}  // namespace platform::app
