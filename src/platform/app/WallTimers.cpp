/*
 * Keeps callbacks with their due times in a map by ascending id and runs the due ones when runDue
 * is called; nothing fires between those calls.
 */
#include "platform/app/WallTimers.h"

#include <limits>

namespace platform::app {

TimerId WallTimers::setTimeout(double seconds, std::function<void()> callback) {
  const TimerId id = _nextId++;
  _timers[id] = {_clock.now() + seconds, 0, std::move(callback)};
  return id;
}

TimerId WallTimers::setInterval(double seconds, std::function<void()> callback) {
  const TimerId id = _nextId++;
  // A stored interval of 0 marks a one-shot, so zero or negative seconds become 0.001.
  const double interval = seconds > 0 ? seconds : 0.001;
  _timers[id] = {_clock.now() + interval, interval, std::move(callback)};
  return id;
}

void WallTimers::clear(TimerId id) { _timers.erase(id); }

void WallTimers::runDue() {
  const double now = _clock.now();
  while (true) {
    // The earliest due timer; ties go to the older timer.
    auto next = _timers.end();
    for (auto it = _timers.begin(); it != _timers.end(); ++it) {
      if (it->second.due <= now && (next == _timers.end() || it->second.due < next->second.due)) next = it;
    }
    if (next == _timers.end()) return;
    // Copied, and the map updated first, so the callback may clear its own timer. A late interval
    // catches up: due 10, interval 1, now 12.5 runs three times and leaves due 13.
    auto callback = next->second.callback;
    if (next->second.interval > 0) {
      next->second.due += next->second.interval;
    } else {
      _timers.erase(next);
    }
    if (callback) callback();
  }
}

double WallTimers::secondsUntilNext() const {
  double best = std::numeric_limits<double>::max();
  const double now = _clock.now();
  for (const auto& [id, t] : _timers) best = std::min(best, t.due - now);
  return best;
}

}  // namespace platform::app
