// The page turn on a stage wider than the design, so the turned screen is scaled and its clip
// is set in its own units: where the wipe stands at each moment, and what the frame shows.

#include <filesystem>

#include "sudoku/navigation/NavigationTestSupport.h"
#include "sudoku/view/PageFlip.h"

namespace navtest {
namespace {

using N = ScreenNavigationEvent;
using sudoku::view::PageFlip;

constexpr int kStageWidth = 720, kStageHeight = 1280;  // stage scale 1.125

class PageFlipTest : public ProgramFixture {
 protected:
  PageFlipTest() : ProgramFixture(kStageWidth, kStageHeight) {}

  // Shows the loading background again and turns it away: a screen scaled by the stage scale.
  BaseViewPtr turnLoadingScreen() {
    const BaseViewPtr loading = nav().loadingView();
    navigate(N::ADD_VIEW_SCREENS, loading.get());
    navigate(N::REMOVE_VIEW_SCREENS, loading.get());
    return loading;
  }

  static double luminance(const platform::Image& frame, int x, int y) {
    const auto* p = frame.at(x, y);
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
  }
};

TEST_F(PageFlipTest, TheClipFollowsThePageInTheScreensOwnUnits) {
  const BaseViewPtr view = turnLoadingScreen();
  ASSERT_DOUBLE_EQ(view->scaleX(), 1.125);
  const auto flip = nav().pageflip();
  ASSERT_NE(flip, nullptr);
  const double w = kStageWidth, h = kStageHeight, fx = 1 / view->scaleX(), fy = 1 / view->scaleY();

  // At the start the page waits just off the right edge and the whole screen shows.
  EXPECT_EQ(flip->page()->x(), w);
  EXPECT_DOUBLE_EQ(flip->page()->width(), w);
  EXPECT_DOUBLE_EQ(flip->page()->height(), h);
  ASSERT_TRUE(view->clipRect().has_value());
  EXPECT_NEAR(view->clipRect()->width, w * fx, 1e-6);
  EXPECT_GT(root().childIndex(flip.get()), root().childIndex(view.get())) << "the page is above the screen";

  // The screen starts to vanish once the fold reaches the right edge ...
  host.advance(0.2625);
  EXPECT_NEAR(flip->page()->x(), w / 4, 1e-6);
  EXPECT_NEAR(view->clipRect()->x, 0, 1e-9);
  EXPECT_NEAR(view->clipRect()->width, w * fx, 1e-6);
  EXPECT_NEAR(view->clipRect()->height, h * fy, 1e-6);

  // ... and is gone when it reaches the left one.
  host.advance(0.6125 - 0.2625);
  EXPECT_NEAR(view->clipRect()->width, 0, 1e-6);
  EXPECT_TRUE(view->visible()) << "hidden only when the turn ends";
  EXPECT_FALSE(flip->completed());

  host.advance(PageFlip::FLIP_DURATION - 0.6125);
  EXPECT_TRUE(flip->completed());
  EXPECT_FALSE(view->clipRect().has_value());
  EXPECT_FALSE(view->visible());
  EXPECT_EQ(root().childIndex(flip.get()), -1);
  EXPECT_FALSE(flip->removeWithAnimation);
}

TEST_F(PageFlipTest, CompletingEarlyRunsTheEndActionOnceAndDisposingStopsTheTurn) {
  const BaseViewPtr view = turnLoadingScreen();
  const auto flip = nav().pageflip();
  host.advance(0.3);
  int ends = 0;
  // A turn of its own on the same juggler, to count its end action.
  auto own = PageFlip::start(
      view, [&ends] { ++ends; }, host.app().juggler());
  own->completeTransaction();
  own->completeTransaction();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(view->clipRect().has_value());
  own->removeFromParent();
  own->dispose();

  const double pageX = flip->page()->x();
  flip->dispose();
  EXPECT_FALSE(view->clipRect().has_value());
  host.advance(kTurnSeconds);
  EXPECT_EQ(flip->page()->x(), pageX) << "a disposed turn no longer moves";
  EXPECT_FALSE(flip->completed()) << "disposing does not run the end action";
  EXPECT_FALSE(view->clipRect().has_value());
}

TEST_F(PageFlipTest, HalfWayThePageCastsItsShadowOnTheRevealedScreen) {
  navigate(N::NAVIGATE_TO_LEVEL_SCREENS);
  host.advance(PageFlip::FLIP_DURATION / 2);
  const platform::Image halfWay = host.frame();
  const std::filesystem::path out = SUDOKU_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(out);
  EXPECT_TRUE(host.saveFrame((out / "navigation-page-turn-halfway.png").string()));
  host.advance(kTurnSeconds);
  const platform::Image level = host.frame();

  // Half-way the page lies over the whole stage and the fold stands three quarters across:
  // just right of it the page's shadow darkens the level screen coming into view.
  const int y = kStageHeight / 2;
  const int inShadow = kStageWidth * 8 / 10;
  EXPECT_LT(luminance(halfWay, inShadow, y), luminance(level, inShadow, y) - 20);
  // Beyond the shadow the level screen already shows as it will when the turn is over.
  const int beyond = kStageWidth - 10;
  EXPECT_NEAR(luminance(halfWay, beyond, y), luminance(level, beyond, y), 3);
}

}  // namespace
}  // namespace navtest
