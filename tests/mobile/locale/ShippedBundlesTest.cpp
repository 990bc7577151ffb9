/*
 * Loads real language files through LocaleManager and checks the order in which a translated text
 * shows its parameters. The manager's state is static, so each test resets it before init and
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/ShippedAssets.h"
#include "platform/core/TaskQueue.h"
#include "platform/io/AppDirectory.h"

using mobile::locale::LocaleManager;

namespace {

// Loads one of the shipped language files the way start-up does.
class ShippedBundle : public testing::Test {
 protected:
  void SetUp() override {
    LocaleManager::reset();
    LocaleManager::init(&_directory);
  }
  void TearDown() override { LocaleManager::reset(); }

  bool load(const std::string& language) {
    bool success = false;
    LocaleManager::initDeviceLocaleManager(language, true,
                                           [&](const std::string&, const std::string&, bool ok) { success = ok; });
    // Runs queued tasks until the main queue is empty. The limit of 100 turns ends the wait even
    // if tasks keep queuing new ones; success stays false if the callback has not run.
    for (int turn = 0; turn < 100 && !platform::mainQueue().empty(); ++turn) {
      platform::mainQueue().runPending();
    }
    return success;
  }

  // A member, so the pointer handed to init stays valid until TearDown has reset the manager.
  platform::io::AppDirectory _directory{shipped::assetDir()};
};

TEST_F(ShippedBundle, EndGameTimeReadsMinutesThenSecondsInEnglish) {
  ASSERT_TRUE(load("en"));
  EXPECT_EQ(LocaleManager::getString("game.endgame.time", {"05", "07"}), "Time: 05 : 07");
}

TEST_F(ShippedBundle, EndGameTimeReadsSecondsFirstInArabic) {
  ASSERT_TRUE(load("ar"));
  const std::string text = LocaleManager::getString("game.endgame.time", {"05", "07"});
  EXPECT_NE(text.find("07 : 05"), std::string::npos) << text;
}

}  // namespace
