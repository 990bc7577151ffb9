/*
 * Checks how the controller looks after its one current piece of music: looping, start position,
 * volume, muting, pausing, replacing and stopping. Requests travel over the bus through music(),
 * and a test then polls the device until the piece runs, since its file has to load first.
 * Positions are milliseconds of real playing time, so the checks leave a margin around each wait.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <limits>

#include "SoundTestSupport.h"
#include "sudoku/sounds/Sounds.h"

using namespace sound_test;
using sudoku::sounds::Sounds;

namespace {

// Stands for "no volume given" in a request, which leaves the controller's volume as it is.
constexpr double KEEP_VOLUME = std::numeric_limits<double>::quiet_NaN();

class MusicBus : public SoundBus {
 protected:
  // With only a name, the request keeps the volume, starts at position 0 and does not restart a
  // piece that is already current.
  void music(const std::string& name, double volume = KEEP_VOLUME, double position = 0, bool forcePlay = false) {
    SoundEvent request(SoundEvent::PLAY_NEW_MUSIC, name);
    request.volume = volume;
    request.position = position;
    request.forcePlay = forcePlay;
    dispatch(request);
  }

  // Starts the long piece and lets it play for a while.
  void playVitoriaFor(double seconds) {
    music(Sounds::Vitoria);
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_TRUE(pollUntil(device, [&] { return device.isMusicPlaying(); }));
    pollFor(device, seconds);
  }
};

}  // namespace

TEST_F(MusicBus, APieceLoopsEndlessly) {
  start(true);
  music(Sounds::Botao);  // far shorter than the wait below
  ASSERT_TRUE(pollUntil(device, [&] { return device.isMusicPlaying(); }));
  pollFor(device, 0.6);
  EXPECT_TRUE(device.isMusicPlaying()) << "the piece ended and was not started again";
  EXPECT_EQ(controller->currentMusic(), Sounds::Botao);
}

TEST_F(MusicBus, TheFirstPassStartsFromThePosition) {
  start(true);
  music(Sounds::Vitoria, KEEP_VOLUME, 1000);
  ASSERT_TRUE(pollUntil(device, [&] { return device.isMusicPlaying(); }));
  EXPECT_GE(device.musicPositionMs(), 950);
}

TEST_F(MusicBus, MusicPlaysAtHalfTheRequestedVolume) {
  start(true);
  playVitoriaFor(0);
  struct Case {
    double requested;
    int mixer;
  };
  for (const Case& c : {Case{1.0, 64}, Case{0.5, 32}, Case{0.25, 16}}) {
    // Set on the controller directly, with no new request, so the change has to reach music that
    // is already running.
    controller->setVolumeMusic(c.requested);
    EXPECT_DOUBLE_EQ(controller->volumeMusic(), c.requested);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer) << "the running music follows at once";
  }
}

TEST_F(MusicBus, ASecondRequestOfTheCurrentPieceChangesOnlyTheVolume) {
  start(true);
  playVitoriaFor(0.4);
  const double before = device.musicPositionMs();
  // The later checks compare against this position, so it must be well above zero for a restart to
  // show as a drop.
  ASSERT_GT(before, 300);

  music(Sounds::Vitoria, 0.5);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);
  EXPECT_DOUBLE_EQ(controller->volumeMusic(), 0.5);
  EXPECT_GE(device.musicPositionMs(), before) << "the piece went on";

  // Zero and NaN both count as no volume given: the 0.5 set above stays.
  for (double keeps : {0.0, KEEP_VOLUME}) {
    music(Sounds::Vitoria, keeps);
    EXPECT_DOUBLE_EQ(controller->volumeMusic(), 0.5) << keeps;
  }

  // The forced restart drops the position but not the volume: 0.5 * 64 is still 32.
  music(Sounds::Vitoria, KEEP_VOLUME, 0, true);
  EXPECT_LT(device.musicPositionMs(), before) << "forced, it starts over";
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);
}

TEST_F(MusicBus, AnotherPieceReplacesTheCurrentOne) {
  start(true);
  playVitoriaFor(0.2);
  music(Sounds::Dica);
  // Waits for the name and not for playing music, because the old piece can still be sounding
  // while the new file loads.
  ASSERT_TRUE(pollUntil(device, [&] { return controller->currentMusic() == Sounds::Dica; }));
  EXPECT_TRUE(device.isMusicPlaying());
  EXPECT_LT(device.musicPositionMs(), 150);
}

TEST_F(MusicBus, MutingKeepsThePositionForLater) {
  start(true);
  playVitoriaFor(0.4);
  switchSound(false);
  EXPECT_FALSE(device.isMusicPlaying());
  // With 0.4 s played and 0.3 s muted, a position that ran on would be near 700 and break the
  // upper bound of 650 below.
  pollFor(device, 0.3);
  EXPECT_FALSE(device.isMusicPlaying());

  switchSound(true);
  EXPECT_TRUE(device.isMusicPlaying());
  const double resumed = device.musicPositionMs();
  EXPECT_GE(resumed, 350) << "resumed from where it was muted";
  EXPECT_LT(resumed, 650) << "the muted time did not count";
}

TEST_F(MusicBus, ASettingNoticeWithoutAChangeLeavesTheMusicAlone) {
  start(true);
  playVitoriaFor(0.4);
  const double before = device.musicPositionMs();
  switchSound(true);
  EXPECT_TRUE(device.isMusicPlaying());
  EXPECT_GE(device.musicPositionMs(), before);
}

TEST_F(MusicBus, MusicRequestedWhileMutedWaitsForTheSoundToComeOn) {
  start(false);
  music(Sounds::Vitoria, KEEP_VOLUME, 500);
  ASSERT_TRUE(pollUntilLoaded(Sounds::Vitoria));
  // Leaves the loaded piece time to start by mistake before the silence is checked.
  pollFor(device, 0.1);
  EXPECT_FALSE(device.isMusicPlaying());
  EXPECT_EQ(controller->currentMusic(), Sounds::Vitoria);

  switchSound(true);
  EXPECT_TRUE(device.isMusicPlaying());
  // The position of 500 from the muted request must survive until the sound comes on.
  EXPECT_GE(device.musicPositionMs(), 450);
  EXPECT_LT(device.musicPositionMs(), 700);
}

TEST_F(MusicBus, PauseAndResumeByHand) {
  start(true);
  playVitoriaFor(0.4);
  controller->pauseMusic();
  EXPECT_FALSE(device.isMusicPlaying());
  // Had the pause counted, the position would be near 600, above the 550 allowed.
  pollFor(device, 0.2);
  controller->resumeMusic();
  EXPECT_TRUE(device.isMusicPlaying());
  EXPECT_GE(device.musicPositionMs(), 350);
  EXPECT_LT(device.musicPositionMs(), 550);
}

TEST_F(MusicBus, StopForgetsThePiece) {
  start(true);
  music(Sounds::Botao);
  ASSERT_TRUE(pollUntil(device, [&] { return device.isMusicPlaying(); }));
  controller->stopMusic();
  EXPECT_FALSE(device.isMusicPlaying());
  EXPECT_TRUE(controller->currentMusic().empty());
  pollFor(device, 0.3);
  EXPECT_FALSE(device.isMusicPlaying()) << "a stopped piece does not loop";

  controller->resumeMusic();
  EXPECT_FALSE(device.isMusicPlaying()) << "nothing to resume";
  // The file is already loaded, so the piece starts within the dispatch and needs no poll.
  music(Sounds::Botao);
  EXPECT_TRUE(device.isMusicPlaying()) << "no longer current, so the same piece starts again";
}

TEST_F(MusicBus, EffectsPlayOverTheMusic) {
  start(true);
  playVitoriaFor(0);
  effect(Sounds::Vitoria);
  // Music does not take up a mixer channel, so the one counted is the effect.
  EXPECT_EQ(playingChannels(device), 1);
  EXPECT_TRUE(device.isMusicPlaying());
}
