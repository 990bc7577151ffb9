/*
 * Tests the list text component: when it draws, how it measures itself and when it gives its
 * picture up. A text made by rendererWith() belongs to no scene, so a test either calls validate()
 * or adds it to the stage to get a picture. Expected sizes come from rendering the same string
 * directly with the fixture's renderer in the same style, and captured log lines show whether a
 * text was really set again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "TextSceneFixture.h"
#include "mobile/locale/TLFTextRenderer.h"
#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"

using mobile::locale::TLFTextRenderer;

namespace {

class TLFTextRendererTest : public textscene::TextSceneTest {
 protected:
  std::shared_ptr<TLFTextRenderer> rendererWith(const std::string& text, double size = 24) {
    auto textRenderer = std::make_shared<TLFTextRenderer>();
    textRenderer->setTextFormat(formatOf(size));
    textRenderer->setText(text);
    return textRenderer;
  }

  long count(const std::string& line) const { return _log.count(line); }

  // The test framework builds a new fixture object for each test, so each one starts with its own
  // capture.
  platform::testing::LogCapture _log;
};

TEST_F(TLFTextRendererTest, SameTextTwiceDrawsOnce) {
  const auto label = rendererWith("Sounds");
  host->stage().addChild(label);
  host->pump();
  const auto first = textureOf(label->image());
  ASSERT_NE(first, nullptr);

  // Setting an equal text must be ignored: the texture stays the same object and the log line is
  // still counted once.
  label->setText("Sounds");
  host->pump();
  EXPECT_EQ(textureOf(label->image()), first);
  EXPECT_EQ(count("[TLFTextRenderer] text set to: Sounds"), 1);

  label->setText("Rules");
  host->pump();
  EXPECT_NE(textureOf(label->image()), first);
  EXPECT_EQ(count("[TLFTextRenderer] text set to: Rules"), 1);
}

TEST_F(TLFTextRendererTest, MeasuresNothingForEmptyTextTheExplicitSizeOrTheContent) {
  const auto label = rendererWith("");
  EXPECT_EQ(label->measureText(), (platform::Point{0, 0}));

  label->setText("Did you like this App?");
  // A direct rendering in the label's own style supplies the expected size, so the test depends on
  // no fixed font measurements.
  const auto direct = renderer->render("Did you like this App?", mobile::locale::textStyleOf(label->textFormat()));
  EXPECT_EQ(label->measureText(), (platform::Point{direct.contentBounds.width, direct.contentBounds.height}));

  label->setExplicitWidth(300);
  // An explicit size replaces the measured one on its own axis only; the height still comes from
  // the content until it is set as well.
  EXPECT_EQ(label->measureText(), (platform::Point{300, direct.contentBounds.height}));
  label->setExplicitHeight(44);
  EXPECT_EQ(label->measureText(), (platform::Point{300, 44}));
}

TEST_F(TLFTextRendererTest, AutoSizeFollowsTheContentAndThePictureIsCroppedToIt) {
  const auto label = rendererWith("Help");
  label->validate();

  ASSERT_NE(label->image(), nullptr);
  const auto& bounds = label->contentBounds();
  EXPECT_EQ(label->actualWidth(), bounds.width);
  EXPECT_EQ(label->actualHeight(), bounds.height);
  // Bounds may be fractional while a texture has whole pixels, hence the rounding up and the
  // tolerance of one.
  EXPECT_NEAR(label->image()->texture()->width(), std::ceil(bounds.width), 1);
  EXPECT_NEAR(label->image()->texture()->height(), std::ceil(bounds.height), 1);

  label->setText("");
  label->validate();
  EXPECT_EQ(label->image(), nullptr) << "empty content has no picture";
}

TEST_F(TLFTextRendererTest, LeavingTheStageReleasesThePictureAndComingBackDrawsIt) {
  const auto label = rendererWith("Options");
  host->stage().addChild(label);
  host->pump();
  ASSERT_NE(label->image(), nullptr);

  host->stage().removeChild(label.get());
  // The picture goes as soon as the label leaves the stage, with no pump in between.
  EXPECT_EQ(label->image(), nullptr);
  label->setText("Options and more");
  host->pump();
  EXPECT_EQ(label->image(), nullptr) << "drawn while off the stage";

  host->stage().addChild(label);
  // Coming back draws at once, again without a pump, and so picks up the text that was set while
  // the label was away.
  ASSERT_NE(label->image(), nullptr);
  EXPECT_GT(inkPixelCount(label->image()->texture()->pixels()), 0);
}

TEST_F(TLFTextRendererTest, BaselineIsTwoBelowTheAscentAndIsLogged) {
  const auto label = rendererWith("Return");
  label->validate();
  const auto direct = renderer->render("Return", mobile::locale::textStyleOf(label->textFormat()));

  // The logged value is the bare ascent, without the added 2: an ascent of 22.5 is logged as 22.5
  // while the baseline reads 24.5.
  EXPECT_DOUBLE_EQ(label->baseline(), 2 + direct.ascent);
  std::ostringstream expected;
  expected << "[TLFTextRenderer] requesting: Return baseline: " << direct.ascent;
  EXPECT_EQ(count(expected.str()), 1);
}

TEST_F(TLFTextRendererTest, InvalidSmoothingThrowsAndKeepsThePreviousMode) {
  const auto label = rendererWith("On");
  label->setSmoothing("none");
  EXPECT_THROW(label->setSmoothing("bicubic"), std::invalid_argument);
  EXPECT_EQ(label->smoothing(), "none");
}

TEST_F(TLFTextRendererTest, FactoryGivesDrawnTextsThatWrapAtTheOfferedWidth) {
  // The first format serves items and the second headers; the last argument of each call below
  // selects between them.
  const auto factory = TLFTextRenderer::factory(formatOf(24), formatOf(30));
  const auto item = factory("Send Comments", 2048, false);
  const auto header = factory("Send Comments", 2048, true);
  const auto wrapped = factory("Send Comments", 90, false);
  ASSERT_TRUE(item && header && wrapped);

  const platform::Rect itemBounds = item->getBounds(nullptr);
  EXPECT_FALSE(itemBounds.isEmpty());
  EXPECT_GT(header->getBounds(nullptr).height, itemBounds.height);
  // A width of 2048 leaves the text on one line, while 90 forces it to wrap, which shows as a
  // narrower but taller text than the plain item.
  EXPECT_LE(wrapped->getBounds(nullptr).width, 90);
  EXPECT_GT(wrapped->getBounds(nullptr).height, itemBounds.height);
}

}  // namespace
