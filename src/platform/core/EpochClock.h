#pragma once
// Seconds since the Unix epoch: the calendar. Schedules counted in days across runs and reboots
// (the rate box, the cross-promotion's interval) need it; a monotonic clock, whose origin may be
// the last boot, cannot serve them.

#include <chrono>

#include "platform/core/Clock.h"

namespace platform {

class EpochClock final : public Clock {
 public:
  double now() const override {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }
};

}  // namespace platform
