/*
 * Plays a piece of about 1.5 seconds and checks which position the device reports, when it
 * announces the end, and what pausing, repeating, stopping and replacing do to both. The
 * MusicDevice fixture loads the piece and counts the finished notices, which arrive while a test
 * polls the device. Those tests run in real time and need margins; the last one moves a manual
 * clock by hand and can expect nearly exact numbers.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/MusicClock.h"

using namespace platform::audio;
using namespace audio_test;

namespace {

class MusicDevice : public OpenDevice {
 protected:
  void SetUp() override {
    // Must come first: loading the music needs the device that the base fixture prepares.
    OpenDevice::SetUp();
    std::string error;
    music = device.loadMusic(soundPath("vitoria"), &error);
    ASSERT_NE(music, nullptr) << error;
    device.setOnMusicFinished([this] { ++finished; });
  }

  std::shared_ptr<Music> music;
  int finished = 0;
};

}  // namespace

TEST_F(MusicDevice, KnowsItsLength) { EXPECT_NEAR(music->durationMs(), 1500, 150); }

TEST_F(MusicDevice, PlaysFromTheStartPosition) {
  ASSERT_TRUE(device.playMusic(music, 1000, 0, 1.0));
  EXPECT_TRUE(device.isMusicPlaying());
  const double position = device.musicPositionMs();
  EXPECT_GE(position, 1000);
  EXPECT_LT(position, 1300);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(pollUntil(device, [&] { return finished > 0; }));
  // About 500 ms are left after position 1000. A play from the beginning would take some 1.5 s and
  // miss this limit.
  EXPECT_LT(secondsSince(start), 1.2) << "only the rest of the piece played";
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(device.isMusicPlaying());
  // -1 stands for no current music, which keeps it apart from position 0.
  EXPECT_EQ(device.musicPositionMs(), -1);
}

TEST_F(MusicDevice, PauseKeepsThePositionAndResumeGoesOnFromIt) {
  ASSERT_TRUE(device.playMusic(music, 200, 0, 1.0));
  pollFor(device, 0.2);
  ASSERT_TRUE(device.pauseMusic());
  EXPECT_TRUE(device.isMusicPaused());
  const double paused = device.musicPositionMs();
  // Nominally 200 + 200 = 400 ms; the low bound leaves room for a slow start of the output.
  EXPECT_GT(paused, 250);
  pollFor(device, 0.4);
  EXPECT_NEAR(device.musicPositionMs(), paused, 30) << "the position stands still while paused";
  EXPECT_EQ(finished, 0);
  ASSERT_TRUE(device.resumeMusic());
  EXPECT_FALSE(device.resumeMusic()) << "already playing";
  EXPECT_NEAR(device.musicPositionMs(), paused, 60) << "resumed where it was paused";
  pollFor(device, 0.2);
  EXPECT_GT(device.musicPositionMs(), paused + 100);
}

TEST_F(MusicDevice, RepeatsPlayAgainFromTheStart) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(device.playMusic(music, 1000, 1, 1.0));
  // After the rest of the first play the second starts from the beginning.
  bool wrapped = false;
  ASSERT_TRUE(pollUntil(device, [&] {
    const double position = device.musicPositionMs();
    // The first play begins at 1000, so a position under 700 can only belong to the second. The
    // lower bound keeps out the -1 reported once the music has ended.
    wrapped = wrapped || (position >= 0 && position < 700);
    return finished > 0;
  }));
  EXPECT_TRUE(wrapped);
  // For 1500 ms this is (500 + 1500) / 1000 * 0.9 = 1.8 s.
  EXPECT_GE(secondsSince(start), (music->durationMs() - 1000 + music->durationMs()) / 1000.0 * 0.9);
  EXPECT_EQ(finished, 1) << "one notice after the last play";
}

TEST_F(MusicDevice, EndlessRepeatNeverFinishes) {
  // The second value is the largest 32-bit int, where working out the number of plays as repeats +
  // 1 would overflow.
  for (int repeats : {AudioDevice::REPEAT_FOREVER, 2147483647}) {
    // Only some 200 ms remain from 1300, so the half second of polling below has to pass the end
    // of the piece.
    ASSERT_TRUE(device.playMusic(music, 1300, repeats, 1.0)) << repeats;
    pollFor(device, 0.5);
    EXPECT_TRUE(device.isMusicPlaying()) << repeats;
    EXPECT_EQ(finished, 0) << repeats;
  }
}

TEST_F(MusicDevice, StoppingOrReplacingTheMusicIsNoFinishedNotice) {
  ASSERT_TRUE(device.playMusic(music, 0, 0, 1.0));
  ASSERT_TRUE(device.playMusic(music, 500, 0, 1.0));  // replaces the first play
  ASSERT_TRUE(device.stopMusic());
  EXPECT_FALSE(device.stopMusic());
  EXPECT_FALSE(device.pauseMusic());
  pollFor(device, 0.2);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(device.musicPositionMs(), -1);
  // A handler may start the next play from inside its notice, and that play is reported too.
  device.setOnMusicFinished([&] {
    // The handler starts a play only on the first notice, or the chain would never end. It relies
    // on `finished` still being 0 here, as checked above.
    if (++finished == 1) device.playMusic(music, 1400, 0, 1.0);
  });
  ASSERT_TRUE(device.playMusic(music, 1400, 0, 1.0));
  EXPECT_TRUE(pollUntil(device, [&] { return finished == 2; }));
}

TEST(MusicClock, MeasuresFromTheStartPositionAndStandsStillWhilePaused) {
  platform::ManualClock clock;
  MusicClock music(clock);
  EXPECT_EQ(music.positionMs(1500), -1);
  music.start(1000);
  // The clock advances in seconds while positions are in milliseconds: 1000 + 0.2 * 1000 = 1200.
  clock.advance(0.2);
  EXPECT_DOUBLE_EQ(music.positionMs(1500), 1200);
  music.pause();
  clock.advance(5);
  EXPECT_DOUBLE_EQ(music.positionMs(1500), 1200);
  music.resume();
  clock.advance(0.4);
  // 1200 + 400 = 1600, which is 100 past the length of 1500. The five seconds spent paused do not
  // count.
  EXPECT_NEAR(music.positionMs(1500), 100, 1e-6) << "the repeat starts from the beginning";
  EXPECT_NEAR(music.positionMs(-1), 1600, 1e-6) << "an unknown length never wraps";
  music.stop();
  EXPECT_EQ(music.positionMs(1500), -1);
}
