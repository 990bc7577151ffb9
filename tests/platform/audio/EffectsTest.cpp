/*
 * Plays short effects on a mixer device and checks the channel numbers, finished notices and
 * volumes that come back. Tests that follow notices put a FinishedRecorder on the device before
 * they play, so that its callback is in place when the sound ends, and then fetch the notices by
 * polling. Sounds run in real time here, so waits are measured on steady_clock and bounded: a lost
 * notice ends in a failed assertion, not in a hang. Volumes are read back from SDL_mixer itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>

#include "AudioTestSupport.h"

using namespace platform::audio;
using namespace audio_test;

namespace {

// Records every finished notice, with whether it came from inside poll() on this thread.
class FinishedRecorder {
 public:
  // The callback holds `this`, so the recorder must stay where it was built for as long as the
  // device may still call it.
  explicit FinishedRecorder(AudioDevice& device) : _device(device) {
    device.setOnChannelFinished([this](int channel) {
      channels.push_back(channel);
      // Sticky: one notice on the wrong side of poll() or on another thread leaves it false for
      // good. The thread check is needed too, because the mixer's own thread could call while
      // poll() happens to be running here.
      fromInsidePoll = fromInsidePoll && _insidePoll && std::this_thread::get_id() == _thread;
    });
  }
  // Brackets the device's poll so the callback can tell where it was called from. A notice fetched
  // with device.poll() directly would clear fromInsidePoll.
  void poll() {
    _insidePoll = true;
    _device.poll();
    _insidePoll = false;
  }
  // Polls until `channel` has been reported or the deadline passes.
  bool waitFor(int channel, double timeout = 5.0) {
    // Looks before it polls, so a channel already recorded returns true at once. The timeout is in
    // seconds.
    const auto start = std::chrono::steady_clock::now();
    while (!reported(channel)) {
      if (secondsSince(start) > timeout) return false;
      poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool reported(int channel) const { return std::find(channels.begin(), channels.end(), channel) != channels.end(); }

  std::vector<int> channels;
  // Stays true when no notice came at all, so it says something only together with a check of
  // `channels`.
  bool fromInsidePoll = true;

 private:
  AudioDevice& _device;
  bool _insidePoll = false;
  // Taken at construction: the thread that builds the recorder must be the one that polls.
  std::thread::id _thread = std::this_thread::get_id();
};

}  // namespace

TEST_F(OpenDevice, TwoPlaysOfOneEffectOverlapOnTwoChannels) {
  auto botao = load("botao");
  ASSERT_NE(botao, nullptr);
  const int first = device.play(*botao, 0, 1.0);
  const int second = device.play(*botao, 0, 1.0);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(device.isPlaying(first));
  EXPECT_TRUE(device.isPlaying(second));
}

TEST_F(OpenDevice, FinishedNoticeComesThroughPollAfterTheEnd) {
  auto dica = load("dica");
  ASSERT_NE(dica, nullptr);
  FinishedRecorder recorder(device);
  const auto start = std::chrono::steady_clock::now();
  const int channel = device.play(*dica, 0, 1.0);
  ASSERT_GE(channel, 0);
  ASSERT_TRUE(recorder.waitFor(channel)) << "no finished notice within the deadline";
  const double elapsed = secondsSince(start);
  // The tenth of slack allows for coarse timing: a 1000 ms sound may be reported from 900 ms on.
  EXPECT_GE(elapsed, dica->durationMs() / 1000.0 * 0.9) << "reported before the sound ended";
  EXPECT_TRUE(recorder.fromInsidePoll) << "a notice reached the game outside poll()";
  // Comparing the whole list also rules out a second notice or one for another channel.
  EXPECT_EQ(recorder.channels, std::vector<int>{channel});
  EXPECT_FALSE(device.isPlaying(channel));
}

TEST_F(OpenDevice, NoticeWaitsForPollEvenWhenTheSoundHasEnded) {
  auto botao = load("botao");
  ASSERT_NE(botao, nullptr);
  FinishedRecorder recorder(device);
  const int channel = device.play(*botao, 0, 1.0);
  ASSERT_GE(channel, 0);
  // Without poll() the sound ends but nobody hears of it.
  const auto start = std::chrono::steady_clock::now();
  // isPlaying() has to turn false without any poll(). The five seconds only bound the wait, and
  // the assertion below tells a timeout from an end.
  while (device.isPlaying(channel) && secondsSince(start) < 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(device.isPlaying(channel));
  EXPECT_TRUE(recorder.channels.empty());
  // Meanwhile the channel is not given to another sound, so the coming notice is unambiguous.
  const int next = device.play(*botao, 0, 1.0);
  EXPECT_NE(next, channel);
  // Only the first play is due: `next` has just started, so its channel must not be in the list.
  recorder.poll();
  EXPECT_EQ(recorder.channels, std::vector<int>{channel});
}

TEST_F(OpenDevice, RepeatsPlayTheEffectAgain) {
  auto dica = load("dica");
  ASSERT_NE(dica, nullptr);
  FinishedRecorder recorder(device);
  const double once = dica->durationMs() / 1000.0;
  const auto start = std::chrono::steady_clock::now();
  const int channel = device.play(*dica, 2, 1.0);
  ASSERT_GE(channel, 0);
  // With a sound of 0.4 s the deadline is 3 * 0.4 + 3 = 4.2 s, and the notice may not come before
  // 3 * 0.4 * 0.9 = 1.08 s.
  ASSERT_TRUE(recorder.waitFor(channel, 3 * once + 3));
  EXPECT_GE(secondsSince(start), 3 * once * 0.9) << "two repeats mean three plays";
  EXPECT_EQ(recorder.channels.size(), 1u) << "one notice after the last play";
}

TEST_F(OpenDevice, StopEndsTheChannelAndNotifiesOnce) {
  auto vitoria = load("vitoria");
  ASSERT_NE(vitoria, nullptr);
  FinishedRecorder recorder(device);
  // An endless play cannot end by itself, so the notice seen below can only come from stop().
  const int channel = device.play(*vitoria, AudioDevice::REPEAT_FOREVER, 1.0);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(device.stop(channel));
  EXPECT_FALSE(device.isPlaying(channel));
  EXPECT_TRUE(recorder.channels.empty()) << "the notice waits for poll()";
  recorder.poll();
  EXPECT_EQ(recorder.channels, std::vector<int>{channel});
  EXPECT_FALSE(device.stop(channel)) << "nothing left to stop";
  // Gives a second notice time to turn up. This polls the device and not the recorder, so a late
  // one would both lengthen the list and clear fromInsidePoll.
  pollFor(device, 0.1);
  EXPECT_EQ(recorder.channels, std::vector<int>{channel});
  EXPECT_TRUE(recorder.fromInsidePoll);
}

TEST_F(OpenDevice, ChannelsGrowWhenAllAreBusy) {
  auto vitoria = load("vitoria");
  ASSERT_NE(vitoria, nullptr);
  // More than twice the initial count, so doubling the channels once is not enough: 8 at the start
  // would mean 19 plays.
  const int wanted = AudioDevice::INITIAL_CHANNELS * 2 + 3;
  std::set<int> channels;
  for (int i = 0; i < wanted; ++i) {
    const int channel = device.play(*vitoria, 0, 0.1);
    ASSERT_GE(channel, 0) << "play " << i;
    // The set swallows duplicates, so its size equals `wanted` only if no channel was handed out
    // twice.
    channels.insert(channel);
  }
  EXPECT_EQ(static_cast<int>(channels.size()), wanted);
  EXPECT_GE(device.channelCount(), wanted);
  // The first play must still be sounding here, so the whole loop has to fit into one length of
  // this sound.
  for (int channel : channels) EXPECT_TRUE(device.isPlaying(channel)) << channel;
}

TEST_F(OpenDevice, VolumesMapOntoTheMixerScale) {
  auto botao = load("botao");
  ASSERT_NE(botao, nullptr);
  struct Case {
    double volume;
    int mixer;
  };
  // The scale ends at MIX_MAX_VOLUME, 128, so 0.5 gives 64. Values outside 0 to 1 are clamped, and
  // NaN counts as silence.
  const Case cases[] = {{1.0, MIX_MAX_VOLUME}, {0.5, 64},        {0.25, 32}, {0.0, 0}, {-1.0, 0},
                        {2.0, MIX_MAX_VOLUME}, {std::nan(""), 0}};
  for (const Case& c : cases) {
    // Endless, so the channel is still playing when setVolume() is called on it; a finished one
    // would be refused.
    const int channel = device.play(*botao, AudioDevice::REPEAT_FOREVER, c.volume);
    ASSERT_GE(channel, 0) << c.volume;
    // A volume of -1 makes SDL_mixer report the current value without changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), c.mixer) << "play at " << c.volume;
    // Moves a numeric case away from its value first, so that the next call has something to
    // change: 0.5 goes through 0.75, which is 96 on the mixer's scale.
    ASSERT_TRUE(device.setVolume(channel, 1.0 - c.volume / 2));
    ASSERT_TRUE(device.setVolume(channel, c.volume));
    EXPECT_EQ(Mix_Volume(channel, -1), c.mixer) << "set to " << c.volume;
    ASSERT_TRUE(device.setMusicVolume(c.volume));
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer) << "music at " << c.volume;
  }
}

TEST_F(OpenDevice, VolumeAndStopNeedAChannelThatPlays) {
  auto botao = load("botao");
  ASSERT_NE(botao, nullptr);
  const int channel = device.play(*botao, AudioDevice::REPEAT_FOREVER, 0.5);
  ASSERT_GE(channel, 0);
  // SDL_mixer itself takes channel -1 to mean all channels, so passing it through would hit the
  // playing one. channelCount() is the first number past the end.
  for (int bad : {-1, channel + 1, device.channelCount(), 100000}) {
    EXPECT_FALSE(device.setVolume(bad, 0.5)) << bad;
    EXPECT_FALSE(device.stop(bad)) << bad;
    EXPECT_FALSE(device.isPlaying(bad)) << bad;
  }
  EXPECT_EQ(Mix_Volume(channel, -1), 64) << "the playing channel is untouched";
}

TEST_F(OpenDevice, FreeingAPlayingSoundEndsItsChannels) {
  auto vitoria = load("vitoria");
  ASSERT_NE(vitoria, nullptr);
  FinishedRecorder recorder(device);
  const int channel = device.play(*vitoria, AudioDevice::REPEAT_FOREVER, 0.1);
  ASSERT_GE(channel, 0);
  // The play is endless, so giving up the sound is the only thing that can end the channel; the
  // notice still waits for the poll below.
  vitoria.reset();
  recorder.poll();
  EXPECT_EQ(recorder.channels, std::vector<int>{channel});
}
