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
#include "support/AudioPolling.h"
#include "support/DummyAudioEnvironment.h"

namespace audio_test {

inline std::string soundPath(const std::string& name) {
  return std::string(SUDOKU_SOURCE_ASSETS) + "/sounds/" + name + ".mp3";
}

using test_support::pollFor;
using test_support::pollUntil;
using test_support::secondsSince;

// A device opened with the test environment's dummy driver; a device that cannot open fails
// the test loudly, since every check below would be meaningless.
class OpenDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(device.open()) << "the audio device did not open (SDL_AUDIODRIVER=" << (driver ? driver : "unset")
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
