#pragma once
// Time is injected: the program runs on real clocks, tests drive manual ones.

#include <chrono>

namespace platform {

// Seconds since an arbitrary origin, never going backwards.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
};

// The real wall clock (monotonic).
class SteadyClock final : public Clock {
 public:
  double now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

// A clock that moves only when told; the frame clock is one, and tests use one for wall time.
class ManualClock final : public Clock {
 public:
  double now() const override { return _now; }
  void advance(double seconds) {
    if (seconds > 0) _now += seconds;
  }
  void set(double seconds) {
    if (seconds > _now) _now = seconds;
  }

 private:
  double _now = 0;
};

}  // namespace platform
