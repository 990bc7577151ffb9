/*
 * Sends sound events over the bus to a real controller and checks what the mixer channels do in
 * reply: muting, overlap, repeats, delays, volume and files that will not load. Each test calls
 * start() before its first request, because start() builds the controller and context that
 * effect(), voice() and switchSound() dispatch into. Two clocks run side by side. Loading and
 * playing need the device to be polled in real time, while start delays move only when the juggler
 * is advanced by hand, so a delayed test polls for the file first and then steps the juggler.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "SoundTestSupport.h"
#include "sudoku/sounds/Sounds.h"
#include "support/TempFolder.h"

using namespace sound_test;
using sudoku::sounds::Sounds;

TEST_F(SoundBus, TheStoredSettingDecidesTheMuteFlagsAfterStartUp) {
  for (bool soundOn : {false, true}) {
    // The second pass builds a new controller and context over the same GameConfig, so the flags
    // must follow the newly stored setting and not what the first pass left.
    start(soundOn);
    EXPECT_EQ(controller->muteFx(), !soundOn);
    EXPECT_EQ(controller->muteMusic(), !soundOn);
    EXPECT_EQ(controller->muteVoice(), !soundOn);
    EXPECT_DOUBLE_EQ(controller->volumeMusic(), 1);
    EXPECT_DOUBLE_EQ(controller->volumeFx(), 1);
  }
}

TEST_F(SoundBus, WithSoundOffAnEffectLoadsButPlaysNothingAndPlaysOnceSoundIsOn) {
  start(false);
  effect(Sounds::Botao);
  // Loading goes on while muted. Waiting for it here shows that the silence below comes from the
  // setting and not from a file still on its way.
  ASSERT_TRUE(pollUntilLoaded(Sounds::Botao));
  EXPECT_EQ(playingChannels(device), 0);
  EXPECT_TRUE(controller->effectChannels().empty());

  switchSound(true);
  EXPECT_EQ(playingChannels(device), 0) << "a muted request is dropped, not replayed";
  effect(Sounds::Botao);
  // No poll is needed: with the file loaded, the effect starts inside the dispatch.
  ASSERT_EQ(controller->effectChannels().size(), 1u);
  EXPECT_TRUE(device.isPlaying(controller->effectChannels()[0]));
}

TEST_F(SoundBus, QuickRequestsOfOneEffectOverlap) {
  start(true);
  // The first two arrive before the file has loaded, the next two after.
  effect(Sounds::Botao);
  effect(Sounds::Botao);
  // One poll has to finish the load and start both waiting requests.
  device.poll();
  EXPECT_EQ(playingChannels(device), 2);
  effect(Sounds::Botao);
  effect(Sounds::Botao);
  EXPECT_EQ(playingChannels(device), 4) << "effects never stop other effects";
  EXPECT_EQ(controller->effectChannels().size(), 4u);
}

TEST_F(SoundBus, AnEffectIsKeptWithItsRepeatsUntilItEnds) {
  start(true);
  effect(Sounds::Botao);
  ASSERT_TRUE(pollUntilLoaded(Sounds::Botao));
  const double onePlay = controller->soundLoader().getSound(Sounds::Botao)->durationMs() / 1000.0;
  const auto started = std::chrono::steady_clock::now();
  effect(Sounds::Botao, 0, 3);
  // The request that triggered the load is still listed next to the repeated one, so the list
  // empties only when both have ended.
  ASSERT_EQ(controller->effectChannels().size(), 2u);
  ASSERT_TRUE(pollUntil(device, [&] { return controller->effectChannels().empty(); }));
  // A loop of 3 means four plays: a sound of 0.2 s must last at least 4 * 0.2 * 0.9 = 0.72 s. The
  // tenth taken off allows for coarse timing.
  EXPECT_GE(secondsSince(started), 4 * onePlay * 0.9) << "three repeats after the first play";
  EXPECT_EQ(playingChannels(device), 0);
}

// In the listed cases `plays` equals `soundWhenDue`, whatever the setting was at the time of the
// request.
struct DelayedCase {
  const char* what;
  bool soundWhenRequested;
  bool soundWhenDue;
  bool plays;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const DelayedCase& c, std::ostream* os) { *os << c.what; }

class DelayedEffect : public SoundBus, public ::testing::WithParamInterface<DelayedCase> {};

TEST_P(DelayedEffect, TheSettingCountsWhenTheEffectWouldStart) {
  const DelayedCase& c = GetParam();
  start(c.soundWhenRequested);
  effect(Sounds::Dica, 2);
  ASSERT_TRUE(pollUntilLoaded(Sounds::Dica));
  // Polling leaves the juggler still, so the whole 2 s delay is left here: 1.9 is just short of it
  // and the next 0.2 passes it.
  juggler.advanceTime(1.9);
  EXPECT_EQ(playingChannels(device), 0) << "too early";
  switchSound(c.soundWhenDue);
  juggler.advanceTime(0.2);
  EXPECT_EQ(playingChannels(device), c.plays ? 1 : 0);
  juggler.advanceTime(5);
  EXPECT_EQ(playingChannels(device), c.plays ? 1 : 0) << "a dropped effect is not queued";
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sound, DelayedEffect,
                         ::testing::Values(DelayedCase{"OnThroughout", true, true, true},
                                           DelayedCase{"SwitchedOffMeanwhile", true, false, false},
                                           DelayedCase{"SwitchedOnMeanwhile", false, true, true}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(SoundBus, ANewVoiceStopsTheRunningVoiceButNoEffect) {
  start(true);
  effect(Sounds::Vitoria);
  voice(Sounds::Vitoria);
  ASSERT_TRUE(pollUntilLoaded(Sounds::Vitoria));
  ASSERT_EQ(controller->effectChannels().size(), 1u);
  ASSERT_EQ(controller->voiceChannels().size(), 1u);
  // Channel numbers are copied now because the controller's lists change as sounds start and stop.
  const int effectChannel = controller->effectChannels()[0];
  const int firstVoice = controller->voiceChannels()[0];

  effect(Sounds::Vitoria);
  EXPECT_TRUE(device.isPlaying(firstVoice)) << "an effect does not cut the voice";
  EXPECT_TRUE(device.isPlaying(effectChannel));

  voice(Sounds::Dica);
  ASSERT_TRUE(pollUntilLoaded(Sounds::Dica));
  ASSERT_EQ(controller->voiceChannels().size(), 1u);
  const int secondVoice = controller->voiceChannels()[0];
  // If the new voice reused the old channel, the next check could not tell the stopped voice from
  // the running one.
  EXPECT_NE(secondVoice, firstVoice);
  EXPECT_FALSE(device.isPlaying(firstVoice));
  EXPECT_TRUE(device.isPlaying(secondVoice));
  EXPECT_TRUE(device.isPlaying(effectChannel)) << "a voice does not cut effects";
  // Two effects and the second voice.
  EXPECT_EQ(playingChannels(device), 3);
}

TEST_F(SoundBus, AMutedVoiceStillEndsTheRunningOne) {
  start(true);
  voice(Sounds::Vitoria);
  ASSERT_TRUE(pollUntilLoaded(Sounds::Vitoria));
  ASSERT_EQ(playingChannels(device), 1);
  switchSound(false);
  voice(Sounds::Vitoria);
  EXPECT_EQ(playingChannels(device), 0);
  EXPECT_TRUE(controller->voiceChannels().empty());
}

TEST_F(SoundBus, ADelayedVoiceWaitsOnTheFrameClock) {
  start(true);
  voice(Sounds::Dica, 1);
  ASSERT_TRUE(pollUntilLoaded(Sounds::Dica));
  juggler.advanceTime(0.9);
  EXPECT_EQ(playingChannels(device), 0);
  juggler.advanceTime(0.2);
  EXPECT_EQ(controller->voiceChannels().size(), 1u);
  EXPECT_EQ(playingChannels(device), 1);
}

// Half of the mixer's full 128 is the ceiling, so 0.25 gives 0.25 * 64 = 16.
struct VolumeCase {
  double requested;
  int mixer;  // of MIX_MAX_VOLUME 128
};

TEST_F(SoundBus, EffectsAndVoicesPlayAtHalfTheRequestedVolume) {
  start(true);
  const VolumeCase cases[] = {{1.0, 64}, {0.5, 32}, {0.25, 16}, {0.0, 0}};
  effect(Sounds::Vitoria);
  ASSERT_TRUE(pollUntilLoaded(Sounds::Vitoria));
  for (const VolumeCase& c : cases) {
    controller->setVolumeFx(c.requested);
    EXPECT_DOUBLE_EQ(controller->volumeFx(), c.requested);
    effect(Sounds::Vitoria);
    voice(Sounds::Vitoria);
    // Effects from earlier rounds may still be listed, so back() picks the newest. The voice list
    // holds one entry because each new voice ends the last.
    ASSERT_FALSE(controller->effectChannels().empty());
    ASSERT_EQ(controller->voiceChannels().size(), 1u);
    // A volume of -1 makes Mix_Volume report the level without changing it.
    EXPECT_EQ(Mix_Volume(controller->effectChannels().back(), -1), c.mixer) << c.requested;
    EXPECT_EQ(Mix_Volume(controller->voiceChannels().back(), -1), c.mixer) << "voices follow the effects volume";
  }
}

namespace {

// Makes `root` an application directory with one good sound and one broken one.
const std::filesystem::path& applicationDirectoryWithBadFiles(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "sounds");
  std::filesystem::copy_file(SHIPPED_ASSETS / "sounds/botao.mp3", root / "sounds/botao.mp3");
  // The file opens with an mp3 tag marker but has no audio behind it. The temporary stream closes
  // at the end of the statement, so the text is on disk before anything reads it.
  std::ofstream(root / "sounds/broken.mp3", std::ios::binary) << "ID3 but nothing after it";
  return root;
}

}  // namespace

TEST_F(SoundBus, ASoundWhoseFileCannotBeLoadedNeverPlays) {
  const test_support::TempFolder app("sound-bad-files-app");
  // Must precede start(), which hands the directory to the controller's constructor.
  applicationDirectory = platform::io::AppDirectory(applicationDirectoryWithBadFiles(app.path()));
  start(true);
  for (const char* name : {"no_such_sound", "broken"}) {
    effect(name);
    voice(name);
    pollFor(device, 0.05);
    // Asked again after the load has had time to fail, so a known failure is covered as well as a
    // fresh one.
    effect(name);
    SoundEvent music(SoundEvent::PLAY_NEW_MUSIC, name);
    music.volume = 0.2;
    dispatch(music);
    pollFor(device, 0.05);
    EXPECT_EQ(playingChannels(device), 0) << name;
    EXPECT_FALSE(device.isMusicPlaying()) << name;
    EXPECT_TRUE(controller->currentMusic().empty()) << name;
    EXPECT_DOUBLE_EQ(controller->volumeMusic(), 1) << name << ": a piece that never loads changes nothing";
  }
  effect(Sounds::Botao);
  device.poll();
  EXPECT_EQ(playingChannels(device), 1) << "the good sounds still play";
}

TEST_F(SoundBus, APendingDelayedEffectOutlivingTheControllerIsHarmless) {
  start(true);
  effect(Sounds::Botao, 1);
  ASSERT_TRUE(pollUntilLoaded(Sounds::Botao));
  // The context was given the controller too, so both pointers must go before it can be destroyed.
  // The juggler stays, and stepping it 2 s passes the effect's 1 s delay.
  context.reset();
  controller.reset();
  juggler.advanceTime(2);
  device.poll();
  EXPECT_EQ(playingChannels(device), 0);
}
