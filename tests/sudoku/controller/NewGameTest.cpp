/*
 * Follows a requested game from CREATE_GAME to the first selected number, on the cells, in the
 * engine and in the messages that reach the screen. The new-game tests set mode and level on the
 * status, send the request and then move the host's frame clock by hand. The parameterised test
 * looks just before and just after 1.3, 2.0, 2.3 and 2.9 seconds, where solution, givens, start
 * and number selection follow one another. The last test saves a record, restarts and reads the
 * model built from it.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"

using namespace gamectltest;

namespace {

// The mode is the side of a block, so mode 3 plays on 9 x 9 cells and mode 4 on 16 x 16.
// blanksPerRow is the expected outcome, not an input to the controller.
struct NewGameCase {
  const char* name;
  int mode;
  int level;
  int blanksPerRow;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes.
void PrintTo(const NewGameCase& c, std::ostream* os) { *os << c.name; }

class NewGameSteps : public ControllerTest, public ::testing::WithParamInterface<NewGameCase> {
 protected:
  // Scans all SIDE x SIDE cells rather than the n x n grid, so a number on a cell outside a 9 x 9
  // game would push the total above 81.
  int cellsWithNumber() const {
    int n = 0;
    for (int i = 0; i < GameEngine::SIDE; ++i) {
      for (int j = 0; j < GameEngine::SIDE; ++j) n += cell(i, j)->number != 0;
    }
    return n;
  }
  int fixedCells() const {
    int n = 0;
    for (int i = 0; i < GameEngine::SIDE; ++i) {
      for (int j = 0; j < GameEngine::SIDE; ++j) n += cell(i, j)->isFixed;
    }
    return n;
  }
};

TEST_P(NewGameSteps, RunAtTheirTimesOnTheFrameClock) {
  const auto& c = GetParam();
  world->status->currentGameMode = c.mode;
  world->status->currentGameLevel = c.level;
  // Differs from the 10 of a started game, so the checks below can tell when the hints are reset.
  world->status->currentHints = 3;
  const int n = c.mode * c.mode;
  sendBoard(GameEvent::CREATE_GAME, *blocks);

  host.advance(1.29);
  EXPECT_EQ(cellsWithNumber(), 0) << "no solution before 1.3 s";

  host.advance(0.02);
  ASSERT_EQ(cellsWithNumber(), n * n) << "the solution is on the cells of the grid, and only on them";
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      EXPECT_EQ(cell(i, j)->number, world->engine->numeros[i][j]);
      EXPECT_EQ(cell(i, j)->alpha(), 0) << "hidden until the board fades in";
    }
  }
  host.advance(0.68);
  EXPECT_EQ(fixedCells(), 0) << "no givens before 2.0 s";

  host.advance(0.02);
  for (int i = 0; i < n; ++i) {
    int givens = 0;
    for (int j = 0; j < n; ++j) {
      const auto& block = cell(i, j);
      if (block->isFixed) {
        ++givens;
        EXPECT_EQ(block->putNumber, block->number);
        EXPECT_TRUE(block->givenText()->visible());
        EXPECT_EQ(world->engine->espacos[i][j], 1);
      } else {
        EXPECT_EQ(block->putNumber, 0);
        EXPECT_EQ(world->engine->espacos[i][j], 0);
      }
    }
    EXPECT_EQ(givens, n - c.blanksPerRow) << "row " << i;
  }
  host.advance(0.28);
  EXPECT_TRUE(world->screen->sent.empty()) << "nothing is announced before 2.3 s";
  EXPECT_FALSE(world->controller->inGame());
  EXPECT_EQ(world->status->currentHints, 3);

  host.advance(0.02);
  EXPECT_EQ(world->screen->types(),
            (std::vector<std::string>{GameEvent::START_GAME, GameEvent::UNDO_DISABLED, GameEvent::REDO_DISABLED}));
  EXPECT_TRUE(world->controller->inGame());
  EXPECT_EQ(world->status->currentHints, 10);
  // Emptied so that the remaining checks see only what is sent after the start.
  world->screen->sent.clear();

  host.advance(0.58);
  EXPECT_TRUE(world->screen->sent.empty()) << "no number is preselected before 2.9 s";

  host.advance(0.02);
  const auto& sent = world->screen->sent;
  // One message for each number and then the selection: 10 messages on 9 x 9, 17 on 16 x 16.
  ASSERT_EQ(static_cast<int>(sent.size()), n + 1);
  // The givens of each number, counted on the cells.
  std::array<int, 16> givens{};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (cell(i, j)->isFixed) ++givens[cell(i, j)->number - 1];
    }
  }
  // A zero-based index: the selection message is compared with it, while the enable and disable
  // messages carry k + 1. The strict comparison keeps the earliest of equal counts, so counts of
  // 6, 8, 8 give index 1. Numbers with all n givens are passed over.
  int expected = -1;
  for (int k = 0; k < n; ++k) {
    EXPECT_EQ(sent[k].number, k + 1);
    EXPECT_EQ(sent[k].type, givens[k] == n ? GameEvent::NUMBER_DISABLED : GameEvent::NUMBER_ENABLED);
    if (givens[k] < n && (expected == -1 || givens[k] > givens[expected])) expected = k;
  }
  EXPECT_EQ(sent[n].type, GameEvent::SELECT_NUMBER);
  EXPECT_EQ(sent[n].number, expected) << "the smallest of the numbers with the most givens";
}

INSTANTIATE_TEST_SUITE_P(ModesAndLevels, NewGameSteps,
                         ::testing::Values(NewGameCase{"Classic_VeryEasy", 3, 1, 2},
                                           NewGameCase{"Classic_Hard", 3, 4, 6},
                                           NewGameCase{"Advanced_Medium", 4, 3, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ControllerTest, StepsOfANewGameWaitWhileTheApplicationIsInTheBackground) {
  world->status->currentGameMode = 3;
  world->status->currentGameLevel = 2;
  sendBoard(GameEvent::CREATE_GAME, *blocks);
  host.advance(1.0);
  host.sendToBackground();
  // Longer than the whole sequence, so any step still running would show.
  host.advance(10);
  EXPECT_EQ(cell(0, 0)->number, 0) << "the frame clock stands still in the background";
  EXPECT_TRUE(world->screen->sent.empty()) << "no game to pause or save while it loads";
  host.bringToForeground();
  // Together with the 1.0 s before the pause this makes 1.31 s, just past the solution step.
  host.advance(0.31);
  EXPECT_NE(cell(0, 0)->number, 0);
  host.advance(2);
  EXPECT_TRUE(world->controller->inGame());
}

TEST_F(ControllerTest, ANewRequestReplacesTheStepsOfTheFirst) {
  world->status->currentGameMode = 3;
  world->status->currentGameLevel = 1;
  sendBoard(GameEvent::CREATE_GAME, *blocks);
  host.advance(1.0);
  sendBoard(GameEvent::CREATE_GAME, *blocks);
  // Enough for both sequences to finish; if the first were still alive, each count below would be
  // 2.
  host.advance(3);
  EXPECT_EQ(world->screen->count(GameEvent::START_GAME), 1);
  EXPECT_EQ(world->screen->count(GameEvent::SELECT_NUMBER), 1);
}

TEST_F(ControllerTest, StartUpBuildsTheModelFromTheRecord) {
  auto& record = world->store->getInfoData();
  // The digit after the mode-specific part is the index into the save points: bestTime2 lands in
  // savePoints3x3[2], bestTime4_1 in savePoints4x4[1].
  record.bestTime2 = 321;
  record.bestHint2 = 4;
  record.bestTime4_1 = 987;
  record.bestPoint4_1 = 5;
  record.sound = false;
  record.gamemode4x4 = 4;
  record.level4x4 = 3;
  record.hint4x4 = 7;
  record.gametime4x4 = 55;
  world->store->saveData();
  restart();
  const auto& status = *world->status;
  ASSERT_EQ(status.savePoints3x3.size(), 4u);
  ASSERT_EQ(status.savePoints4x4.size(), 4u);
  EXPECT_EQ(status.savePoints3x3[2], sudoku::model::SavePoint(321, 0, 4));
  EXPECT_EQ(status.savePoints3x3[0], sudoku::model::SavePoint());
  EXPECT_EQ(status.savePoints4x4[1], sudoku::model::SavePoint(987, 5, sudoku::model::SavePoint::NONE));
  EXPECT_FALSE(world->config->sound);
  EXPECT_EQ(status.board4x4.level(), 3);
  EXPECT_EQ(status.board4x4.hint(), 7);
  // Nothing was stored for the 3x3 board, and -1 is what its time then reads.
  EXPECT_EQ(status.board3x3.gametime(), -1);
  EXPECT_FALSE(world->controller->inGame());
}

}  // namespace
