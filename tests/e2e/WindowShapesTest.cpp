// The whole program in desktop windows of many shapes: the portrait page whole and centred on
// the desk, and clicks landing on the control drawn under them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "app/Desk.h"
#include "e2e/ProgramRun.h"
#include "sudoku/view/GameView.h"
#include "sudoku/view/LevelView.h"
#include "sudoku/view/LobbyView.h"

namespace {

using platform::Rect;
using platform::testing::TestHost;
using test_support::ProgramHarness;
using test_support::ProgramOptions;

struct WindowCase {
  int width, height;
  double scale;
};

std::string nameOf(const WindowCase& c) {
  return std::to_string(c.width) + "x" + std::to_string(c.height) + (c.scale > 1 ? "_hidpi" : "");
}

ProgramOptions inWindow(const WindowCase& c, const std::string& language = "en") {
  ProgramOptions options;
  options.window = TestHost::Window{c.width, c.height, c.scale};
  options.language = language;
  return options;
}

// `inner` lies inside `outer`, give or take half a pixel of rounding.
::testing::AssertionResult inside(const Rect& inner, const Rect& outer) {
  constexpr double slack = 0.5;
  if (inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
      inner.bottom() <= outer.bottom() + slack) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << inner.x << ", " << inner.y << ", " << inner.width << " x "
                                       << inner.height << ") is not inside (" << outer.x << ", " << outer.y << ", "
                                       << outer.width << " x " << outer.height << ")";
}

class WindowShapes : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowShapes, TheLobbyIsAWholeCentredPageAndACardAnswersAClickWhereItIsDrawn) {
  const WindowCase shape = GetParam();
  ProgramHarness run(inWindow(shape));
  run.start();
  ASSERT_TRUE(run.runUntilShown("lobby"));
  run.host.advance(1.0);
  auto& app = run.host.app();
  const Rect area = app.stageArea();
  const Rect output{0, 0, double(app.outputWidth()), double(app.outputHeight())};
  EXPECT_EQ(output.width, std::lround(shape.width * shape.scale));
  EXPECT_TRUE(inside(area, output));
  EXPECT_LE(std::abs(area.x - (output.width - area.right())), 1);
  EXPECT_LE(area.width / area.height, 2.0 / 3.0 + 0.01);

