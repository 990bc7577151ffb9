#pragma once
// Polling an audio device with a deadline, for tests that wait on real playback and loading.

#include <chrono>
#include <functional>
#include <thread>

#include "platform/audio/AudioDevice.h"

namespace test_support {

inline double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Polls the device until `done` holds or `timeout` seconds have passed; true when it held.
inline bool pollUntil(platform::audio::AudioDevice& device, const std::function<bool()>& done, double timeout = 5.0) {
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (secondsSince(start) > timeout) return false;
    device.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Polls for `seconds` whatever happens (for checks that something does NOT happen).
inline void pollFor(platform::audio::AudioDevice& device, double seconds) {
  pollUntil(
      device, [] { return false; }, seconds);
}

}  // namespace test_support
