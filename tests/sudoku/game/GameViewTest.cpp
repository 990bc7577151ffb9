// The game screen in the running program: the clock's text, the layouts of both modes, the
// zoom steps, pinch and pan limits, the appearing animation's timing and pictures of the screen.

#include <cmath>

#include "sudoku/game/GameTestSupport.h"
#include "sudoku/utils/ZoomSteps.h"

namespace gametest {
namespace {

// Drives the running game screen through both board sizes and compares what the view reports with
// numbers worked out by hand. A test starts a game with newGame, acts through taps, drags, pinches
// or bus events, then reads scale, position and visibility back from the view and the mediator.
// The helpers here measure the board against its clip, so zoom and pan tests share one check that
// no empty margin shows. Tests that play two games send LEAVE_GAME before the second newGame. The
// clock and zoom step tests need no program and call the static functions directly.
class GameViewTest : public GameFixture {
 protected:
  // The board's rectangle in the clip's coordinates.
  platform::Rect boardInClip() { return view().gameHolder()->getBounds(view().boardClip().get()); }
  // Both rectangles are compared in the clip's own coordinates, where its visible area runs from
  // 0,0 to its width and height. The board's left and top must therefore be at or below zero, and
  // its right and bottom at or past the clip's size.
  void expectBoardCoversClip() {
    const platform::Rect board = boardInClip();
    const platform::Rect clip = view().boardBounds();
    EXPECT_LE(board.x, 1e-6);
    EXPECT_LE(board.y, 1e-6);
    EXPECT_GE(board.right(), clip.width - 1e-6);
    EXPECT_GE(board.bottom(), clip.height - 1e-6);
  }
  double boardScale() { return view().gameHolder()->scaleX(); }
  // The buttons cycle through three scales, so another step is at most two presses away, as from 1
  // through 1.5 to 2. A scale between the steps is not reached and fails the assert, which leaves
  // this helper but not the calling test.
  void zoomTo(double scale) {
    for (int i = 0; i < 3 && std::fabs(boardScale() - scale) > 1e-9; ++i) tapControl(*visibleZoomButton());
    ASSERT_DOUBLE_EQ(boardScale(), scale);
  }
  // Falls back to the zoom-out button without asking whether it is visible, so it suits the
  // advanced mode, where one of the two is on show. Classic hides both.
  platform::ui::ButtonPtr visibleZoomButton() {
    return view().zoomInButton()->visible() ? view().zoomInButton() : view().zoomOutButton();
  }
};

TEST(GameViewClock, ShowsMinutesAndSecondsWithTwoDigitsEachAndNoLimitOnMinutes) {
  const struct {
    int seconds;
    const char* shown;
  } cases[] = {{0, "00:00"},   {9, "00:09"},     {65, "01:05"}, {599, "09:59"},
               {600, "10:00"}, {6000, "100:00"}, {-5, "00:00"}};
  // Minutes are not folded into hours, so 6000 seconds read 100:00, and a negative time is held at
  // zero.
  for (const auto& c : cases) EXPECT_EQ(GameView::clockText(c.seconds), c.shown) << c.seconds;
}

TEST(ZoomStepsRule, StepsByHalfTheBaseScaleAndWrapsAfterTwice) {
  for (double base : {1.0, 0.92}) {
    double scale = base;
    std::vector<double> steps;
    // Each result is fed back in as the next scale. With base 0.92 the steps are 1.38, 1.84, 0.92
    // and 1.38, which shows that they follow the base and are not fixed values.
    for (int i = 0; i < 4; ++i) steps.push_back(scale = sudoku::utils::ZoomSteps::nextScale(scale, base));
    EXPECT_DOUBLE_EQ(steps[0], 1.5 * base);
    EXPECT_DOUBLE_EQ(steps[1], 2 * base);
    EXPECT_DOUBLE_EQ(steps[2], base);
    EXPECT_DOUBLE_EQ(steps[3], 1.5 * base);
    // The picture changes somewhere above one and a half times the base: 1.5 still offers zooming
    // in, 1.6 already offers zooming out.
    EXPECT_FALSE(sudoku::utils::ZoomSteps::showsZoomOut(1.5 * base, base));
    EXPECT_TRUE(sudoku::utils::ZoomSteps::showsZoomOut(1.6 * base, base));
  }
}

TEST_F(GameViewTest, TheClassicLayoutHidesSevenButtonsAndDetachesTheOuterCellsTheAdvancedShowsAll) {
  newGame(3, 1);
  int shownButtons = 0;
  for (const auto& b : view().selectButtons()) shownButtons += b->visible();
  EXPECT_EQ(shownButtons, 9);
  EXPECT_EQ(view().blocksHolder()->numChildren(), 81);
  EXPECT_EQ(cell(8, 8)->parent(), view().blocksHolder().get());
  EXPECT_EQ(cell(9, 0)->parent(), nullptr);
  EXPECT_EQ(cell(0, 15)->parent(), nullptr);
  EXPECT_FALSE(view().zoomInButton()->visible());
  EXPECT_FALSE(view().zoomOutButton()->visible());
  EXPECT_TRUE(view().boardImage3x3()->visible());
  EXPECT_FALSE(view().boardImage4x4()->visible());
  // The first row of buttons holds 1 to 5, the second 6 to 9 shifted by half a step.
  EXPECT_DOUBLE_EQ(button(1)->x(), 8);
  EXPECT_DOUBLE_EQ(button(6)->x(), 8 + 52);
  EXPECT_DOUBLE_EQ(button(6)->y(), 70);
  // The first index runs along x here. Index 3 opens the second block, so two gaps and three cells
  // of 69 lie before it: 4 + 207 = 211.
  EXPECT_DOUBLE_EQ(cell(3, 0)->x(), 2 * 2 + 69 * 3) << "a 2-unit gap before each block";

  send(GameEvent::LEAVE_GAME);
  newGame(4, 1);
  shownButtons = 0;
  for (const auto& b : view().selectButtons()) shownButtons += b->visible();
  EXPECT_EQ(shownButtons, 16);
  // The same screen now serves the larger board, so the cells that the classic layout detached
  // must be back in the holder: 16 x 16 = 256.
  EXPECT_EQ(view().blocksHolder()->numChildren(), 256);
  EXPECT_DOUBLE_EQ(cell(15, 15)->scaleX(), 0.57);
  EXPECT_TRUE(view().zoomInButton()->visible());
  EXPECT_FALSE(view().zoomOutButton()->visible());
  EXPECT_DOUBLE_EQ(button(9)->x(), 8);
  EXPECT_DOUBLE_EQ(button(9)->y(), 70);
}

TEST_F(GameViewTest, ZoomDoesNothingInClassicAndThreePressesReturnToTheBaseScaleInAdvanced) {
  newGame(3, 2);
  // The button is hidden in this mode; a request that reaches it anyway changes nothing.
  view().zoomInButton()->dispatchEventWith(platform::scene::events::TRIGGERED, true);
  EXPECT_DOUBLE_EQ(boardScale(), 1);

  send(GameEvent::LEAVE_GAME);
  newGame(4, 2);
  std::vector<double> scales;
  std::vector<bool> zoomOutShown;
  for (int press = 0; press < 3; ++press) {
    // The button is looked up again for each press, because after the second one the zoom-out
    // button takes the place of zoom-in, and the third press has to land on it.
    tapControl(*visibleZoomButton());
    scales.push_back(boardScale());
    zoomOutShown.push_back(view().zoomOutButton()->visible());
    expectBoardCoversClip();
  }
  EXPECT_EQ(scales, (std::vector<double>{1.5, 2, 1}));
  EXPECT_EQ(zoomOutShown, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(mediator().selectedBlock(), nullptr) << "the zoom buttons select nothing";
}

TEST_F(GameViewTest, ZoomingWithASelectedCellKeepsThatCellInView) {
  newGame(4, 3);
  BlockPtr corner;
  for (const auto& c : blanks()) {
    // There is no break, so the last match in matrix order wins, the blank nearest the corner.
    // That is the hardest case, since zooming about the board's centre alone would push it out of
    // the clip.
    if (c->indexX >= 12 && c->indexY >= 12) corner = c;
  }
  ASSERT_TRUE(corner) << "no blank cell in the lower right block";
  // A number that the new game left chosen would be entered by the tap on the cell, so it is
  // released first.
  if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
  tapCell(corner);
  ASSERT_EQ(mediator().selectedBlock(), corner);
  zoomTo(2);
  const platform::Rect cellInClip = corner->base()->getBounds(view().boardClip().get());
  EXPECT_GE(cellInClip.x, 0);
  EXPECT_LE(cellInClip.right(), view().boardBounds().width + 1e-6);
  EXPECT_LE(cellInClip.bottom(), view().boardBounds().height + 1e-6);
}

TEST_F(GameViewTest, APinchBelowTheBaseScaleStaysAtTheBaseScaleWithNoMargin) {
  newGame(4, 1);
  const auto centre = centreOf(*view().boardClip());
  // Closing the fingers from 300 to 100 asks for a third of the scale, which is held at 1. The
  // vertical scale is checked as well because boardScale reads the horizontal one.
  host.pinch(centre.x, centre.y, 300, 100);
  EXPECT_DOUBLE_EQ(boardScale(), 1);
  EXPECT_DOUBLE_EQ(view().gameHolder()->scaleY(), 1);
  expectBoardCoversClip();
  EXPECT_EQ(mediator().selectedBlock(), nullptr) << "lifting the fingers selected a cell";

  // Spreading the fingers zooms in up to twice the base scale, around them.
  host.pinch(centre.x, centre.y, 100, 250);
  EXPECT_NEAR(boardScale(), 2, 1e-9) << "2.5 times is clamped";
  expectBoardCoversClip();
  EXPECT_TRUE(view().zoomOutButton()->visible());
  EXPECT_EQ(mediator().selectedBlock(), nullptr);
  EXPECT_FALSE(mediator().controlsActive() && countSeen(GameEvent::MARK_NUMBER_VERIFY) > 0);
}

TEST_F(GameViewTest, AVerticalDragOfTwoUnitsOrMorePansTheZoomedBoardAndSelectsNothing) {
  newGame(4, 1);
  zoomTo(2);
  const double startX = view().gameHolder()->x(), startY = view().gameHolder()->y();
  const auto centre = centreOf(*view().boardClip());
  host.drag(centre.x, centre.y, centre.x, centre.y - 120, 6);
  // Design units covered by one clip unit: the clip's height on the stage over its own height,
  // then over the design scale. The drag is given in design units and the holder moves in clip
  // units, so at a ratio of 0.8 a drag of 120 would move the board by 150.
  const double clipToDesign =
      view().boardClip()->getBounds(nullptr).height / view().boardBounds().height / host.designScale();
  EXPECT_NEAR(view().gameHolder()->y(), startY - 120 / clipToDesign, 1e-6);
  EXPECT_DOUBLE_EQ(view().gameHolder()->x(), startX);
  EXPECT_EQ(mediator().selectedBlock(), nullptr);
  expectBoardCoversClip();

  // A drag far past the edge is held at the edge.
  host.drag(centre.x, centre.y - 100, centre.x, centre.y + 200, 6);
  expectBoardCoversClip();
  EXPECT_NEAR(boardInClip().y, 0, 1e-6);
}

TEST_F(GameViewTest, AMoveBelowTwoUnitsIsATapAndSelectsTheCell) {
  newGame(4, 1);
  zoomTo(2);
  if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
  BlockPtr target;
  for (const auto& c : blanks()) {
    const platform::Rect r = c->base()->getBounds(view().boardClip().get());
    // At twice the scale much of the board lies outside the clip, so the cell's centre must be
    // inside it for the touch to reach the cell.
    if (view().boardBounds().contains({r.x + r.width / 2, r.y + r.height / 2})) {
      target = c;
      break;
    }
  }
  ASSERT_TRUE(target);
  const auto p = centreOf(target);
  const double startY = view().gameHolder()->y();
  host.touchDown(p.x, p.y);
  host.touchMove(p.x, p.y + 0.5);
  host.touchUp(p.x, p.y + 0.5);
  EXPECT_DOUBLE_EQ(view().gameHolder()->y(), startY);
  EXPECT_EQ(mediator().selectedBlock(), target);
}

TEST_F(GameViewTest, TheAppearingAnimationCompletesAfterHalfASecondPlusFourMillisecondsPerCellFadingIn) {
  const struct {
    int mode;
    int fading;  // blank cells, plus the detached ones of the classic layout
  } cases[] = {{4, 32}, {3, 18 + 175}};
  for (const auto& c : cases) {
    newGame(c.mode, 1);
    int notFixed = 0;
    // Walks the whole 16 x 16 matrix instead of cells(), which stops at the side of the current
    // board. In classic, 256 - 81 = 175 detached cells count as not fixed and lengthen the
    // animation.
    for (const auto& column : view().blocks()) {
      for (const auto& b : column) notFixed += !b->isFixed;
    }
    EXPECT_EQ(notFixed, c.fading);
    // For 32 cells this gives 0.628 s and for 193 cells 1.272 s. The two checks sit 0.02 s before
    // and after that moment.
    const double expected = 0.5 + c.fading * 0.004;
    bool completed = false;
    view().introAnimation([&completed] { completed = true; });
    host.advance(expected - 0.02);
    EXPECT_FALSE(completed) << "mode " << c.mode;
    host.advance(0.04);
    EXPECT_TRUE(completed) << "mode " << c.mode;
    EXPECT_DOUBLE_EQ(view().gameHolder()->alpha(), 1);
    send(GameEvent::LEAVE_GAME);
  }
}

TEST_F(GameViewTest, WhileWaitingTheBoardIsFadedAndOnlyTheLoadingAnimationPlays) {
  status().currentGameMode = 3;
  status().currentGameLevel = 1;
  send(GameEvent::UPDATE_GAME_MODE);
  navigate(ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
  // The steps of newGame are written out because that helper runs on until play has started, past
  // the waiting state wanted here.
  send(GameEvent::NEW_GAME);
  host.advance(1);
  EXPECT_TRUE(view().loadingAnimation()->visible());
  EXPECT_TRUE(view().loadingAnimation()->isPlaying());
  EXPECT_DOUBLE_EQ(view().gameHolder()->alpha(), GameView::WAITING_ALPHA);
  EXPECT_FALSE(view().blocksHolder()->touchable());
  EXPECT_FALSE(mediator().controlsActive());
  harness.saveScreen("game-waiting");
  // Together with the second already spent this makes up the full start time. The animation must
  // also have left the juggler, not just be hidden.
  host.advance(kNewGameSeconds - 1);
  EXPECT_FALSE(view().loadingAnimation()->visible());
  EXPECT_FALSE(host.app().juggler().contains(view().loadingAnimation().get()));
}

TEST_F(GameViewTest, PicturesOfBothModesPlayingPausedAndZoomed) {
  newGame(3, 2);
  // A selected cell with its row and column, and a wrong entry on show.
  if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
  const auto blank = blanks();
  tapCell(blank[0]);
  tapButton(blank[0]->number);
  tapCell(blank[1]);
  host.advance(3);
  harness.saveScreen("game-9x9-playing");
  const platform::Image picture = host.frame();
  ASSERT_EQ(picture.width, 640);

  host.sendToBackground();
  host.bringToForeground();
  host.advance(0.1);
  EXPECT_TRUE(view().pauseCover()->visible());
  harness.saveScreen("game-9x9-paused");
  tapControl(*view().pContrinueBtn());
  EXPECT_FALSE(view().pauseCover()->visible());
  send(GameEvent::LEAVE_GAME);

  newGame(4, 2);
  if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
  // With no cell chosen, the tap selects the number 5 and enters nothing.
  tapButton(5);
  host.advance(0.1);
  harness.saveScreen("game-16x16-playing");
  zoomTo(1.5);
  host.advance(0.1);
  harness.saveScreen("game-16x16-zoomed");
}

}  // namespace
}  // namespace gametest
