/*
 * Checks the puzzle engine's random draws, generation, blanking, rule check, hints, counting and
 * board conversion one at a time. Most tests build a seeded game, which opens the grids, generates
 * a solution and optionally blanks cells, and then compare three grids: numeros holds the
 * solution, espacos the state of each cell (0 blank, 1 given, 2 hinted) and used the numbers
 * shown. Scripted and counting sources pin down how many draws are taken and in what order, while
 * the rule cases load a hand-made board instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "TestSources.h"
#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/model/SavedBoard.h"

using namespace sudoku::testing;
using sudoku::model::SavedBoard;
using sudoku::view::game::CellPosition;

namespace {

// An engine on its own seeded source, with a new game of the given mode and level.
struct SeededGame {
  // Level 0 skips the blanking and leaves only the complete solution. The opening has to come
  // first, as it resets the grids that the generation fills.
  explicit SeededGame(int pow, int level, std::uint64_t seed = 1) : source(seed), engine(source) {
    engine.openSudoku();
    engine.newSudoku(pow);
    if (level > 0) engine.newLevel(level);
  }
  // Must stay declared before the engine: members are initialised in declaration order, and the
  // engine is constructed from this source.
  platform::Xoshiro256Source source;
  GameEngine engine;
};

// A 9 x 9 game with nothing shown but the given cells, for the rule check.
GameEngine boardShowing(int pow, const std::vector<std::array<int, 3>>& shown) {
  // Only the third matrix gets the numbers while the solution and the cell states stay zero, so a
  // refusal by the rule check can come only from what is shown. The storage is 16 x 16 for either
  // mode.
  SavedBoard::Matrix used(16, std::vector<int>(16, 0));
  for (const auto& [r, c, v] : shown) used[r][c] = v;
  const SavedBoard::Matrix zeros(16, std::vector<int>(16, 0));
  GameEngine engine;
  // An ASSERT_ macro would not compile here, because it returns void from a function that returns
  // an engine.
  EXPECT_TRUE(engine.fromSavedBoard(SavedBoard(pow, 1, 10, 0, zeros, zeros, used)));
  return engine;
}

TEST(GameEngine, RandRangeCoversBothEnds) {
  struct Case {
    double r;
    int min, max, expected;
  };
  // The range is inclusive: floor(r * (max - min + 1)) + min. So 0.5 in 1..16 gives 8 + 1 = 9, and
  // 0.25 in -4..3 gives 2 - 4 = -2.
  const Case cases[] = {{0.0, 0, 8, 0}, {0.999999, 0, 8, 8}, {0.5, 1, 16, 9},
                        {0.0, 5, 5, 5}, {0.999999, 5, 5, 5}, {0.25, -4, 3, -2}};
  for (const auto& c : cases) {
    ScriptedSource source([&](std::uint64_t) { return c.r; });
    GameEngine engine(source);
    EXPECT_EQ(engine.randRange(c.min, c.max), c.expected) << c.r << " " << c.min << ".." << c.max;
  }
}

TEST(GameEngine, UnsortMakesExactlyTenSwapsOfDrawnPositions) {
  // Positions are drawn as floor(r * 4): the first swap exchanges 0 and 1, the others touch
  // position 3 with itself.
  const std::vector<double> draws = {0.0, 0.3, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9,
                                     0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
  ScriptedSource source([&](std::uint64_t k) { return k < draws.size() ? draws[k] : 0.0; });
  GameEngine engine(source);
  std::vector<int> list = {1, 2, 3, 4};
  engine.unsort(list);
  EXPECT_EQ(list, (std::vector<int>{2, 1, 3, 4}));
  EXPECT_EQ(source.draws(), 20u);

  // A list of one still costs its 20 draws. Skipping them would shift every later draw and so
  // change the grid that a seed produces.
  std::vector<int> single = {7};
  engine.unsort(single);
  EXPECT_EQ(single, std::vector<int>{7});
  EXPECT_EQ(source.draws(), 40u);
}

TEST(GameEngine, CompleteGridIsAValidSudokuInBothModes) {
  for (int pow : {3, 4}) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
      SeededGame game(pow, 0, seed);
      EXPECT_TRUE(isCompleteSudoku(game.engine.numeros, pow)) << pow << " " << seed;
      EXPECT_EQ(game.engine.lines(), pow * pow);
      EXPECT_EQ(game.engine.columns(), pow * pow);
    }
  }
}

// Column 0 is the shuffle of the last attempt's first 20 draws, and the fill leaves it alone.
TEST(GameEngine, ColumnZeroIsTheLastAttemptsShuffle) {
  for (int pow : {3, 4}) {
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
      platform::Xoshiro256Source inner(seed), replay(seed);
      CountingSource source(inner);
      GameEngine engine(source);
      engine.openSudoku();
      engine.newSudoku(pow);

      const int n = pow * pow;
      // An attempt takes 20 draws for column 0 and 20 for each fill call, including the last call,
      // which finds no blank. A 9 x 9 fill that never backtracks makes 72 + 1 = 73 calls, so 20 +
      // 20 * 73 = 1480 draws.
      const std::uint64_t lastAttempt = 20 + 20ULL * static_cast<std::uint64_t>(engine.count());
      // Skips the draws of the failed attempts, which brings the replay source to the start of the
      // successful one.
      for (std::uint64_t k = 0; k < source.draws() - lastAttempt; ++k) replay.next();
      std::vector<int> column;
      for (int v = 1; v <= n; ++v) column.push_back(v);
      for (int k = 0; k < 10; ++k) {
        // Position a is drawn before b, in two statements, since the replay must consume the
        // values in the engine's order.
        const int a = static_cast<int>(replay.next() * n);
        const int b = static_cast<int>(replay.next() * n);
        std::swap(column[a], column[b]);
      }
      for (int r = 0; r < n; ++r) ASSERT_EQ(engine.numeros[r][0], column[r]) << pow << " " << seed;
    }
  }
}

// perRow is unsigned to match NUM, which it is compared with.
struct LevelCase {
  int pow;
  int level;
  unsigned perRow;
};

class Blanking : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Blanking, EveryRowHasTheLevelsBlanksAndUsedShowsTheRest) {
  const auto [pow, level, perRow] = GetParam();
  const int n = pow * pow;
  for (std::uint64_t seed = 0; seed < 10; ++seed) {
    SeededGame game(pow, level, seed);
    const GameEngine& e = game.engine;
    EXPECT_EQ(e.NUM, perRow);
    EXPECT_EQ(e.getTotalSpaces(), static_cast<int>(perRow) * n);
    // Runs over the whole storage, so that in a 9 x 9 game the unused rows and columns 9 to 15 are
    // checked too.
    for (int r = 0; r < GameEngine::SIDE; ++r) {
      unsigned blanks = 0;
      for (int c = 0; c < GameEngine::SIDE; ++c) {
        if (r < n && c < n) {
          blanks += e.espacos[r][c] == 0;
          EXPECT_EQ(e.used[r][c], e.espacos[r][c] == 0 ? 0 : e.numeros[r][c]);
        } else {
          // Cells outside the grid keep what the opening wrote.
          EXPECT_EQ(e.numeros[r][c], 0);
          EXPECT_EQ(e.espacos[r][c], 1);
          EXPECT_EQ(e.used[r][c], 0);
        }
      }
      if (r < n) {
        EXPECT_EQ(blanks, perRow) << "row " << r;
      }
    }
  }
}

// Blanks per row go 2, 3, 5, 6: no level gives 4.
INSTANTIATE_TEST_SUITE_P(AllLevels, Blanking,
                         ::testing::Values(LevelCase{3, 1, 2}, LevelCase{3, 2, 3}, LevelCase{3, 3, 5},
                                           LevelCase{3, 4, 6}, LevelCase{4, 1, 2}, LevelCase{4, 2, 3},
                                           LevelCase{4, 3, 5}, LevelCase{4, 4, 6}));

TEST(GameEngine, LevelOutsideTheTableStillBlanksWithinTheRow) {
  // Created before the game, because the message is logged while the SeededGame constructor runs.
  platform::testing::LogCapture log{platform::log::level()};
  SeededGame game(3, 40);
  // The blanks are capped at the row length, so all 9 cells of all 9 rows are blank: 81 in total.
  EXPECT_EQ(game.engine.NUM, 9u);
  EXPECT_EQ(game.engine.getTotalSpaces(), 81);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "[GameEngine] level 40 outside 1..4");
}

// Cell (a, b) is asked about number v; why serves both as failure text and as the source of the
// test name.
struct RuleCase {
  const char* why;
  int pow;
  std::vector<std::array<int, 3>> shown;  // row, column, number
  unsigned a, b, v;
  bool accepted;
};

class RuleCheck : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleCheck, Verificar) {
  const RuleCase& c = GetParam();
  const GameEngine engine = boardShowing(c.pow, c.shown);
  EXPECT_EQ(engine.verificar(c.a, c.b, c.v), c.accepted) << c.why;
}

// A number outside 1..n is accepted even when it is already shown, as with 10 on a 9 x 9 grid,
// whereas a cell outside the storage is refused. In the 16 x 16 cases blocks are 4 wide: (15, 15)
// shares the block of (12, 12), rows and columns 12 to 15, while (11, 11) lies in the one before.
INSTANTIATE_TEST_SUITE_P(Cases, RuleCheck,
                         ::testing::Values(RuleCase{"same row", 3, {{0, 0, 5}}, 0, 8, 5, false},
                                           RuleCase{"same column", 3, {{0, 0, 5}}, 8, 0, 5, false},
                                           RuleCase{"same block, other row and column", 3, {{0, 0, 5}}, 2, 2, 5, false},
                                           RuleCase{"the cell itself shows it", 3, {{4, 4, 5}}, 4, 4, 5, false},
                                           RuleCase{"other block, row and column", 3, {{0, 0, 5}}, 4, 4, 5, true},
                                           RuleCase{"a different number in the row", 3, {{0, 0, 5}}, 0, 8, 6, true},
                                           RuleCase{"zero is never refused", 3, {{4, 4, 5}}, 4, 4, 0, true},
                                           RuleCase{"above the grid's numbers", 3, {{0, 0, 10}}, 0, 1, 10, true},
                                           RuleCase{"16 in the 16 x 16 block", 4, {{12, 12, 16}}, 15, 15, 16, false},
                                           RuleCase{"the next block over", 4, {{12, 12, 16}}, 11, 11, 16, true},
                                           RuleCase{"above 16", 4, {{0, 0, 5}}, 0, 0, 17, true},
                                           RuleCase{"a cell outside the storage", 4, {}, 16, 0, 1, false}),
                         [](const auto& param) {
                           // GoogleTest allows only letters, digits and underscores in parameter
                           // names. The names must also stay distinct after the replacement, so
                           // two reasons may not differ in punctuation alone.
                           std::string name = param.param.why;
                           for (char& ch : name) {
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(GameEngine, CandidateTestAndBlankSearchFollowTheSolutionGrid) {
  SeededGame game(3, 0);
  GameEngine& e = game.engine;
  sudoku::view::game::Variaveis cell;
  // The complete grid has no zero, so the search finds nothing until one cell is cleared below.
  EXPECT_FALSE(e.verificarBranco(cell));
  const int v = e.numeros[4][5];
  e.numeros[4][5] = 0;
  ASSERT_TRUE(e.verificarBranco(cell));
  EXPECT_EQ(cell.i, 4);
  EXPECT_EQ(cell.j, 5);
  // Only the cell's own number is free in its row, column and block.
  for (int candidate = 1; candidate <= 9; ++candidate) {
    EXPECT_EQ(e.tentarMatriz(cell, candidate), candidate == v) << candidate;
  }
}

TEST(GameEngine, BeforeAnyGameNothingIsPlacedOrRefused) {
  GameEngine engine;
  sudoku::view::game::Variaveis cell;
  EXPECT_FALSE(engine.verificarBranco(cell));
  EXPECT_FALSE(engine.tentarMatriz(cell, 1));
  // With no game set up the fill reports failure, although on a finished grid finding no blank
  // counts as success.
  EXPECT_FALSE(engine.preencherMatriz());
  EXPECT_TRUE(engine.verificar(0, 0, 1));
  EXPECT_EQ(engine.getNumbersCount(), (std::array<int, 16>{}));
}

TEST(GameEngine, ABlankAcceptsItsSolutionAndAtMostTheRowsOtherFreeNumber) {
  SeededGame game(3, 1);
  GameEngine& e = game.engine;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (e.espacos[r][c] != 0) continue;
      int accepted = 0;
      // The rule check looks at the numbers shown, not at the solution, so it can accept a wrong
      // number that does not clash yet.
      for (unsigned v = 1; v <= 9; ++v) accepted += e.verificar(r, c, v);
      // A row of 2 blanks leaves 2 numbers free in it; the solution is always one of them.
      EXPECT_TRUE(e.verificar(r, c, static_cast<unsigned>(e.numeros[r][c])));
      EXPECT_GE(accepted, 1);
      EXPECT_LE(accepted, 2);
    }
  }
}

TEST(GameEngine, HintFillsOnlyEmptyCellsWithTheirSolution) {
  SeededGame game(4, 4);
  GameEngine& e = game.engine;
  std::vector<CellPosition> blanks;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      if (e.espacos[r][c] == 0) blanks.push_back({r, c});
    }
  }
  // Wrong entries everywhere but one blank: the hint must find that one.
  const CellPosition open = blanks[blanks.size() / 2];
  for (const auto& p : blanks) {
    // The remainder plus one is always another number within 1..16: 5 becomes 6 and 16 becomes 1.
    // Any non-zero entry, even a wrong one, makes the cell count as filled for the hint.
    if (!(p == open)) e.markNumber(p.x, p.y, e.numeros[p.x][p.y] % 16 + 1);
  }
  EXPECT_EQ(e.hint(), open);
  EXPECT_EQ(e.used[open.x][open.y], e.numeros[open.x][open.y]);
  EXPECT_EQ(e.espacos[open.x][open.y], 2);

  // Copies, to prove that a hint on a full board changes nothing. The returned {0, 0} is also a
  // real cell, so the position alone does not tell a caller that nothing was filled.
  const auto numeros = e.numeros, espacos = e.espacos, used = e.used;
  EXPECT_EQ(e.hint(), (CellPosition{0, 0}));
  EXPECT_EQ(e.numeros, numeros);
  EXPECT_EQ(e.espacos, espacos);
  EXPECT_EQ(e.used, used);
}

TEST(GameEngine, HintsFillTheWholeBoard) {
  SeededGame game(3, 3);
  GameEngine& e = game.engine;
  // Level 3 blanks 5 cells in each of 9 rows, hence 45 hints. If one hint repeated a cell, a blank
  // would remain and the final comparison would fail.
  for (int k = 0; k < 45; ++k) {
    const CellPosition p = e.hint();
    EXPECT_EQ(e.espacos[p.x][p.y], 2);
  }
  EXPECT_EQ(e.used, e.numeros);
}

TEST(GameEngine, NumbersCountCountsGivensHintsAndCorrectEntriesOnly) {
  SeededGame game(3, 2);
  GameEngine& e = game.engine;
  std::array<int, 16> expected{};
  // Starts from a full grid, where each number stands 9 times, and takes one off for every blank
  // that hides it.
  for (int v = 1; v <= 9; ++v) expected[v - 1] = 9;
  CellPosition firstBlank{-1, -1};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (e.espacos[r][c] != 0) continue;
      --expected[e.numeros[r][c] - 1];
      if (firstBlank.x < 0) firstBlank = {r, c};
    }
  }
  EXPECT_EQ(e.getNumbersCount(), expected);

  // A wrong entry does not count, a correct one does.
  const int solution = e.numeros[firstBlank.x][firstBlank.y];
  // Always a different number in 1..9, for example 9 becomes 1.
  e.markNumber(firstBlank.x, firstBlank.y, solution % 9 + 1);
  EXPECT_EQ(e.getNumbersCount(), expected);
  e.markNumber(firstBlank.x, firstBlank.y, solution);
  ++expected[solution - 1];
  EXPECT_EQ(e.getNumbersCount(), expected);

  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) e.markNumber(r, c, e.numeros[r][c]);
  }
  const auto full = e.getNumbersCount();
  // The array has 16 places in both modes; those past the grid's 9 numbers must stay 0.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(full[k], k < 9 ? 9 : 0) << k;
}

TEST(GameEngine, CheckCanPutNumberComparesWithTheSolution) {
  SeededGame game(3, 1);
  const GameEngine& e = game.engine;
  EXPECT_TRUE(e.checkCanPutNumber(3, 4, e.numeros[3][4]));
  EXPECT_FALSE(e.checkCanPutNumber(3, 4, e.numeros[3][4] % 9 + 1));
  EXPECT_EQ(e.getVal(3, 4), static_cast<unsigned>(e.numeros[3][4]));
  EXPECT_EQ(e.getEspaco(3, 4), static_cast<unsigned>(e.espacos[3][4]));
  // Outside the storage the value reads 0, yet the next check still refuses number 0 there, so the
  // position itself has to be tested and not just the two values compared.
  EXPECT_EQ(e.getVal(16, 0), 0u);
  EXPECT_FALSE(e.checkCanPutNumber(-1, 0, 0));
}

TEST(GameEngine, BoardRoundTripThroughTheTextFormKeepsTheGame) {
  for (int pow : {3, 4}) {
    SeededGame game(pow, 3, 11);
    GameEngine& e = game.engine;
    // The hint and the entries in row 2 give the board hinted and player-filled cells, so the
    // round trip covers more than givens and blanks.
    e.hint();
    for (int c = 0; c < pow * pow; ++c) {
      if (e.espacos[2][c] == 0) e.markNumber(2, c, e.numeros[2][c]);
    }
    SavedBoard board;
    board.setHint(7);
    board.setGametime(321);
    e.toBoard(board);
    EXPECT_EQ(board.gameMode(), pow);
    EXPECT_EQ(board.level(), 3);
    // Hints and time were set on the board beforehand, and toBoard must leave them alone.
    EXPECT_EQ(board.hint(), 7);
    EXPECT_EQ(board.gametime(), 321);
    for (const auto* m : {&board.numbers(), &board.spaces(), &board.usednumbers()}) {
      ASSERT_EQ(m->size(), 16u);
      for (const auto& row : *m) ASSERT_EQ(row.size(), 16u);
    }

    const SavedBoard stored = SavedBoard::fromData(
        board.gameMode(), board.level(), board.hint(), board.gametime(), SavedBoard::toText(board.numbers()),
        SavedBoard::toText(board.spaces()), SavedBoard::toText(board.usednumbers()));
    GameEngine loaded;
    ASSERT_TRUE(loaded.fromSavedBoard(stored));
    EXPECT_EQ(loaded.pow(), pow);
    EXPECT_EQ(loaded.lines(), pow * pow);
    EXPECT_EQ(loaded.level(), 3);
    // NUM is not passed to fromData; it has to follow from the level, 3 giving 5.
    EXPECT_EQ(loaded.NUM, 5u);
    EXPECT_EQ(loaded.numeros, e.numeros);
    EXPECT_EQ(loaded.espacos, e.espacos);
    EXPECT_EQ(loaded.used, e.used);
    EXPECT_EQ(loaded.getNumbersCount(), e.getNumbersCount());
  }
}

TEST(GameEngine, BoardOfAnUnknownModeIsNotLoaded) {
  SeededGame game(3, 1);
  // A copy taken before the refused load, to show that a failed load leaves the current game as it
  // was.
  const auto used = game.engine.used;
  const SavedBoard::Matrix big(16, std::vector<int>(16, 1));
  EXPECT_FALSE(game.engine.fromSavedBoard(SavedBoard(5, 1, 0, 10, big, big, big)));
  EXPECT_EQ(game.engine.pow(), 3);
  EXPECT_EQ(game.engine.used, used);
}

TEST(GameEngine, WithoutAnInjectedSourceItStillGenerates) {
  platform::testing::LogCapture log{platform::log::level()};
  GameEngine engine;
  engine.openSudoku();
  engine.newSudoku(3);
  EXPECT_TRUE(isCompleteSudoku(engine.numeros, 3));
  // The fallback is reported once, not at each draw.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("[GameEngine] no random source"), std::string::npos);
}

}  // namespace
