#pragma once
// Shared helpers of the sound tests: an opened device, log capture, polling with a deadline, and
// the sound controller wired in a real container with the game's event catalogue.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/anim/Juggler.h"
#include "platform/audio/AudioDevice.h"
#include "platform/context/Context.h"
#include "platform/core/Log.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/controller/SoundController.h"
#include "sudoku/events/EventPackages.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/model/GameConfig.h"
#include "support/AudioPolling.h"
#include "support/DummyAudioEnvironment.h"

namespace sound_test {

using sudoku::controller::SoundController;
using sudoku::events::SoundEvent;
using sudoku::model::GameConfig;

inline const std::filesystem::path SHIPPED_ASSETS = SUDOKU_SOURCE_ASSETS;

using platform::testing::LogCapture;

using test_support::pollFor;
using test_support::pollUntil;
using test_support::secondsSince;

inline int playingChannels(const platform::audio::AudioDevice& device) {
  int playing = 0;
  for (int channel = 0; channel < device.channelCount(); ++channel) playing += device.isPlaying(channel) ? 1 : 0;
  return playing;
}

// Stands in for the game controller, which copies the stored sound setting into GameConfig in
// its own post-construct step, before the sound controller's.
class StoredSoundSetting : public platform::context::Component {
 public:
  explicit StoredSoundSetting(bool soundOn) : _soundOn(soundOn) {}
  void wire(platform::context::Wiring& wiring) override { _config = wiring.inject<GameConfig>(); }
  void postConstruct() override { _config->sound = _soundOn; }

 private:
  bool _soundOn;
  std::shared_ptr<GameConfig> _config;
};

// An open device, a juggler driven by hand, and the controller on a real bus.
class SoundBus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.open()) << "the audio device did not open; run the tests through ctest, which "
                                  "selects SDL's dummy driver";
  }

  void TearDown() override {
    context.reset();
    controller.reset();
  }

  void start(bool soundOn) {
    controller = std::make_shared<SoundController>(device, juggler, applicationDirectory);
    context = std::make_unique<platform::context::Context>(root, sudoku::events::eventCatalog(), nullptr);
    context->add(std::make_shared<StoredSoundSetting>(soundOn));
    context->add(controller);
    context->add(config);
    context->start();
  }

  void dispatch(SoundEvent& event) { context->dispatcher().dispatchEvent(event); }

  // As the settings screen does: change the setting, then tell everyone.
  void switchSound(bool on) {
    config->sound = on;
    SoundEvent notice(SoundEvent::UPDATE_AUDIOCONFIG);
    dispatch(notice);
  }

  void effect(const std::string& name, int delay = 0, int loop = 0) {
    SoundEvent request(SoundEvent::PLAY_EFFECT, name, delay, loop);
    dispatch(request);
  }

  void voice(const std::string& name, int delay = 0, int loop = 0) {
    SoundEvent request(SoundEvent::PLAY_VOICE, name, delay, loop);
    dispatch(request);
  }

  bool loaded(const std::string& name) const { return controller->soundLoader().getSound(name) != nullptr; }

  bool pollUntilLoaded(const std::string& name) {
    return pollUntil(device, [&] { return loaded(name); });
  }

  platform::audio::AudioDevice device;  // first in, last out: it outlives the controller
  platform::anim::Juggler juggler;
  // Where the controller made by start() reads its sounds.
  platform::io::AppDirectory applicationDirectory{SHIPPED_ASSETS};
  std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
  std::shared_ptr<SoundController> controller;
  platform::scene::Sprite root;
  std::unique_ptr<platform::context::Context> context;
};

}  // namespace sound_test
