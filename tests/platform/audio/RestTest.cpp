// A silent output rests after a while and the next sound starts it again, as it was.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/core/Clock.h"

namespace {

using audio_test::secondsSince;
using audio_test::soundPath;
using platform::audio::AudioDevice;

// What SDL_mixer itself says about its output, so the tests need not take the device's word for
// it. The zeros remain when the mixer is closed.
struct MixerFormat {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  bool open = false;
};

MixerFormat mixerFormat() {
  MixerFormat f;
  // Mix_QuerySpec returns how many times the output has been opened, so 0 means closed.
  f.open = Mix_QuerySpec(&f.frequency, &f.format, &f.channels) != 0;
  return f;
}

// Mixes two times on purpose: sounds play in real time, while silence is measured on a manual
// clock. Waiting for a sound therefore never brings the rest closer; only clock.advance() does.
class RestingOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.open()) << "run the tests through ctest, which sets SDL_AUDIODRIVER to dummy";
    device.setOnChannelFinished([this](int channel) { finished.push_back(channel); });
    device.poll();  // silence is counted from the first look at the device
  }

  // Plays the sound to its end and hands its notice over.
  void playToTheEnd(const platform::audio::Sound& sound) {
    const int channel = device.play(sound);
    ASSERT_GE(channel, 0);
    const auto start = std::chrono::steady_clock::now();
    while (std::find(finished.begin(), finished.end(), channel) == finished.end() && secondsSince(start) < 5) {
      device.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(std::find(finished.begin(), finished.end(), channel), finished.end()) << "no finished notice";
  }

  // Declared before the device, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  platform::ManualClock clock;
  AudioDevice device{clock};
  std::vector<int> finished;
};

TEST_F(RestingOutput, RestsOnlyAfterTheSilenceAndTheNextSoundPlaysInTheSameFormat) {
  const MixerFormat before = mixerFormat();
  ASSERT_TRUE(before.open);
  auto botao = device.loadSound(soundPath("botao"));
  ASSERT_NE(botao, nullptr);
  playToTheEnd(*botao);
  device.poll();  // the silence starts now

  // The two steps bracket the limit, first 0.1 s short of it and then 0.1 s past it. Each needs a
  // poll() after it, since that is where the device looks at the clock.
  clock.advance(AudioDevice::SILENCE_BEFORE_REST - 0.1);
  device.poll();
  EXPECT_FALSE(device.isResting());
  EXPECT_TRUE(mixerFormat().open);
  clock.advance(0.2);
  device.poll();
  EXPECT_TRUE(device.isResting());
  EXPECT_FALSE(mixerFormat().open) << "the mixer's thread still runs";
  // Resting is not closing: the device still counts as open although the mixer underneath is shut.
  EXPECT_TRUE(device.isOpen());

  // A sound loaded before the rest plays to its end and is reported, in the format it was made for.
  playToTheEnd(*botao);
  EXPECT_FALSE(device.isResting());
  const MixerFormat after = mixerFormat();
  EXPECT_TRUE(after.open);
  EXPECT_EQ(after.frequency, before.frequency);
  EXPECT_EQ(after.format, before.format);
  EXPECT_EQ(after.channels, before.channels);
}

TEST_F(RestingOutput, LoadingWakesIt_AndPlayingOrPausedMusicKeepsItAwake) {
  // Nothing has been played, so the silence runs from the poll in SetUp.
  clock.advance(AudioDevice::SILENCE_BEFORE_REST + 1);
  device.poll();
  ASSERT_TRUE(device.isResting());
  // Loading alone ends the rest, before anything is played.
  auto dica = device.loadSound(soundPath("dica"));
  EXPECT_NE(dica, nullptr);
  EXPECT_FALSE(device.isResting());

  auto music = device.loadMusic(soundPath("vitoria"));
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(device.playMusic(music, 0, AudioDevice::REPEAT_FOREVER));
  // Three times the limit passes on the clock, so only the playing music can be what prevents a
  // rest.
  clock.advance(AudioDevice::SILENCE_BEFORE_REST * 3);
  device.poll();
  EXPECT_FALSE(device.isResting());
  ASSERT_TRUE(device.pauseMusic());
  clock.advance(AudioDevice::SILENCE_BEFORE_REST * 3);
  device.poll();
  EXPECT_FALSE(device.isResting()) << "a paused piece would lose its place";
  EXPECT_TRUE(device.resumeMusic());
  EXPECT_TRUE(device.isMusicPlaying());
}

TEST_F(RestingOutput, ClosingAndOpeningAgainWhileItRests) {
  clock.advance(AudioDevice::SILENCE_BEFORE_REST + 1);
  device.poll();
  ASSERT_TRUE(device.isResting());
  // With the mixer shut there are no channels, and these calls must answer false.
  EXPECT_FALSE(device.isPlaying(0));
  EXPECT_FALSE(device.stop(0));
  device.close();
  EXPECT_FALSE(device.isOpen());
  // Closing ends the rest as well, so a closed device is neither open nor resting.
  EXPECT_FALSE(device.isResting());
  ASSERT_TRUE(device.open());
  auto dica = device.loadSound(soundPath("dica"));
  ASSERT_NE(dica, nullptr);
  // Also shows that the callback set in SetUp outlives close() and open(): the helper learns of
  // the end only through it.
  playToTheEnd(*dica);
}

}  // namespace
