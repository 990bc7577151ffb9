// Rendered texts in the other look: their colour is a design colour of the light look, drawn
// through the look's palette, and a text on show draws itself again when the look changes.

#include <gtest/gtest.h>

#include <memory>

#include "TextSceneFixture.h"
#include "mobile/locale/TLFSprite.h"
#include "mobile/locale/TLFTextRenderer.h"
#include "platform/core/Look.h"
#include "platform/scene/LookSwitch.h"
#include "platform/scene/Texture.h"

namespace {

using platform::Look;

// The colour of the text's most opaque pixel (its ink, away from the anti-aliased edges).
std::uint32_t inkOf(const platform::Image& picture) {
  // The index points at a pixel's first byte, with its alpha three bytes on. The comparison is
  // strict, so the first of several equally opaque pixels wins. The picture must have at least one
  // pixel.
  std::size_t best = 0;
  for (std::size_t i = 3; i < picture.pixels.size(); i += 4) {
    if (picture.pixels[i] > picture.pixels[best + 3]) best = i - 3;
  }
  const auto* p = &picture.pixels[best];
  // Bytes 0x33, 0x66, 0x99 become 0x336699; alpha is left out so that the result compares directly
  // with a design colour.
  return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

class LookTextTest : public textscene::TextSceneTest {
 protected:
  void TearDown() override {
    // The look is shared by the whole program, so it has to go back to light before another test
    // draws.
    platform::scene::applyLook(Look::Light, {});
    TextSceneTest::TearDown();
  }
  static const platform::ColourPalette& palette() {
    // The static local is parsed once and lives on, which keeps the returned reference valid. Its
    // one line turns the light look's 0x336699 into 0x99CCFF.
    static const auto p = platform::ColourPalette::parse("#336699 #99ccff\n");
    return *p;
  }
};

TEST_F(LookTextTest, ASpriteOnShowIsDrawnAgainInTheNewLooksColourAndBack) {
  auto sprite = mobile::locale::TLFSprite::fromPlainText("Sudoku", formatOf(40, 0x336699), 300, 80);
  host->stage().addChild(sprite);
  host->frame();
  // Holding this pointer keeps the first texture alive, so a different pointer later really means
  // a new texture and not a reused address.
  const auto lightTexture = textureOf(sprite->image());
  EXPECT_EQ(inkOf(lightTexture->pixels()), 0x336699u);

  platform::scene::applyLook(Look::Dark, palette());
  host->frame();
  ASSERT_NE(textureOf(sprite->image()), lightTexture) << "drawn again";
  EXPECT_EQ(inkOf(textureOf(sprite->image())->pixels()), 0x99CCFFu);
  EXPECT_EQ(sprite->color(), 0x336699u) << "the sprite keeps its design colour";

  platform::scene::applyLook(Look::Light, {});
  host->frame();
  EXPECT_EQ(inkOf(textureOf(sprite->image())->pixels()), 0x336699u);
  // The pixels are compared byte for byte, so a round trip through the dark look must leave no
  // trace in the drawing.
  EXPECT_EQ(textureOf(sprite->image())->pixels().pixels, lightTexture->pixels().pixels) << "the same picture as before";
}

TEST_F(LookTextTest, AListTextOnShowIsDrawnAgainToo) {
  auto text = std::make_shared<mobile::locale::TLFTextRenderer>();
  text->setTextFormat(formatOf(24, 0x336699));
  text->setText("Easy");
  host->stage().addChild(text);
  text->validate();
  host->frame();
  EXPECT_EQ(inkOf(text->image()->texture()->pixels()), 0x336699u);
  platform::scene::applyLook(Look::Dark, palette());
  host->frame();
  EXPECT_EQ(inkOf(text->image()->texture()->pixels()), 0x99CCFFu);
}

TEST_F(LookTextTest, AColourThePaletteDoesNotNameHasItsLightnessTurnedOver) {
  // The look is set before the sprite exists, so this covers the first drawing and not a redraw.
  // The palette has no entry for 0x202020, and the expected ink comes from the fallback function
  // itself.
  platform::scene::applyLook(Look::Dark, palette());
  auto sprite = mobile::locale::TLFSprite::fromPlainText("Sudoku", formatOf(40, 0x202020), 300, 80);
  host->stage().addChild(sprite);
  host->frame();
  EXPECT_EQ(inkOf(textureOf(sprite->image())->pixels()), platform::ColourPalette::turnOverLightness(0x202020));
}

}  // namespace
