#pragma once
// Shared helpers of the audio tests: an opened device, log capture and polling with a deadline.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"

namespace audio_test {

inline std::string soundPath(const std::string& name) {
  return std::string(SUDOKU_SOURCE_ASSETS) + "/sounds/" + name + ".mp3";
}

// At the logger's current level: these tests count only what it lets through.
struct LogCapture : platform::testing::LogCapture {
  LogCapture() : platform::testing::LogCapture(platform::log::level()) {}
};

using Seconds = std::chrono::duration<double>;

inline double secondsSince(std::chrono::steady_clock::time_point start) {
  return Seconds(std::chrono::steady_clock::now() - start).count();
}

// Polls the device until `done` holds or `timeout` seconds have passed; true when it held.
inline bool pollUntil(platform::audio::AudioDevice& device, const std::function<bool()>& done,
                      double timeout = 5.0) {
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
  pollUntil(device, [] { return false; }, seconds);
}

// A device opened with the test environment's dummy driver; a device that cannot open fails
// the test loudly, since every check below would be meaningless.
class OpenDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(device.open()) << "the audio device did not open (SDL_AUDIODRIVER="
                               << (driver ? driver : "unset")
                               << "); run the tests through ctest, which sets it to dummy";
  }

  std::shared_ptr<platform::audio::Sound> load(const std::string& name) {
    std::string error;
    auto sound = device.loadSound(soundPath(name), &error);
    EXPECT_NE(sound, nullptr) << name << ": " << error;
    return sound;
  }

  platform::audio::AudioDevice device;
};

}  // namespace audio_test