  auto lobby = std::dynamic_pointer_cast<sudoku::view::LobbyView>(run.navigation().screen("lobby"));
  ASSERT_TRUE(lobby);
  auto& stage = run.host.stage();
  const Rect page{0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
  for (const auto& band : {lobby->header(), lobby->content(), lobby->footer()}) {
    EXPECT_TRUE(inside(band->getBounds(&stage), page));
  }
  const Rect header = lobby->header()->getBounds(&stage), content = lobby->content()->getBounds(&stage);
  EXPECT_LE(header.y, content.y);

  // The card's middle, as the window's own coordinates: where the player sees it.
  const Rect card = lobby->boardBt4x4()->getBounds(&stage);
  const double x = (area.x + card.x + card.width / 2) / shape.scale;
  const double y = (area.y + card.y + card.height / 2) / shape.scale;
  run.host.clickWindow(x, y);
  ASSERT_TRUE(run.runUntilShown("level")) << nameOf(shape);
  EXPECT_EQ(run.status().currentGameMode, 4);
}

INSTANTIATE_TEST_SUITE_P(Desktop, WindowShapes,
                         ::testing::Values(WindowCase{360, 640, 1}, WindowCase{540, 960, 1}, WindowCase{1280, 800, 1},
                                           WindowCase{1920, 1080, 1}, WindowCase{2560, 1080, 1},
                                           WindowCase{800, 1280, 1}, WindowCase{540, 960, 2}),
                         [](const auto& shapeInfo) { return nameOf(shapeInfo.param); });

// The desk's wood: brown, red over green over blue, darker than the paper.
bool isWood(const std::uint8_t* p) { return p[0] > p[1] && p[1] > p[2] && p[0] < 200 && p[0] > 40; }
// The page's paper: light.
bool isPaper(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 180; }

// What a landscape window shows: wood on both sides, the page between, nothing of the page on
// the desk; and text on the page (dark pixels) in its header.
void checkWideFrame(const platform::Image& frame, const Rect& area, const std::string& label) {
  int woodLeft = 0, woodRight = 0, notWood = 0, samples = 0;
  for (int y = 5; y < frame.height; y += 23) {
    for (int x = 2; x < area.x - 14; x += 17) {
      ++samples;
      isWood(frame.at(x, y)) ? ++woodLeft : ++notWood;
      const int mirrored = frame.width - 1 - x;
      isWood(frame.at(mirrored, y)) ? ++woodRight : ++notWood;
    }
  }
  EXPECT_GT(samples, 100) << label;
  EXPECT_EQ(notWood, 0) << label << ": page drawn on the desk";
  EXPECT_EQ(woodLeft, woodRight) << label;
  int paper = 0, dark = 0;
  for (int y = 0; y < frame.height; y += 7) {
    for (int x = int(area.x) + 2; x < int(area.right()) - 2; x += 7) {
      const auto* p = frame.at(x, y);
      if (isPaper(p)) ++paper;
      if (p[0] < 90 && p[1] < 90 && p[2] < 120) ++dark;
    }
  }
  EXPECT_GT(paper, 1000) << label;
  EXPECT_GT(dark, 50) << label << ": no text or lines on the page";
}

class WideWindowScreens : public ::testing::TestWithParam<std::string> {};

TEST_P(WideWindowScreens, TheLobbyAndAGameAt1280x800ShowThePageOnTheDesk) {
  const std::string language = GetParam();
  e2e::fs::create_directories(e2e::kShots);
  ProgramHarness run(inWindow({1280, 800, 1}, language));
  run.start();
  ASSERT_TRUE(run.runUntilShown("lobby"));
  run.host.advance(1.0);
  const Rect area = run.host.app().stageArea();
  ASSERT_EQ(area, (Rect{373, 0, 533, 800}));
  const platform::Image lobby = run.host.frame();
  run.saveScreen("e2e/window-1280x800-lobby-" + language);
  checkWideFrame(lobby, area, "lobby " + language);

  auto lobbyView = std::dynamic_pointer_cast<sudoku::view::LobbyView>(run.navigation().screen("lobby"));
  run.tap(*lobbyView->boardBt3x3());
  ASSERT_TRUE(run.runUntilShown("level"));
  run.host.advance(1.0);
  auto level = std::dynamic_pointer_cast<sudoku::view::LevelView>(run.navigation().screen("level"));
  run.tap(*level->levelBtn(1));
  ASSERT_TRUE(run.runUntilShown("game"));
  run.host.advance(5.0);
  const platform::Image game = run.host.frame();
  run.saveScreen("e2e/window-1280x800-game-" + language);
  checkWideFrame(game, area, "game " + language);

  // An empty cell clicked where it is drawn in the window takes the preselected number, or
  // shows that number refused.
  auto view = std::dynamic_pointer_cast<sudoku::view::GameView>(run.navigation().screen("game"));
  auto& stage = run.host.stage();
  for (const auto& column : view->blocks()) {
    for (const auto& cell : column) {
      if (!cell->visible() || cell->isFixed || cell->putNumber != 0) continue;
      const Rect bounds = cell->getBounds(&stage);
      run.host.clickWindow(area.x + bounds.x + bounds.width / 2, area.y + bounds.y + bounds.height / 2);
      run.host.advance(0.2);
      EXPECT_TRUE(cell->putNumber != 0 || cell->redFrame()->visible()) << language << " " << cell->toString();
      return;
    }
  }
  ADD_FAILURE() << "no empty cell";
}

INSTANTIATE_TEST_SUITE_P(Languages, WideWindowScreens, ::testing::Values("en", "ar"));

// The player zooms into a 16 x 16 game, then turns the window from portrait to landscape (or
// toggles full screen): the zoom stays, the board fills its clip, and clicks still find cells.
TEST(WindowResize, AZoomedAdvancedGameKeepsItsZoomAndAnswersClicksAfterTheWindowChangesShape) {
  ProgramHarness run(inWindow({540, 960, 1}));
  run.start();
  ASSERT_TRUE(run.runUntilShown("lobby"));
  run.host.advance(1.0);
  auto lobby = std::dynamic_pointer_cast<sudoku::view::LobbyView>(run.navigation().screen("lobby"));
  run.tap(*lobby->boardBt4x4());
  ASSERT_TRUE(run.runUntilShown("level"));
  run.host.advance(1.0);
  run.tap(*std::dynamic_pointer_cast<sudoku::view::LevelView>(run.navigation().screen("level"))->levelBtn(1));
  ASSERT_TRUE(run.runUntilShown("game"));
  run.host.advance(5.0);
  auto game = std::dynamic_pointer_cast<sudoku::view::GameView>(run.navigation().screen("game"));
  run.tap(*game->zoomInButton());
  run.host.advance(0.5);
  const double zoomed = game->board()->scaleX();
  ASSERT_GT(zoomed, sudoku::view::GameView::BOARD_BASE_SCALE);

  auto& stage = run.host.stage();
  for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{2560, 1080}, std::pair{360, 640}}) {
    const std::string what = std::to_string(w) + "x" + std::to_string(h);
    run.host.resizeWindow(w, h);
    run.host.advance(0.1);
    const Rect area = run.host.app().stageArea();
    EXPECT_EQ(stage.stageHeight(), h) << what;
    EXPECT_DOUBLE_EQ(game->board()->scaleX(), zoomed) << what;
    const Rect clip = game->boardClip()->getBounds(&stage);
    const Rect drawn = game->board()->getBounds(&stage);
    EXPECT_TRUE(inside(clip, drawn)) << what;
    EXPECT_TRUE(inside(clip, Rect{0, 0, area.width, area.height})) << what;

    // A free cell seen inside the clip, clicked at its place in the window.
    bool clicked = false;
    for (const auto& column : game->blocks()) {
      for (const auto& cell : column) {
        if (clicked || cell->isFixed || cell->putNumber != 0) continue;
        const Rect bounds = cell->getBounds(&stage);
        const platform::Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        if (!clip.contains(middle)) continue;
        // Taken in, selected, unselected or refused: a click on a free cell always shows on it.
        auto look = [&cell] { return std::tuple(cell->putNumber, cell->selected(), cell->redFrame()->visible()); };
        const auto before = look();
        run.host.clickWindow(area.x + middle.x, area.y + middle.y);
        run.host.advance(0.2);
        EXPECT_NE(look(), before) << what << ": " << cell->toString();
        clicked = true;
      }
    }
    EXPECT_TRUE(clicked) << what;
    run.host.advance(1.5);
  }
}

}  // namespace
