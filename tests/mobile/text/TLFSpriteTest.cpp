/*
 * Exercises a sprite that draws its text as a picture and places it inside a box of fixed size.
 * The tests cover how the picture is fitted and aligned, which changes draw at once and which
 * wait, and the sprite's life from creation without a renderer to disposal. Most of them build the
 * sprite with attached(), which puts it on the host's stage, and then measure the picture in the
 * sprite's own coordinates. A colour change only marks the sprite, so host->pump() must run before
 * the new picture is examined, whereas setText draws immediately.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TextSceneFixture.h"
#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/TLFSprite.h"
#include "platform/scene/Texture.h"

using mobile::locale::LocaleManager;
using mobile::locale::TLFSprite;
using mobile::locale::TLFSpritePtr;

namespace {

constexpr double kTolerance = 1e-9;

class TLFSpriteTest : public textscene::TextSceneTest {
 protected:
  TLFSpritePtr attached(const std::string& text, double boxWidth, double boxHeight, double fontSize = 24) {
    auto sprite = TLFSprite::fromPlainText(text, formatOf(fontSize), boxWidth, boxHeight);
    host->stage().addChild(sprite);
    return sprite;
  }

  // Measuring against the sprite itself leaves its own position and scale out of the result, so
  // the numbers compare directly with the box.
  static platform::Rect pictureInBox(const TLFSprite& sprite) { return sprite.image()->getBounds(&sprite); }
};

TEST_F(TLFSpriteTest, EmptyTextDrawsOneTransparentPixel) {
  const auto sprite = attached("", 200, 100);

  // An empty text still has an image here, unlike TLFTextRenderer, which drops its image when the
  // text is empty.
  ASSERT_NE(sprite->image(), nullptr);
  const platform::Image pixels = sprite->image()->texture()->pixels();
  ASSERT_EQ(pixels.width, 1);
  ASSERT_EQ(pixels.height, 1);
  EXPECT_EQ(pixels.at(0, 0)[3], 0);
}

TEST_F(TLFSpriteTest, TextWiderThanItsBoxShrinksToTheBoxWidthKeepingItsAspect) {
  const auto sprite = attached("A rather long title for a narrow box", 120, 80);
  // This bitmap has the text's size before fitting. The assertion after it guards the sample: a
  // text narrower than 120 would never be shrunk and the test would prove nothing.
  const auto natural = sprite->createRenderedBitmap();
  ASSERT_TRUE(natural);
  ASSERT_GT(natural->image.width, 120) << "the sample text must be wider than its box";

  const platform::Rect shown = pictureInBox(*sprite);
  EXPECT_NEAR(shown.width, 120, kTolerance);
  EXPECT_NEAR(shown.height / shown.width, static_cast<double>(natural->image.height) / natural->image.width,
              kTolerance);
  EXPECT_NEAR(shown.x, 0, kTolerance);
  // The height left free by shrinking is shared equally above and below: a picture 8 high in the
  // box of 80 starts at 36.
  EXPECT_NEAR(shown.y, (80 - shown.height) / 2, kTolerance);
}

TEST_F(TLFSpriteTest, NarrowTextIsCentredAndNotEnlarged) {
  const auto sprite = attached("Hi", 600, 200);
  const auto natural = sprite->createRenderedBitmap();
  ASSERT_TRUE(natural);

  const platform::Rect shown = pictureInBox(*sprite);
  EXPECT_NEAR(shown.width, natural->image.width, kTolerance);
  EXPECT_NEAR(shown.height, natural->image.height, kTolerance);
  // The middle of the 600 x 200 box is at 300, 100; the size checks above show that spare room
  // does not stretch the picture.
  EXPECT_NEAR(shown.x + shown.width / 2, 300, kTolerance);
  EXPECT_NEAR(shown.y + shown.height / 2, 100, kTolerance);
}

TEST_F(TLFSpriteTest, AlignmentPlacesThePictureOnTheNamedEdges) {
  struct Case {
    const char* hAlign;
    const char* vAlign;
    // What the getter gives back: "center" and unknown names are both stored as "middle".
    const char* storedVAlign;
    // Free room is the box side less the picture side. A picture 140 wide in the box of 500 leaves
    // 360, so a share of 1 puts its left edge at 360 and 0.5 at 180.
    double expectedLeft;  // as a share of the free room
    double expectedTop;
  };
  const Case cases[] = {
      {"left", "top", "top", 0, 0},
      {"right", "bottom", "bottom", 1, 1},
      {"center", "center", "middle", 0.5, 0.5},
      {"anything", "anything", "middle", 0.5, 0.5},
      {"left", "bottom", "bottom", 0, 1},
      {"right", "middle", "middle", 1, 0.5},
  };
  // One sprite serves all the rows, so each row also shows that a new alignment replaces the one
  // before it.
  const auto sprite = attached("Time: 05 : 07", 500, 300);
  for (const auto& c : cases) {
    sprite->setHAlign(c.hAlign);
    sprite->setVAlign(c.vAlign);
    const platform::Rect shown = pictureInBox(*sprite);
    EXPECT_EQ(sprite->vAlign(), c.storedVAlign);
    EXPECT_NEAR(shown.x, (500 - shown.width) * c.expectedLeft, kTolerance) << c.hAlign;
    EXPECT_NEAR(shown.y, (300 - shown.height) * c.expectedTop, kTolerance) << c.vAlign;
  }
}

TEST_F(TLFSpriteTest, BottomAlignedTextShowsOnTheBottomEdgeOfItsBoxOnScreen) {
  const auto sprite = attached("Best Time: 01:02", 640, 400, 40);
  sprite->setVAlign("bottom");
  sprite->setY(100);
  const platform::Image frame = host->frame();

  // Both start outside the frame, so the first ink pixel replaces them. If nothing is drawn,
  // lowestInk stays at -1 and the assertion below stops the test.
  int lowestInk = -1, highestInk = frame.height;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.at(x, y)[0] < 128) continue;  // white text on the black stage
      lowestInk = std::max(lowestInk, y);
      highestInk = std::min(highestInk, y);
    }
  }
  const platform::Rect shown = pictureInBox(*sprite);
  ASSERT_GE(lowestInk, 0) << "nothing was drawn";
  EXPECT_NEAR(shown.bottom(), 400, kTolerance);
  // With y at 100 the box covers rows 100 to 500 of the stage. The ink must begin no higher than
  // the picture's top, with one pixel allowed for a fractional edge.
  EXPECT_GE(highestInk, 100 + 400 - shown.height - 1);
  EXPECT_LE(lowestInk, 100 + 400);
}

TEST_F(TLFSpriteTest, InvalidSmoothingThrowsAndKeepsThePreviousMode) {
  const auto sprite = attached("Sudoku", 200, 50);
  EXPECT_EQ(sprite->smoothing(), "bilinear");
  sprite->setSmoothing("trilinear");

  try {
    sprite->setSmoothing("linear");
    // Reached only if no exception came; it ends the test, so a missing error cannot slip through.
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid smoothing mode: linear");
  }
  // The rejected name must leave the mode set before it in force, so the check has to come before
  // the stored value is changed.
  EXPECT_EQ(sprite->smoothing(), "trilinear");
  EXPECT_THROW(sprite->setSmoothing(""), std::invalid_argument);
  sprite->setSmoothing("none");
  EXPECT_EQ(sprite->smoothing(), "none");
}

TEST_F(TLFSpriteTest, ArabicTextIsLaidOutRightToLeftInTheGameLanguage) {
  // The language is set before either sprite is made. The Latin text still runs left to right, so
  // the direction does not follow from the language alone.
  LocaleManager::setLanguage("ar");
  const auto arabic = attached("اختر مستوى الصعوبة", 400, 60);
  const auto latin = attached("Choose difficulty", 400, 60);

  const auto arabicText = arabic->createRenderedBitmap();
  const auto latinText = latin->createRenderedBitmap();
  ASSERT_TRUE(arabicText && latinText);
  EXPECT_TRUE(arabicText->rightToLeft);
  EXPECT_EQ(arabicText->unknownGlyphs, 0);
  EXPECT_FALSE(latinText->rightToLeft);
}

TEST_F(TLFSpriteTest, ColourChangeRedrawsBeforeTheNextFrame) {
  const auto sprite = attached("Pause", 300, 80, 40);
  // The old texture is kept alive for the pointer comparisons: unchanged right after setColor,
  // replaced once the host has pumped.
  const auto before = textureOf(sprite->image());
  sprite->setColor(0xFF0000);

  EXPECT_TRUE(sprite->requiresRedraw());
  EXPECT_EQ(textureOf(sprite->image()), before) << "drawn before the frame was due";
  host->pump();

  EXPECT_FALSE(sprite->requiresRedraw());
  ASSERT_NE(textureOf(sprite->image()), before);
  const platform::Image pixels = sprite->image()->texture()->pixels();
  bool red = false;
  for (int y = 0; y < pixels.height && !red; ++y) {
    for (int x = 0; x < pixels.width && !red; ++x) {
      const auto* p = pixels.at(x, y);
      // Only nearly opaque pixels count, which leaves out the blended edges; both loops stop at
      // the first match.
      red = p[3] > 200 && p[0] > 200 && p[1] < 40 && p[2] < 40;
    }
  }
  EXPECT_TRUE(red) << "no red ink in the new picture";
}

TEST_F(TLFSpriteTest, SettingTheTextDrawsAtOnce) {
  const auto sprite = attached("1", 600, 80);
  const double narrow = pictureInBox(*sprite).width;
  // There is no pump before the checks, so the wider picture can only come from setText itself.
  sprite->setText("1 2 3 4 5 6");

  EXPECT_EQ(sprite->text(), "1 2 3 4 5 6");
  EXPECT_FALSE(sprite->requiresRedraw());
  EXPECT_GT(pictureInBox(*sprite).width, narrow);
}

TEST_F(TLFSpriteTest, SpriteMadeBeforeTheRendererDrawsWhenAttached) {
  // Without a shared renderer the factory still returns a sprite, but one with no picture and
  // empty bounds.
  mobile::locale::initSharedTextRenderer(nullptr);
  const auto sprite = TLFSprite::fromPlainText("Continue", formatOf(24), 300, 60);
  EXPECT_EQ(sprite->image(), nullptr);
  EXPECT_TRUE(sprite->getBounds(sprite.get()).isEmpty());

  mobile::locale::initSharedTextRenderer(renderer);
  // Adding the sprite to the stage is what triggers the missing drawing; the renderer has to be
  // back in place before this call.
  host->stage().addChild(sprite);
  ASSERT_NE(sprite->image(), nullptr);
  EXPECT_GT(inkPixelCount(sprite->image()->texture()->pixels()), 0);
}

TEST_F(TLFSpriteTest, AttachingDoesNotReachTheParentsListeners) {
  auto parent = std::make_shared<platform::scene::Sprite>();
  host->stage().addChild(parent);
  int addedSeen = 0;
  // Two children are added below. The plain sprite's event does bubble up to this listener, so a
  // count of 1 shows that the text sprite's does not.
  parent->addEventListener(platform::scene::events::ADDED, [&](platform::scene::Event&) { ++addedSeen; });
  parent->addChild(TLFSprite::fromPlainText("Home Menu", formatOf(24), 300, 60));
  parent->addChild(std::make_shared<platform::scene::Sprite>());

  EXPECT_EQ(addedSeen, 1) << "only the plain sprite's notice should bubble";
}

TEST_F(TLFSpriteTest, SizeIsTheBoxNotTheText) {
  const auto sprite = attached("Hi", 500, 120);
  sprite->setScale(0.5);

  EXPECT_DOUBLE_EQ(sprite->width(), 250);
  EXPECT_DOUBLE_EQ(sprite->height(), 60);
  EXPECT_FALSE(sprite->autoScale());
  // The width is the box width times the scale: 500 at 0.5 reads as 250, and setting 500 brings
  // the scale back to 1.
  sprite->setWidth(500);
  EXPECT_DOUBLE_EQ(sprite->scaleX(), 1);
}

TEST_F(TLFSpriteTest, BorderFramesThePicture) {
  const auto sprite = attached("Options", 400, 100);
  sprite->setBorder(true);

  const platform::Rect picture = pictureInBox(*sprite);
  // The frame must follow the picture, not the 400 x 100 box, and must not add to its extent.
  const platform::Rect all = sprite->getBounds(sprite.get());
  EXPECT_NEAR(all.x, picture.x, kTolerance);
  EXPECT_NEAR(all.width, picture.width, kTolerance);
  EXPECT_NEAR(all.height, picture.height, kTolerance);
  sprite->setBorder(false);
  // Taking the border off removes its own children and leaves the picture as the only one.
  EXPECT_EQ(sprite->numChildren(), 1);
}

TEST_F(TLFSpriteTest, DisposeReleasesThePictureAndDrawsNoMore) {
  const auto sprite = attached("Sounds", 300, 60);
  sprite->dispose();
  // A colour change would normally mark the sprite for drawing; after disposal not even a pump may
  // bring a picture back.
  sprite->setColor(0x00FF00);
  host->pump();

  EXPECT_EQ(sprite->image(), nullptr);
  EXPECT_TRUE(sprite->getBounds(sprite.get()).isEmpty());
}

}  // namespace
