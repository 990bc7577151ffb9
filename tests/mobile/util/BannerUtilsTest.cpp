/*
 * Tests how three standard banner sizes are turned into scene units and which of them is chosen
 * for a stage. A side is its nominal length times dpi / 160, then times the stage side over the
 * full-screen side, with the fraction cut off. A computed size is kept until reset, while the
 * choice is made afresh against the current stage width. This state is static, so startOn() clears
 * it before loading device facts, and TearDown clears it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/util/BannerUtils.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/scene/Stage.h"
#include "platform/testing/LogCapture.h"

using mobile::util::BannerUtils;
using mobile::util::DeviceInfo;
using platform::native::DeviceFacts;

namespace {

DeviceFacts fullScreen(int width, int height, double dpi) {
  DeviceFacts facts;
  facts.manufacturer = "Google";
  facts.screenWidth = facts.fullScreenWidth = width;
  facts.screenHeight = facts.fullScreenHeight = height;
  facts.dpi = dpi;
  return facts;
}

DeviceFacts emulated(const std::string& name) {
  DeviceFacts facts;
  // The function returns a value, so the fatal ASSERT form cannot be used here; an unknown name is
  // reported and the facts are returned as they are.
  EXPECT_TRUE(DeviceFacts::emulate(name, facts)) << name;
  return facts;
}

class BannerUtilsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    BannerUtils::reset();
    DeviceInfo::init(DeviceFacts{});
  }
  void startOn(const DeviceFacts& facts) {
    // Sizes kept from earlier facts would otherwise be used for the new device.
    BannerUtils::reset();
    DeviceInfo::init(facts);
  }
};

struct ChoiceRow {
  std::string name;
  DeviceFacts facts;
  int stageWidth;  // 0: the stage is left at the full-screen size
  int stageHeight;
  std::string expectedSize;
  int expectedWidth;
  int expectedHeight;
};

std::vector<ChoiceRow> choiceRows() {
  // A size must be strictly narrower than the stage: 728 on a stage of 728 gives way to 468, but
  // fits one of 729. The smallest size is the last resort and is taken even when it does not fit.
  // In the half-screen row the leaderboard is 728 x 2 / 2 = 728, too wide for 720, so the 468 one
  // is taken.
  return {
      // Leaderboard 1456 and IAB banner 936 pixels: neither fits 720.
      {"phone_720_at_320dpi", fullScreen(720, 1280, 320), 0, 0, "banner", 640, 100},
      {"tablet_1600_at_160dpi", fullScreen(1600, 2560, 160), 0, 0, "iabLeaderboard", 728, 90},
      {"leaderboard_exactly_as_wide", fullScreen(728, 1024, 160), 0, 0, "iabBanner", 468, 60},
      {"leaderboard_one_narrower", fullScreen(729, 1024, 160), 0, 0, "iabLeaderboard", 728, 90},
      {"iab_banner_exactly_as_wide", fullScreen(468, 800, 160), 0, 0, "banner", 320, 50},
      {"iab_banner_one_narrower", fullScreen(469, 800, 160), 0, 0, "iabBanner", 468, 60},
      // The stage at half the screen: every pixel is half a scene unit.
      {"stage_half_the_screen", fullScreen(1440, 2560, 320), 720, 1280, "iabBanner", 468, 60},
      // 969.15 x 119.81 scene units, cut.
      {"fractions_are_cut", fullScreen(1080, 1920, 213), 0, 0, "iabLeaderboard", 969, 119},
      // 840 x 131.25: the plain banner, however wide the IAB one would be.
      {"android_phone", emulated("android-phone"), 0, 0, "banner", 840, 131},
      {"android_tablet", emulated("android-tablet"), 0, 0, "iabLeaderboard", 1456, 180},
      // 652 x 101.9: wider than the 640-pixel screen, still the smallest standard size.
      {"iphone", emulated("iphone"), 0, 0, "banner", 652, 101},
      {"ipad", emulated("ipad"), 0, 0, "iabLeaderboard", 1201, 148},
  };
}

class BannerChoice : public BannerUtilsTest, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(BannerChoice, TakesTheLargestSizeNarrowerThanTheStage) {
  const ChoiceRow& row = GetParam();
  startOn(row.facts);
  // With a width of 0 init is not called, and the full-screen size stands in for the stage.
  if (row.stageWidth > 0) BannerUtils::init(row.stageWidth, row.stageHeight);
  EXPECT_EQ(BannerUtils::resolveBannerSize(), row.expectedSize);
  EXPECT_EQ(BannerUtils::getCurrentBannerSize(),
            (platform::Rect{0, 0, double(row.expectedWidth), double(row.expectedHeight)}));
}

// The framework accepts only letters, digits and underscores in these names and needs them to be
// unique, which limits what a row may be called.
std::string rowName(const ::testing::TestParamInfo<ChoiceRow>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(Screens, BannerChoice, ::testing::ValuesIn(choiceRows()), rowName);

}  // namespace

TEST_F(BannerUtilsTest, EverySizeInSceneUnits) {
  // Density doubles the pixels and the half-size stage halves them again, so the nominal sizes
  // come out unchanged.
  startOn(fullScreen(1440, 2560, 320));
  BannerUtils::init(720, 1280);
  EXPECT_EQ(BannerUtils::getBannerWidth(), 320);
  EXPECT_EQ(BannerUtils::getBannerHeight(), 50);
  EXPECT_EQ(BannerUtils::getIabBannerWidth(), 468);
  EXPECT_EQ(BannerUtils::getIabBannerHeight(), 60);
  EXPECT_EQ(BannerUtils::getIabLeaderboardWidth(), 728);
  EXPECT_EQ(BannerUtils::getIabLeaderboardHeight(), 90);
}

TEST_F(BannerUtilsTest, EachAxisScalesByItsOwnStageSide) {
  // A stage squeezed to half the width but the full height of the screen.
  startOn(fullScreen(720, 1280, 320));
  // The width is 320 x 2 x 360 / 720 = 320, while the height is 50 x 2 x 1280 / 1280 = 100.
  BannerUtils::init(360, 1280);
  EXPECT_EQ(BannerUtils::getBannerWidth(), 320);
  EXPECT_EQ(BannerUtils::getBannerHeight(), 100);
}

TEST_F(BannerUtilsTest, SizesAreKeptWhenTheStageOrDeviceChanges) {
  startOn(fullScreen(1600, 2560, 160));
  // These two reads are what fixes the sizes; without them the later ones would be computed from
  // the new stage and density.
  ASSERT_EQ(BannerUtils::getIabLeaderboardWidth(), 728);
  ASSERT_EQ(BannerUtils::getBannerHeight(), 50);

  // Computed now, these would be 364 and 25.
  BannerUtils::init(400, 640);
  DeviceInfo::init(fullScreen(1600, 2560, 320));
  EXPECT_EQ(BannerUtils::getIabLeaderboardWidth(), 728);
  EXPECT_EQ(BannerUtils::getBannerHeight(), 50);
  // A size first asked for now comes from the new facts: 936 pixels on a quarter-wide stage.
  EXPECT_EQ(BannerUtils::getIabBannerWidth(), 234);
}

TEST_F(BannerUtilsTest, TheChoiceFollowsTheCurrentStageWidth) {
  startOn(fullScreen(1600, 2560, 160));
  ASSERT_EQ(BannerUtils::resolveBannerSize(), "iabLeaderboard");
  // Reading the width now keeps it at 468. First asked for after the stage change, it would be 468
  // x 700 / 1600, cut to 204.
  ASSERT_EQ(BannerUtils::getIabBannerWidth(), 468);
  // The kept leaderboard width of 728 no longer fits a stage of 700.
  BannerUtils::init(700, 2560);
  EXPECT_EQ(BannerUtils::resolveBannerSize(), "iabBanner");
  EXPECT_EQ(BannerUtils::getCurrentBannerSize(), (platform::Rect{0, 0, 468, 60}));
}

TEST_F(BannerUtilsTest, WithoutAScreenSizeOneUnitIsOnePixel) {
  platform::testing::LogCapture log{platform::log::level()};
  DeviceFacts facts;
  // Only the density is known, so the scene scale falls back to 1 and 320 becomes 640 through the
  // density alone.
  facts.dpi = 320;
  startOn(facts);
  EXPECT_EQ(BannerUtils::getBannerWidth(), 640);
  EXPECT_EQ(BannerUtils::getBannerHeight(), 100);
  EXPECT_TRUE(log.contains("[BannerUtils] no full-screen or stage size"));
  EXPECT_EQ(BannerUtils::resolveBannerSize(), "banner");
}

TEST_F(BannerUtilsTest, ABrokenDensityGivesEmptySizesNotGarbage) {
  // The product is far beyond what an int can hold; the result must be 0 and not whatever such a
  // conversion happens to give.
  startOn(fullScreen(720, 1280, 1e300));
  EXPECT_EQ(BannerUtils::getBannerWidth(), 0);
  EXPECT_EQ(BannerUtils::getBannerHeight(), 0);
}

TEST_F(BannerUtilsTest, AResizedStageChangesTheChoiceButNotTheSizeOfAPixel) {
  // A window on a 160-DPI screen: one scene unit is one pixel, before and after the resize.
  startOn(fullScreen(1000, 1500, 160));
  BannerUtils::init(1000, 1500);
  ASSERT_EQ(BannerUtils::resolveBannerSize(), "iabLeaderboard");

  struct Row {
    int width;
    const char* choice;
    platform::Rect size;
  };
  // The widths go down and up again, so the choice must recover as well as shrink; 468 and 729
  // test the strict comparison from both sides.
  const Row rows[] = {{500, "iabBanner", {0, 0, 468, 60}},
                      {468, "banner", {0, 0, 320, 50}},
                      {729, "iabLeaderboard", {0, 0, 728, 90}},
                      {360, "banner", {0, 0, 320, 50}}};
  for (const Row& row : rows) {
    // Unlike init, this changes the width used for the choice but not the scale. Rescaled for the
    // stage of 468, the plain banner would be 320 x 468 / 1000, cut to 149, instead of 320.
    BannerUtils::stageResized(row.width, row.width * 2);
    EXPECT_EQ(BannerUtils::resolveBannerSize(), row.choice) << row.width;
    // Sizes first asked for after a resize are scaled as the first ones were.
    EXPECT_EQ(BannerUtils::getCurrentBannerSize(), row.size) << row.width;
  }
}

TEST_F(BannerUtilsTest, AFollowedStageIsHeardBeforeItsOtherListeners) {
  startOn(fullScreen(640, 960, 160));
  platform::scene::Stage stage(640, 960);
  BannerUtils::init(640, 960);
  std::string seenByLayout;
  stage.addEventListener(platform::scene::events::RESIZE,
                         [&seenByLayout](platform::scene::Event&) { seenByLayout = BannerUtils::resolveBannerSize(); });
  // Following starts after the layout listener was added, so plain registration order would let
  // the layout see the old choice; the checks below need BannerUtils to be told first.
  BannerUtils::followStage(&stage);
  ASSERT_EQ(BannerUtils::resolveBannerSize(), "iabBanner");

  stage.setSize(360, 640);
  EXPECT_EQ(seenByLayout, "banner") << "a layout on the resize finds the new choice";
  stage.setSize(800, 1200);
  EXPECT_EQ(seenByLayout, "iabLeaderboard");

  // The stage is a local object, so following ends before it goes out of scope. The next resize to
  // 360 would mean the plain banner, but the choice made for 800 must remain.
  BannerUtils::followStage(nullptr);
  stage.setSize(360, 640);
  EXPECT_EQ(seenByLayout, "iabLeaderboard") << "no longer followed: the choice stays";
}
