// The real program's screens drawn with the renderer's shortcuts (tinted and scaled copies made
// once, opaque pictures without blending, nothing drawn under a picture hiding the stage) look
// the same as drawn plainly, picture by picture: on the design's own stage and on a narrower
// one, where every picture is stretched.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "platform/core/Image.h"
#include "platform/scene/RenderSupport.h"
#include "sudoku/view/LobbyView.h"
#include "sudoku/view/PauseGameView.h"
#include "support/TempFolder.h"

using e2e::ProgramRun;
using platform::scene::RenderSupport;

namespace {

// A couple of levels a channel: rounding of a colour multiplied before or after stretching.
constexpr int kTolerance = 2;
// Where pictures are stretched (a stage of another width, a zoomed board), the plain draw samples
// a picture cut by a clip anew and blends tinted half-transparent cells in one step instead of
// two: thin lines and the edges of cells may differ more, on at most this share of the pixels.
constexpr double kMaxShareOfEdgePixels = 0.01;

struct Difference {
  int largest = 0;
  long beyondTolerance = 0;
  long pixels = 0;
};

Difference compare(const platform::Image& a, const platform::Image& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height) {
    d.largest = 255;
    return d;
  }
  d.pixels = static_cast<long>(a.width) * a.height;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.at(x, y)[c] - b.at(x, y)[c]));
      d.largest = std::max(d.largest, worst);
      if (worst > kTolerance) ++d.beyondTolerance;
    }
  }
  return d;
}

struct Stage {
  int width, height;
};

class DrawingShortcuts : public ::testing::TestWithParam<Stage> {
 protected:
  void TearDown() override { RenderSupport::setPlainDrawing(false); }

  // The frame as it is now, drawn plainly and with the shortcuts (twice, so the copies that
  // wait for a second sight of their size are in use), compared.
  void expectSameFrames(ProgramRun& run, const std::string& what) {
    auto& app = run.host.app();
    RenderSupport::setPlainDrawing(true);
    app.renderNow();
    const platform::Image plain = run.host.frame();
    RenderSupport::setPlainDrawing(false);
    app.renderNow();
    app.renderNow();
    const platform::Image quick = run.host.frame();
    ASSERT_FALSE(plain.empty()) << what;
    const Difference d = compare(plain, quick);
    ASSERT_GT(d.pixels, 0) << what << ": frames of different sizes";
    EXPECT_LE(static_cast<double>(d.beyondTolerance) / static_cast<double>(d.pixels), kMaxShareOfEdgePixels)
        << what << ": " << d.beyondTolerance << " pixels differ by more than " << kTolerance << " (largest "
        << d.largest << ")";
    if (d.beyondTolerance > 0) {
      // For a look at what differs.
      std::filesystem::create_directories(e2e::kShots);
      std::string error;
      const std::string stem = e2e::kShots + "/shortcuts-" + std::to_string(plain.width) + "-" + what;
      platform::savePng(plain, stem + "-plain.png", error);
      platform::savePng(quick, stem + "-quick.png", error);
    }
    // Not the same frame twice by accident: the screen shows something.
    EXPECT_FALSE(platform::isUniform(plain)) << what;
  }
};

TEST_P(DrawingShortcuts, EveryScreenLooksAsDrawnPlainly) {
  const Stage stage = GetParam();
  const test_support::TempFolder data("shortcuts");
  ProgramRun run(data.path(), 7, "en", "", stage.width, stage.height);
  ASSERT_NO_FATAL_FAILURE(run.visitMenusIntoAGame([&](const std::string& screen) { expectSameFrames(run, screen); }));
  const auto blanks9 = run.blanks(9);
  ASSERT_FALSE(blanks9.empty());
  // Without a number chosen, a tap on a cell selects it.
  run.mediators().game->setSelectedNumberButton(nullptr);
  run.driver->tap(*blanks9.front());
  run.host.advance(0.5);
  ASSERT_TRUE(run.driver->gameMediator().selectedBlock());
  expectSameFrames(run, "9x9 game with a selection");

  run.driver->tap(*run.game().pauseButton());
  ASSERT_TRUE(run.runUntilShown("pause"));
  run.host.advance(0.5);
  expectSameFrames(run, "pause");
}

TEST_P(DrawingShortcuts, AZoomed16x16GameWithASelectionLooksAsDrawnPlainly) {
  const Stage stage = GetParam();
  const test_support::TempFolder data("shortcuts16");
  ProgramRun run(data.path(), 7, "en", "", stage.width, stage.height);
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(true, 2));
  const auto blanks = run.blanks(16);
  ASSERT_FALSE(blanks.empty());
  run.mediators().game->setSelectedNumberButton(nullptr);
  run.driver->tap(*blanks.front());
  run.host.advance(0.5);
  ASSERT_TRUE(run.driver->gameMediator().selectedBlock());
  expectSameFrames(run, "16x16 game with a selection");

  run.driver->tap(*run.game().zoomInButton());
  run.host.advance(1.0);
  expectSameFrames(run, "zoomed 16x16 game");
}

INSTANTIATE_TEST_SUITE_P(Stages, DrawingShortcuts, ::testing::Values(Stage{640, 960}, Stage{540, 960}),
                         [](const ::testing::TestParamInfo<Stage>& param) {
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
