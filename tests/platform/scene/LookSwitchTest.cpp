// Switching the look for everything drawn: pictures with a dark twin upload its pixels into the
// same texture (regions too), colours set in code go through the palette, white tints stay.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Look.h"
#include "platform/scene/Image.h"
#include "platform/scene/LookSwitch.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Texture.h"
#include "platform/testing/TestHost.h"

using Picture = platform::Image;
using platform::Look;
using platform::LookState;
using platform::testing::TestHost;
using namespace platform::scene;

namespace {

Picture solid(int w, int h, std::uint32_t rgb) {
  Picture image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto* p = image.at(x, y);
      p[0] = (rgb >> 16) & 0xFF, p[1] = (rgb >> 8) & 0xFF, p[2] = rgb & 0xFF, p[3] = 255;
    }
  }
  return image;
}

// Left half one colour, right half another: regions tell them apart.
Picture halves(std::uint32_t left, std::uint32_t right) {
  Picture image = solid(8, 4, left);
  const Picture r = solid(4, 4, right);
  for (int y = 0; y < 4; ++y) {
    for (int x = 4; x < 8; ++x) {
      for (int c = 0; c < 4; ++c) image.at(x, y)[c] = r.at(x - 4, y)[c];
    }
  }
  return image;
}

// Packs the pixel as 0xRRGGBB and drops alpha, so it compares directly with the colours written in
// the tests.
std::uint32_t rgbAt(const Picture& frame, int x, int y) {
  const auto* p = frame.at(x, y);
  return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// Each line pairs a light colour with its dark one: 336699 turns into 99CCFF. The static is parsed
// on the first call and keeps the returned reference valid.
const platform::ColourPalette& darkPalette() {
  static const auto palette = platform::ColourPalette::parse("#ffffff #202020\n#336699 #99ccff\n");
  return *palette;
}

// Every test starts and ends in the light look, as the process does.
struct LookSwitch : ::testing::Test {
  // The look is kept in static state that outlasts a test, so it is reset on both sides of each
  // one.
  void SetUp() override { applyLook(Look::Light, {}); }
  void TearDown() override { applyLook(Look::Light, {}); }
};

}  // namespace

TEST_F(LookSwitch, APictureWithADarkTwinShowsItsPixelsInTheSameTextureAndItsRegionsFollow) {
  TestHost host(40, 20);
  int lightReads = 0, darkReads = 0;
  // The two functions read the picture again in the light or the dark look, and the last argument
  // tells which look the pixels passed in belong to. Counting the calls shows when a file would be
  // read.
  auto picture = Texture::fromImage(
      halves(0xFF0000, 0x00FF00), false, 1,
      [&](Picture& out) {
        ++lightReads;
        out = halves(0xFF0000, 0x00FF00);
        return true;
      },
      [&](Picture& out) {
        ++darkReads;
        out = halves(0x0000FF, 0xFFFF00);
        return true;
      },
      Look::Light);
  // The region is the right half of the picture. Placed at x = 20, it covers columns 20 to 23, so
  // the samples at 1, 6 and 21 hit the left half, the right half and the region.
  auto right = Texture::region(picture, {4, 0, 4, 4});
  auto whole = std::make_shared<platform::scene::Image>(picture);
  auto part = std::make_shared<platform::scene::Image>(right);
  part->setX(20);
  host.stage().addChild(whole);
  host.stage().addChild(part);

  // Going back and forth twice shows that a switch also works on a texture that has already been
  // switched.
  const struct {
    Look look;
    std::uint32_t left, right;
  } steps[] = {{Look::Light, 0xFF0000, 0x00FF00},
               {Look::Dark, 0x0000FF, 0xFFFF00},
               {Look::Light, 0xFF0000, 0x00FF00},
               {Look::Dark, 0x0000FF, 0xFFFF00}};
  for (const auto& step : steps) {
    applyLook(step.look, darkPalette());
    const Picture frame = host.frame();
    EXPECT_EQ(rgbAt(frame, 1, 1), step.left) << platform::lookName(step.look);
    EXPECT_EQ(rgbAt(frame, 6, 1), step.right) << platform::lookName(step.look);
    EXPECT_EQ(rgbAt(frame, 21, 1), step.right) << "the region shows the same look";
    // Compares the red byte alone: 255 for the light left half, 0 for the dark one. This call
    // reads the file as well, so the read counts below depend on it.
    EXPECT_EQ(picture->pixels().at(0, 0)[0], step.left >> 16) << "pixels() reads the look in force";
  }
  // Each switch read the other look's file once; the same look twice reads nothing.
  EXPECT_EQ(darkReads, 2 + 2);  // two uploads, two pixels() checks
  // The dark look is already in force, so neither this call nor the next frame may raise the count
  // of 4.
  applyLook(Look::Dark, darkPalette());
  host.frame();
  EXPECT_EQ(darkReads, 4);
  // Only a lower bound, as the first light step starts with light pixels at hand. The return to
  // light in the third step accounts for the two reads.
  EXPECT_GE(lightReads, 2);
}

