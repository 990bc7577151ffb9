// Pictures with a dark twin beside them, loaded outside the atlas (the loader bar, the share
// popup's atlas): in the look in force, and switching with it.

#include "platform/assets/LookPicture.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Image.h"
#include "platform/core/Look.h"
#include "platform/scene/LookSwitch.h"
#include "support/TempFolder.h"

namespace {

using platform::Look;

// The pixels are four bytes each, hence the step of 4. All are opaque, and red alone marks which
// file a texture was read from.
platform::Image filled(std::uint8_t red) {
  platform::Image image(4, 2);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = red;
    image.pixels[i + 3] = 255;
  }
  return image;
}

// Bar has a dark twin, found by the -dark ending, and Alone has none. Reds of 10, 20 and 30 tell
// the three files apart.
struct LookPictureTest : ::testing::Test {
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(platform::savePng(filled(10), (folder / "Bar.png").string(), error)) << error;
    ASSERT_TRUE(platform::savePng(filled(20), (folder / "Bar-dark.png").string(), error)) << error;
    ASSERT_TRUE(platform::savePng(filled(30), (folder / "Alone.png").string(), error)) << error;
  }
  // The look outlives the fixture, so it is put back to light for the tests that follow.
  // GoogleTest runs this even when an ASSERT ended the test body early.
  void TearDown() override { platform::scene::applyLook(Look::Light, {}); }
  test_support::TempFolder folder{"looks"};
};

}  // namespace

TEST_F(LookPictureTest, APictureIsLoadedInTheLookInForceAndFollowsItsChanges) {
  const std::string bar = (folder / "Bar.png").string();
  const std::string alone = (folder / "Alone.png").string();
  for (const Look start : {Look::Light, Look::Dark}) {
    platform::scene::applyLook(start, {});
    EXPECT_EQ(platform::assets::lookPicturePath(bar), start == Look::Dark ? (folder / "Bar-dark.png").string() : bar);
    EXPECT_EQ(platform::assets::lookPicturePath(alone), alone) << "no twin: the light picture in both looks";
    std::string error;
    auto texture = platform::assets::loadLookPicture(bar, error);
    auto single = platform::assets::loadLookPicture(alone, error);
    ASSERT_TRUE(texture && single) << error;
    // The look goes away from the start and back again, on the same two texture objects. Bar must
    // change its pixels each time without being loaded anew, red 10 in light and 20 in dark, while
    // Alone stays at 30.
    for (const Look now : {start, start == Look::Dark ? Look::Light : Look::Dark, start}) {
      platform::scene::applyLook(now, {});
      EXPECT_EQ(texture->pixels().at(1, 1)[0], now == Look::Dark ? 20 : 10) << platform::lookName(now);
      EXPECT_EQ(single->pixels().at(1, 1)[0], 30) << platform::lookName(now);
    }
  }
  std::string error;
  EXPECT_FALSE(platform::assets::loadLookPicture((folder / "Missing.png").string(), error));
  EXPECT_FALSE(error.empty());
}
