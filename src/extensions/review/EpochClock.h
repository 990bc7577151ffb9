#pragma once
// Seconds since the Unix epoch. The rate box measures days across runs and reboots, which a
// monotonic clock (whose origin may be the last boot) cannot do.

#include <chrono>

#include "platform/core/Clock.h"

namespace extensions {

class EpochClock final : public platform::Clock {
 public:
  double now() const override {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }
};

}  // namespace extensions
