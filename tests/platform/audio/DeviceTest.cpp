/*
 * Tests the audio device from opening to closing with the dummy SDL driver, so no sound hardware
 * is needed. Loads are tried on the shipped sounds and on bad files, both directly and through
 * loadSoundAsync, whose completions run inside poll(). Because an open device blocks a second one,
 * each test opens its own and lets it close before the next begins. The closed-device tests share
 * one helper that goes through the calls and expects each to report failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"

using namespace platform::audio;
using namespace audio_test;

namespace {

struct ShippedSound {
  const char* name;
  double nominalMs;
};

// The lengths the sounds were made with.
constexpr ShippedSound SHIPPED[] = {
    {"vitoria", 1500},  {"borracha", 350}, {"botao", 80}, {"page_flip01", 600},
    {"rabisco01", 300}, {"dica", 500},     {"erro", 300}, {"menu", 300},
};

// GoogleTest finds this by argument type and uses it to show a parameter by name instead of as raw
// bytes.
void PrintTo(const ShippedSound& sound, std::ostream* os) { *os << sound.name; }

// Binary mode keeps the bytes as given. The temporary stream closes at the end of its statement,
// so the file is complete before the path is returned.
std::string writeFile(const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(SUDOKU_TEST_OUTPUT_DIR);
  const std::string path = std::string(SUDOKU_TEST_OUTPUT_DIR) + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace

TEST(AudioDevice, OpensWithTheDummyDriver) {
  AudioDevice device;
  ASSERT_TRUE(device.open()) << "no audio device with SDL_AUDIODRIVER="
                             << (std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "unset");
  EXPECT_TRUE(device.isOpen());
  EXPECT_EQ(device.channelCount(), AudioDevice::INITIAL_CHANNELS);
  device.close();
  EXPECT_FALSE(device.isOpen());
  EXPECT_TRUE(device.open()) << "a closed device opens again";
}

TEST(AudioDevice, SecondDeviceStaysSilentWhileTheFirstIsOpen) {
  AudioDevice first;
  ASSERT_TRUE(first.open());
  platform::testing::LogCapture log{platform::log::level()};
  AudioDevice second;
  EXPECT_FALSE(second.open());
  EXPECT_TRUE(log.contains("[Audio] another audio device is open already"));
  EXPECT_TRUE(first.isOpen());
  first.close();
  EXPECT_TRUE(second.open()) << "the mixer is free again once the first device closed";
}

TEST(AudioDevice, ReportsTheMissingDeviceInOneClearLine) {
  // An audio driver that does not exist stands for a machine without sound.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because the pointer from getenv may no longer be valid once setenv has
  // changed the variable. An unset variable is remembered by old being null.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::testing::LogCapture log{platform::log::level()};
  AudioDevice device;
  const bool opened = device.open();
  // The environment is restored before any check, since a failing ASSERT would leave the test and
  // the tests after it would run with a driver that does not exist.
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(opened);
  // The count is asserted first because the next checks read lines()[0]. Comparing rfind with a
  // start of 0 against 0 means that the line begins with that text.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("[Audio] no audio device: ", 0), 0u) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("; the game stays silent"), std::string::npos) << log.lines()[0];
  EXPECT_FALSE(device.isOpen());
}

class ShippedSounds : public OpenDevice, public ::testing::WithParamInterface<ShippedSound> {};

TEST_P(ShippedSounds, LoadWithTheirLength) {
  const ShippedSound& expected = GetParam();
  auto sound = load(expected.name);
  ASSERT_NE(sound, nullptr);
  // The range runs from 90 percent of the nominal length to 100 ms above it: 72 to 180 ms for
  // botao, 1350 to 1600 ms for vitoria.
  EXPECT_GE(sound->durationMs(), expected.nominalMs * 0.9);
  EXPECT_LE(sound->durationMs(), expected.nominalMs + 100);
  EXPECT_EQ(sound->path(), soundPath(expected.name));
}

INSTANTIATE_TEST_SUITE_P(AllEight, ShippedSounds, ::testing::ValuesIn(SHIPPED),
                         [](const auto& param) { return std::string(param.param.name); });

struct BadFile {
  const char* label;
  const char* fileName;  // written to the output folder; nullptr: a path that does not exist
  const char* bytes;
};

void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.label; }

class BadFiles : public OpenDevice, public ::testing::WithParamInterface<BadFile> {
 protected:
  // Writes the file again on every call, so the tests call it once and keep the path.
  std::string path() const {
    const BadFile& bad = GetParam();
    if (!bad.fileName) return std::string(SUDOKU_TEST_OUTPUT_DIR) + "/no-such-sound.mp3";
    return writeFile(bad.fileName, bad.bytes);
  }
};

TEST_P(BadFiles, FailCleanlyWithALogLine) {
  const std::string file = path();
  platform::testing::LogCapture log{platform::log::level()};
  std::string error;
  EXPECT_EQ(device.loadSound(file, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(log.contains("[Audio] cannot load sound " + file));

  // Cleared so that the text left by loadSound cannot pass for a reason given by loadMusic.
  error.clear();
  EXPECT_EQ(device.loadMusic(file, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(log.contains("[Audio] cannot load music " + file));
}

TEST_P(BadFiles, NeverCompleteAnAsynchronousLoad) {
  const std::string file = path();
  platform::testing::LogCapture log{platform::log::level()};
  bool completed = false;
  // The request itself is accepted although the file is bad, so true here does not promise a
  // completion. The failure shows only in the log, and the callback is not called however often
  // poll() runs.
  ASSERT_TRUE(device.loadSoundAsync(file, [&](std::shared_ptr<Sound>) { completed = true; }));
  for (int i = 0; i < 5; ++i) device.poll();
  EXPECT_FALSE(completed);
  EXPECT_TRUE(log.contains("[Audio] cannot load sound " + file));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFiles,
                         ::testing::Values(BadFile{"Missing", nullptr, ""}, BadFile{"Empty", "empty.mp3", ""},
                                           BadFile{"Garbage", "garbage.mp3", "this is not a sound at all, only text\n"},
                                           BadFile{"TruncatedWav", "truncated.wav", "RIFF\x24\x00\x00\x00WAVEfmt "}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(OpenDevice, AsynchronousLoadCompletesOnTheNextPoll) {
  std::shared_ptr<Sound> loaded;
  ASSERT_TRUE(device.loadSoundAsync(soundPath("dica"), [&](std::shared_ptr<Sound> s) { loaded = std::move(s); }));
  EXPECT_EQ(loaded, nullptr) << "completes only in poll()";
  device.poll();
  ASSERT_NE(loaded, nullptr);
  EXPECT_GT(loaded->durationMs(), 0);
}

TEST_F(OpenDevice, LoadRequestedByACompletionWaitsForTheFollowingPoll) {
  int completions = 0;
  ASSERT_TRUE(device.loadSoundAsync(soundPath("botao"), [&](std::shared_ptr<Sound>) {
    ++completions;
    // Queued from inside a completion, so poll() is still running. The new load must not be
    // completed in the same pass: the count is 1 after the first poll and 2 after the second.
    device.loadSoundAsync(soundPath("menu"), [&](std::shared_ptr<Sound>) { ++completions; });
  }));
  device.poll();
  EXPECT_EQ(completions, 1);
  device.poll();
  EXPECT_EQ(completions, 2);
}

// Every call on a device that never opened, or was closed, does nothing and reports failure.
void expectEveryCallFails(AudioDevice& device, const std::shared_ptr<Sound>& sound,
                          const std::shared_ptr<Music>& music) {
  std::string error;
  EXPECT_EQ(device.loadSound(soundPath("botao"), &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(device.loadMusic(soundPath("vitoria")), nullptr);
  bool completed = false;
  EXPECT_FALSE(device.loadSoundAsync(soundPath("botao"), [&](auto) { completed = true; }));
  // play takes a reference, so a null sound cannot be passed and this check is skipped for the
  // device that never opened. The music is handed over as a pointer and may be null.
  if (sound) {
    EXPECT_EQ(device.play(*sound, 0, 1.0), -1);
  }
  EXPECT_FALSE(device.stop(0));
  EXPECT_FALSE(device.setVolume(0, 0.5));
  EXPECT_FALSE(device.isPlaying(0));
  EXPECT_FALSE(device.playMusic(music, 0, 0, 1.0));
  EXPECT_FALSE(device.pauseMusic());
  EXPECT_FALSE(device.resumeMusic());
  EXPECT_FALSE(device.stopMusic());
  EXPECT_FALSE(device.setMusicVolume(0.5));
  EXPECT_FALSE(device.isMusicPlaying());
  EXPECT_EQ(device.musicPositionMs(), -1);
  bool notified = false;
  device.setOnChannelFinished([&](int) { notified = true; });
  device.setOnMusicFinished([&] { notified = true; });
  device.poll();
  EXPECT_FALSE(completed);
  EXPECT_FALSE(notified);
}

TEST(ClosedDevice, NeverOpenedEveryCallFails) {
  AudioDevice device;
  expectEveryCallFails(device, nullptr, nullptr);
}

TEST(ClosedDevice, AfterCloseEveryCallFailsAndNothingIsReported) {
  AudioDevice device;
  ASSERT_TRUE(device.open());
  // Both have to be loaded while the device is open, because loading fails after close(). They let
  // the helper try play and playMusic with real objects.
  auto sound = device.loadSound(soundPath("vitoria"));
  auto music = device.loadMusic(soundPath("vitoria"));
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(music, nullptr);
  bool notified = false;
  device.setOnChannelFinished([&](int) { notified = true; });
  device.setOnMusicFinished([&] { notified = true; });
  // Something has to be playing when close() is called, or the silence of the two listeners
  // afterwards would prove nothing.
  ASSERT_GE(device.play(*sound, 0, 1.0), 0);
  ASSERT_TRUE(device.playMusic(music, 0, 0, 1.0));
  device.close();
  // Finish notices would be delivered by poll(), so it is called once after close() to show that
  // none was left waiting.
  device.poll();
  EXPECT_FALSE(notified) << "sounds stopped by close() are no news";
  expectEveryCallFails(device, sound, music);
  // The sound and the music outlive the device and are freed safely afterwards.
}
