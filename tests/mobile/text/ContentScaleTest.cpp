/*
 * Checks the rule that picks a whole-number drawing scale for text, and that texts on show are
 * drawn again at a changed scale while their layout stays put. The tests set the scale, run
 * host->frame() so that the text is redrawn, then compare texture scale, bounds and pixels with
 * those at scale 1. The scale is shared state outside the scene, so the fixture puts it back to 1
 * after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TextSceneFixture.h"
#include "mobile/locale/SharedTextRenderer.h"
#include "mobile/locale/TLFSprite.h"
#include "mobile/locale/TLFTextRenderer.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Texture.h"

using mobile::locale::contentScaleFor;
using mobile::locale::setTextContentScale;
using mobile::locale::textContentScale;
using mobile::locale::TLFSprite;

namespace {

TEST(ContentScaleRule, IsTheStageToDesignRatioRoundedUpToAWholeNumberFromOneToFour) {
  const struct {
    double stageWidth;
    double expected;
  } cases[] = {
      {540, 1},  {640, 1},  {640.0000001, 1}, {641, 2},  {1080, 2}, {1280, 2},
      {1281, 3}, {1920, 3}, {2560, 4},        {9000, 4}, {0, 1},    {std::numeric_limits<double>::quiet_NaN(), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(contentScaleFor(c.stageWidth, 640), c.expected) << c.stageWidth;
  EXPECT_EQ(contentScaleFor(1280, 0), 1) << "no design width, no scaling";
}

// A text drawn on a 1280 x 1920 stage whose screen shows the 640 x 960 design at 2x, as the
// game's views do.
class TextContentScaleTest : public textscene::TextSceneTest {
 protected:
  void SetUp() override {
    // The base goes first because it installs the shared renderer; the default host it makes is
    // then replaced by one of the size needed here.
    TextSceneTest::SetUp();
    host = std::make_unique<platform::testing::TestHost>(1280, 1920);
    screen = std::make_shared<platform::scene::Sprite>();
    screen->setScale(2);
    host->stage().addChild(screen);
  }
  void TearDown() override {
    // The scale would otherwise carry over into the next test. The screen is let go before the
    // base class destroys the host.
    setTextContentScale(1);
    screen.reset();
    TextSceneTest::TearDown();
  }

  // The frame's pixels over the sprite's bounds on the stage.
  platform::Image shownPixels(const platform::scene::DisplayObject& object) {
    const platform::Image frame = host->frame();
    // Rounding the near edges down and the far edges up keeps partly covered pixels: bounds from
    // 10.3 to 20.2 are copied as columns 10 to 20. Nothing clips the area to the frame, so the
    // object must lie within the stage.
    const platform::Rect r = object.getBounds(&host->stage());
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    platform::Image out(static_cast<int>(std::ceil(r.right())) - x0, static_cast<int>(std::ceil(r.bottom())) - y0);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        for (int c = 0; c < 4; ++c) out.at(x, y)[c] = frame.at(x0 + x, y0 + y)[c];
    return out;
  }

  // White text on the black stage: pixels neither background nor ink are the blur of an edge.
  static double softShare(const platform::Image& shown) {
    // One colour channel is enough for white on black. Values from 41 to 214 count as soft and
    // everything above 40 as ink, so 30 soft pixels among 120 ink pixels give 0.25. With no ink
    // the result is 1, the worst share, so a blank picture cannot pass for a sharp one.
    int soft = 0, ink = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const int v = shown.at(x, y)[1];
        soft += v > 40 && v < 215;
        ink += v > 40;
      }
    }
    return ink == 0 ? 1 : static_cast<double>(soft) / ink;
  }

  std::shared_ptr<platform::scene::Sprite> screen;
};

TEST_F(TextContentScaleTest, TextAtScaleTwoKeepsItsBoundsAndDrawsSharperEdges) {
  setTextContentScale(1);
  auto sprite = TLFSprite::fromPlainText("Sharp Sudoku 1234", formatOf(28), 400, 60);
  screen->addChild(sprite);
  const platform::Rect boundsAt1 = sprite->image()->getBounds(sprite.get());
  const double softAt1 = softShare(shownPixels(*sprite->image()));
  ASSERT_EQ(sprite->image()->texture()->scale(), 1);

  setTextContentScale(2);
  host->frame();  // the sprite draws again when next drawn
  ASSERT_EQ(sprite->image()->texture()->scale(), 2);
  const platform::Rect boundsAt2 = sprite->image()->getBounds(sprite.get());
  EXPECT_EQ(boundsAt2, boundsAt1);
  // The texture holds twice the pixels on each side, yet the bounds above are unchanged: the extra
  // pixels add detail, not size.
  EXPECT_EQ(sprite->image()->texture()->area().width, 2 * boundsAt1.width);
  EXPECT_EQ(sprite->image()->texture()->area().height, 2 * boundsAt1.height);

  const platform::Image shownAt2 = shownPixels(*sprite->image());
  const double softAt2 = softShare(shownAt2);
  // At 1x the screen's scale of 2 magnifies the picture and smears its edges, so the soft share
  // has to drop by more than a quarter once the picture has the stage's own resolution.
  EXPECT_LT(softAt2, softAt1 * 0.75) << "soft edge share " << softAt1 << " at 1x, " << softAt2 << " at 2x";
  std::string error;
  EXPECT_TRUE(platform::savePng(shownAt2, std::string(SUDOKU_TEST_OUTPUT_DIR) + "/text-content-scale-2.png", error));

  // At scale 2 every stage pixel is one pixel of the picture: the frame shows it as drawn.
  const platform::Image picture = sprite->image()->texture()->pixels();
  // White ink over black shows its alpha as brightness, so the picture's alpha can be compared
  // with the frame's green. Differences up to 8 are ignored, and fewer than one pixel in a hundred
  // may exceed that: under 100 for a 200 x 50 picture.
  int differing = 0;
  for (int y = 0; y < picture.height && y < shownAt2.height; ++y)
    for (int x = 0; x < picture.width && x < shownAt2.width; ++x)
      differing += std::abs(picture.at(x, y)[3] - shownAt2.at(x, y)[1]) > 8;
  EXPECT_LT(differing, picture.width * picture.height / 100);

  setTextContentScale(1);
  host->frame();
  EXPECT_EQ(sprite->image()->texture()->scale(), 1) << "back at 1x after a resize to a small stage";
  EXPECT_EQ(sprite->image()->getBounds(sprite.get()), boundsAt1);
}

TEST_F(TextContentScaleTest, ListTextsKeepTheirMeasureAndDrawAgainAtTheNewScale) {
  setTextContentScale(1);
  auto text = std::make_shared<mobile::locale::TLFTextRenderer>();
  text->setTextFormat(formatOf(24));
  text->setText("Easy");
  screen->addChild(text);
  // Validating draws the text at scale 1, which gives the reference measure and bounds for the
  // comparison after the change.
  text->validate();
  const platform::Point measured = text->measureText();
  const platform::Rect shown = text->image()->getBounds(text.get());

  setTextContentScale(2);
  host->frame();
  ASSERT_NE(text->image(), nullptr);
  EXPECT_EQ(text->image()->texture()->scale(), 2);
  // The measure feeds layout, so it must stay in design units and not double with the texture.
  EXPECT_EQ(text->measureText().x, measured.x);
  EXPECT_EQ(text->measureText().y, measured.y);
  EXPECT_EQ(text->image()->getBounds(text.get()), shown);
}

}  // namespace