TEST_F(LookSwitch, APictureDecodedInTheLookThatWentShowsTheLookInForceFromItsFirstUpload) {
  TestHost host(8, 4);
  // The look changes before the texture is made, so the pixels handed over as light are out of
  // date from the start.
  applyLook(Look::Dark, darkPalette());
  int darkReads = 0;
  auto light = [](Picture& out) {
    out = halves(0xFF0000, 0x00FF00);
    return true;
  };
  // Both textures below share this function, so the counter is the sum of their reads.
  auto dark = [&](Picture& out) {
    ++darkReads;
    out = halves(0x0000FF, 0xFFFF00);
    return true;
  };
  // Decoded light while the dark look came in: the dark file is read for the first upload.
  auto picture = Texture::fromImage(halves(0xFF0000, 0x00FF00), false, 1, light, dark, Look::Light);
  host.stage().addChild(std::make_shared<platform::scene::Image>(picture));
  EXPECT_EQ(rgbAt(host.frame(), 1, 1), 0x0000FFu);
  EXPECT_EQ(darkReads, 1);
  // Decoded dark and dark in force: its own pixels, nothing read.
  auto second = Texture::fromImage(halves(0x0000FF, 0xFFFF00), false, 1, light, dark, Look::Dark);
  // Takes the first picture off the stage, so the next frame shows the second alone.
  host.stage().removeChildren();
  host.stage().addChild(std::make_shared<platform::scene::Image>(second));
  EXPECT_EQ(rgbAt(host.frame(), 6, 1), 0xFFFF00u);
  EXPECT_EQ(darkReads, 1);
}

TEST_F(LookSwitch, APictureOfOneLookKeepsItsPixelsAndItsUpload) {
  TestHost host(10, 10);
  auto picture = Texture::fromImage(solid(10, 10, 0x808000));
  host.stage().addChild(std::make_shared<platform::scene::Image>(picture));
  host.frame();
  // The counter is static and covers all textures, so the test compares it with its value after
  // the first frame, which made the picture's own upload.
  const auto uploads = Texture::uploadsMade();
  applyLook(Look::Dark, darkPalette());
  const Picture frame = host.frame();
  EXPECT_EQ(Texture::uploadsMade(), uploads);
  EXPECT_EQ(rgbAt(frame, 5, 5), 0x808000u) << "an untinted picture is the picture";
}

// The same white is treated in two ways: as the stage's colour it goes through the palette and
// turns to 202020 in the dark, as a picture's tint it stays. The objects stand side by side, ten
// pixels wide each, and columns 30 to 39 show the bare stage.
TEST_F(LookSwitch, CodeColoursGoThroughThePaletteAndWhiteTintsStayWhite) {
  TestHost host(40, 10);
  auto quad = std::make_shared<Quad>(10, 10, 0x336699);
  auto white = std::make_shared<platform::scene::Image>(Texture::fromImage(solid(10, 10, 0xC0C0C0)));
  white->setColor(0xFFFFFE);  // the screens' "tinted", which means no tint
  white->setX(10);
  auto tinted = std::make_shared<platform::scene::Image>(Texture::fromImage(solid(10, 10, 0xFFFFFF)));
  tinted->setColor(0x336699);
  tinted->setX(20);
  host.stage().setColor(0xFFFFFF);
  for (auto object : std::vector<DisplayObjectPtr>{quad, white, tinted}) host.stage().addChild(object);

  // For the white tint, blue C0 is 192, and 192 * 254 / 255 is about 191.2, which gives BF. Red
  // and green are multiplied by 255 / 255 and stay C0.
  const struct {
    Look look;
    std::uint32_t quad, white, tinted, stage;
  } cases[] = {// FFFFFE takes one step off the blue, in both looks alike.
               {Look::Light, 0x336699, 0xC0C0BF, 0x336699, 0xFFFFFF},
               {Look::Dark, 0x99CCFF, 0xC0C0BF, 0x99CCFF, 0x202020}};
  for (const auto& c : cases) {
    applyLook(c.look, darkPalette());
    const Picture frame = host.frame();
    EXPECT_EQ(rgbAt(frame, 5, 5), c.quad) << platform::lookName(c.look);
    EXPECT_EQ(rgbAt(frame, 15, 5), c.white) << platform::lookName(c.look);
    // The tint is multiplied into white pixels, and a rounding difference of one level either way
    // is allowed.
    EXPECT_NEAR(double(rgbAt(frame, 25, 5) >> 16), double(c.tinted >> 16), 1) << platform::lookName(c.look);
    EXPECT_NEAR(double(rgbAt(frame, 25, 5) & 0xFF), double(c.tinted & 0xFF), 1) << platform::lookName(c.look);
    EXPECT_EQ(rgbAt(frame, 35, 5), c.stage) << "the stage colour, " << platform::lookName(c.look);
  }
}

TEST_F(LookSwitch, ListenersHearEachChangeOnceAndTheGenerationCounts) {
  std::vector<Look> heard;
  // The listener writes to a local vector, so it must be removed before the test ends.
  const int id = LookState::addListener([&](Look look) { heard.push_back(look); });
  const auto before = LookState::generation();
  // Starting from the light look, only the first, third and fifth calls change anything. The
  // repeated looks must not reach the listener.
  for (Look look : {Look::Dark, Look::Dark, Look::Light, Look::Light, Look::Dark}) applyLook(look, darkPalette());
  LookState::removeListener(id);
  // This fourth change comes after the listener is gone, so the generation grows by 4 while only
  // three looks were heard.
  applyLook(Look::Light, {});
  EXPECT_EQ(heard, (std::vector<Look>{Look::Dark, Look::Light, Look::Dark}));
  EXPECT_EQ(LookState::generation(), before + 4);
  EXPECT_TRUE(LookState::palette().identity()) << "the light look maps nothing";
}
