/*
 * Checks how AsyncSoundLoader loads sounds by name through an audio device and when it calls back.
 * A new name is completed by a later device.poll(), requests made meanwhile share that load, and a
 * loaded name is answered inside the call. Names that cannot load are never answered, are logged
 * once and must not keep their callbacks. Each loader works on a device it is given by pointer, so
 * the tests keep the device alive longer than the loader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SoundTestSupport.h"
#include "sudoku/sounds/Sounds.h"
#include "sudoku/utils/AsyncSoundLoader.h"
#include "support/TempFolder.h"

using namespace sound_test;
using sudoku::sounds::Sounds;
using sudoku::utils::AsyncSoundLoader;

namespace {

class Loader : public ::testing::Test {
 protected:
  // The loader already holds the device's address when the device is opened here. A failed fatal
  // check in SetUp() keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(device.open()) << "no audio device with the dummy driver"; }

  // Declared before the loader, which takes its address: members are built in this order and
  // destroyed in reverse, so the loader goes first.
  platform::audio::AudioDevice device;
  AsyncSoundLoader loader{&device, SHIPPED_ASSETS};
};

// Makes `root` an application directory whose sound folder holds one good file and one that is
// not audio.
const std::filesystem::path& brokenApplicationDirectory(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "sounds");
  // copy_file() throws if the target exists, so each call needs a fresh folder.
  std::filesystem::copy_file(SHIPPED_ASSETS / "sounds/botao.mp3", root / "sounds/botao.mp3");
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // loader reads it.
  std::ofstream(root / "sounds/broken.mp3", std::ios::binary) << "this is not an mp3 file";
  // Hands back the caller's own path so the call can stand inside a constructor's arguments.
  return root;
}

}  // namespace

TEST_F(Loader, EveryShippedNameLoadsFromTheSoundsFolder) {
  for (const char* name : {Sounds::Vitoria, Sounds::Borracha, Sounds::Botao, Sounds::PageFlip, Sounds::Rabisco,
                           Sounds::Dica, Sounds::Erro, Sounds::Menu}) {
    int completions = 0;
    loader.loadSound(name, [&] { ++completions; });
    EXPECT_EQ(completions, 0) << name << ": a new name completes on the next poll, not inside the request";
    device.poll();
    EXPECT_EQ(completions, 1) << name;
    auto sound = loader.getSound(name);
    ASSERT_NE(sound, nullptr) << name;
    EXPECT_EQ(std::filesystem::path(sound->path()), SHIPPED_ASSETS / "sounds" / (std::string(name) + ".mp3"));
    EXPECT_GT(sound->durationMs(), 0) << name;
  }
}

TEST_F(Loader, LogsTheAddressOnceAndAnswersLaterRequestsAtOnce) {
  // Capturing starts before the first request, so the single address line is counted over all
  // three requests.
  LogCapture log;
  int first = 0;
  int whileLoading = 0;
  loader.loadSound("dica", [&] { ++first; });
  loader.loadSound("dica", [&] { ++whileLoading; });
  device.poll();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(whileLoading, 1) << "a request made while the file loads is answered by the same load";

  int later = 0;
  loader.loadSound("dica", [&] { ++later; });
  EXPECT_EQ(later, 1) << "a loaded name is answered inside the request";
  device.poll();
  // One call for each of the three requests; this further poll would expose a callback that was
  // kept and run again.
  EXPECT_EQ(first + whileLoading + later, 3) << "nobody is called twice";

  const std::string address = (SHIPPED_ASSETS / "sounds/dica.mp3").string();
  EXPECT_EQ(log.countContaining("[AsyncSoundLoader] " + address), 1);
}

TEST_F(Loader, GetSoundKnowsOnlyLoadedNames) {
  EXPECT_EQ(loader.getSound(""), nullptr);
  EXPECT_EQ(loader.getSound("botao"), nullptr) << "never requested";
  // An empty callback is allowed: the sound still loads and can be fetched after the poll.
  loader.loadSound("botao", {});
  EXPECT_EQ(loader.getSound("botao"), nullptr) << "still loading";
  device.poll();
  EXPECT_NE(loader.getSound("botao"), nullptr);
}

TEST_F(Loader, AFileThatCannotBeLoadedNeverCompletes) {
  const test_support::TempFolder app("sound-broken-app");
  AsyncSoundLoader brokenLoader(&device, brokenApplicationDirectory(app.path()));
  for (const char* name : {"no_such_sound", "broken"}) {
    LogCapture log;
    int completions = 0;
    brokenLoader.loadSound(name, [&] { ++completions; });
    // Polls over a stretch of time instead of once, so that a late answer would be noticed as
    // well.
    pollFor(device, 0.05);
    // The failure is remembered by name, so this second request adds no log line.
    brokenLoader.loadSound(name, [&] { ++completions; });
    pollFor(device, 0.05);
    EXPECT_EQ(completions, 0) << name << ": neither the first request nor a later one is answered";
    EXPECT_EQ(brokenLoader.getSound(name), nullptr) << name;
    EXPECT_EQ(log.countContaining("[Audio] cannot load sound"), 1) << name << ": one line, and no second attempt";
  }
  int good = 0;
  brokenLoader.loadSound("botao", [&] { ++good; });
  device.poll();
  EXPECT_EQ(good, 1) << "a bad file spoils nothing else";
}

TEST(LoaderWithoutDevice, StaysSilentWithOneLinePerName) {
  // This device is never opened, so the loader has a device but cannot load with it.
  platform::audio::AudioDevice closed;
  LogCapture log;
  AsyncSoundLoader loader(&closed, SHIPPED_ASSETS);
  int completions = 0;
  loader.loadSound("botao", [&] { ++completions; });
  loader.loadSound("botao", [&] { ++completions; });
  closed.poll();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(loader.getSound("botao"), nullptr);
  EXPECT_EQ(log.countContaining("[AsyncSoundLoader] no audio device; botao stays silent"), 1);
}

TEST(LoaderLifetime, ALoadThatCompletesAfterTheLoaderIsGoneIsDropped) {
  platform::audio::AudioDevice device;
  ASSERT_TRUE(device.open());
  int completions = 0;
  {
    AsyncSoundLoader loader(&device, SHIPPED_ASSETS);
    // The block ends with the load still pending, and the poll after it finds the loader gone. The
    // counter and the device live outside the block, so a stray callback would be counted.
    loader.loadSound("botao", [&] { ++completions; });
  }
  device.poll();
  EXPECT_EQ(completions, 0);
}

// Every play request of a sound asks the loader first, so a sound that never loads is asked for
// again and again for the whole run; what those requests hand over must not pile up.
TEST(LoaderOfASoundThatNeverLoads, LetsGoOfEveryRequestAndAnswersNone) {
  const test_support::TempFolder app("sound-never-app");
  platform::audio::AudioDevice device;
  ASSERT_TRUE(device.open());
  platform::audio::AudioDevice closed;
  AsyncSoundLoader fromBadFiles(&device, brokenApplicationDirectory(app.path()));
  AsyncSoundLoader withoutDevice(&closed, SHIPPED_ASSETS);
  AsyncSoundLoader withNoDeviceAtAll(nullptr, SHIPPED_ASSETS);
  struct Case {
    const char* label;
    // A reference, because two of the cases share one loader.
    AsyncSoundLoader& loader;
    const char* name;
  };
  for (const Case& c : {Case{"missing file", fromBadFiles, "no_such_sound"}, Case{"not audio", fromBadFiles, "broken"},
                        Case{"closed device", withoutDevice, "botao"}, Case{"no device", withNoDeviceAtAll, "botao"}}) {
    // Each request holds a share of `held` for as long as the loader keeps its callback.
    const auto held = std::make_shared<int>(0);
    int completions = 0;
    // The inner lambda copies `held`, so each callback the loader keeps adds one to its use count;
    // the outer one refers to it and adds nothing.
    auto request = [&] { c.loader.loadSound(c.name, [held, &completions] { ++completions; }); };
    request();
    request();
    // Polls the open device alone. The cases without a usable device must let go of their requests
    // with no poll of their own.
    pollFor(device, 0.05);
    EXPECT_EQ(held.use_count(), 1) << c.label << ": the failed load let go of its requests";
    // If these were kept, the count would stand at 1001 instead of 1.
    for (int i = 0; i < 1000; ++i) request();
    device.poll();
    EXPECT_EQ(held.use_count(), 1) << c.label << ": later requests are not kept";
    EXPECT_EQ(completions, 0) << c.label << ": a sound that never loads completes nothing";
    EXPECT_EQ(c.loader.getSound(c.name), nullptr) << c.label;
  }
  int good = 0;
  fromBadFiles.loadSound("botao", [&] { ++good; });
  device.poll();
  EXPECT_EQ(good, 1) << "a bad file spoils nothing else";
}
