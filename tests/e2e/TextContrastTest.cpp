// Every screen of the game drawn in the dark look and in the light one, in English and in
// Arabic: each text stands out from what lies under it by at least WCAG AA's 4.5:1, measured on
// the drawn pixels. The frames are written for a look at them.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "e2e/ProgramRun.h"
#include "platform/core/Image.h"
#include "platform/core/Look.h"
#include "platform/scene/RenderSupport.h"
#include "sudoku/view/EndGameView.h"
#include "sudoku/view/PauseGameView.h"
#include "support/TempFolder.h"
#include "support/TextContrast.h"

namespace {

using e2e::ProgramRun;
using platform::scene::RenderSupport;

constexpr double kLeastContrast = 4.5;  // WCAG AA for normal text

// The language goes to the program as it stands and also into the test case's name, where gtest
// takes only letters, digits and underscores: a code such as "pt-BR" would need changing there.
struct LookCase {
  std::string language;
  platform::Look look;
};

class TextContrast : public ::testing::TestWithParam<LookCase> {
 protected:
  // The switch is static and outlives the run, so it is put back here even if a test stops between
  // hiding the texts and showing them.
  void TearDown() override { RenderSupport::setTextHidden(false); }

  // The frame as it is now, with and without its texts; every text's contrast is checked.
  void expectReadable(ProgramRun& run, const std::string& screen) {
    auto& app = run.host.app();
    // No time is advanced between the two renderings, so the scene stays at the same moment and
    // the texts are what differs.
    RenderSupport::setTextHidden(true);
    app.renderNow();
    const platform::Image ground = run.host.frame();
    RenderSupport::setTextHidden(false);
    app.renderNow();
    const platform::Image drawn = run.host.frame();
    // The screen's name keeps the pictures apart: "pause" in English ends in "-en-pause.png", and
    // a name used twice in one case would overwrite the first picture.
    const std::string name =
        std::string(platform::lookName(GetParam().look)) + "-" + GetParam().language + "-" + screen;
    std::filesystem::create_directories(e2e::kShots);
    std::string error;
    platform::savePng(drawn, e2e::kShots + "/contrast-" + name + ".png", error);

    const auto patches = test_support::textPatches(drawn, ground);
    // Without this floor, a frame with no patches would pass, as the loop below would check
    // nothing.
    EXPECT_GE(patches.size(), 2u) << name << ": the screen's texts were not found";
    for (const auto& p : patches) {
      EXPECT_GE(p.contrast, kLeastContrast)
          << name << ": the text at (" << p.left << ", " << p.top << ") - (" << p.right << ", " << p.bottom << ") has "
          << p.contrast << ":1 (ink " << p.ink << ", ground " << p.ground << ", " << p.pixels << " pixels)";
    }
  }
};

TEST_P(TextContrast, EveryScreenIsReadable) {
  const test_support::TempFolder data("contrast");
  ProgramRun run(data.path(), 7, GetParam().language, "", 640, 960, GetParam().look);
  // The contrast checks are EXPECTs, so an unreadable screen is reported and the walk still goes
  // on to the next.
  ASSERT_NO_FATAL_FAILURE(run.visitMenusIntoAGame([&](const std::string& screen) { expectReadable(run, screen); }));
  const auto blanks = run.blanks(9);
  // Three cells with separate parts: 0 takes its number, 1 is left empty and selected, 2 holds
  // pencil marks.
  ASSERT_GE(blanks.size(), 3u);
  run.enter(blanks[0], blanks[0]->number);
  // Pencil marks in a third cell.
  run.driver->tap(*run.game().pencilButton());
  ASSERT_TRUE(run.mediators().game->pencilOn());
  run.enter(blanks[2], 3);
  run.enter(blanks[2], 7);
  // Pencil off again, or the numbers entered at the end would become marks and the game would not
  // finish.
  run.driver->tap(*run.game().pencilButton());
  ASSERT_EQ(blanks[2]->marks().count(), 2u);
  // With the number button still chosen, the tap on the cell could enter that number instead of
  // just selecting the cell.
  run.mediators().game->setSelectedNumberButton(nullptr);
  run.driver->tap(*blanks[1]);
  run.host.advance(1.5);
  expectReadable(run, "game");

  run.driver->tap(*run.game().pauseButton());
  ASSERT_TRUE(run.runUntilShown("pause"));
  run.host.advance(0.5);
  expectReadable(run, "pause");
  run.driver->tap(*run.screen<sudoku::view::PauseGameView>("pause")->continueBtn());
  ASSERT_TRUE(run.runUntilShown("game"));
  run.host.advance(1.0);

  run.mediators().game->setSelectedBlock(nullptr);
  // The blanks are asked for afresh, since the first cell of the earlier list is already filled.
  for (const auto& c : run.blanks(9)) run.enter(c, c->number);
  ASSERT_TRUE(run.driver->waitFor("endgame"));
  run.host.advance(1.5);
  expectReadable(run, "endgame");
}

TEST_P(TextContrast, TheAdvancedBoardIsReadable) {
  const test_support::TempFolder data("contrast16");
  ProgramRun run(data.path(), 7, GetParam().language, "", 640, 960, GetParam().look);
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(true, 2));
  const auto blanks = run.blanks(16);
  ASSERT_FALSE(blanks.empty());
  run.enter(blanks[0], blanks[0]->number);
  run.host.advance(1.5);
  expectReadable(run, "game16");
  // Zooming draws the numbers at another scale, so their pixels are measured again.
  run.driver->tap(*run.game().zoomInButton());
  run.host.advance(1.0);
  expectReadable(run, "game16-zoomed");
}

// The name joins look and language because each look occurs twice, and gtest refuses duplicate
// names.
INSTANTIATE_TEST_SUITE_P(Looks, TextContrast,
                         ::testing::Values(LookCase{"en", platform::Look::Dark}, LookCase{"ar", platform::Look::Dark},
                                           LookCase{"en", platform::Look::Light},
                                           LookCase{"ar", platform::Look::Light}),
                         [](const ::testing::TestParamInfo<LookCase>& p) {
                           return std::string(platform::lookName(p.param.look)) + "_" + p.param.language;
                         });

}  // namespace
