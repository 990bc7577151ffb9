/*
 * Checks how SavedBoard turns matrices into text and back, and which boards it lets a player
 * continue. parseMatrix reads a bad cell as 0 and warns. fromData lays the parsed texts over a
 * blank board and sets the game time to -1 when they do not cover the grid of the mode.
 * inconsistency then looks at the cells themselves and returns a reason, or nothing when the board
 * can be played. The cases for it start from a complete grid made by gridValue and change one
 * thing each.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/model/SavedBoard.h"

using sudoku::model::SavedBoard;
using Matrix = SavedBoard::Matrix;

namespace {

using platform::testing::LogCapture;

Matrix filled(std::size_t rows, std::size_t columns, int value) {
  return Matrix(rows, std::vector<int>(columns, value));
}

// The 16 x 16 form of a 9 x 9 game: the grid, and 0 (or 1 for the spaces) around it.
Matrix grid9In16(int inside, int outside) {
  Matrix m = filled(16, 16, outside);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) m[r][c] = inside + r * 9 + c;
  }
  return m;
}

TEST(SavedBoardText, WritesRowsWithSlashesAndCellsWithCommas) {
  EXPECT_EQ(SavedBoard::toText({{1, 2}, {3, 4}}), "1,2/3,4");
  // An empty row still keeps its place: three rows always need two slashes, hence the double
  // slash.
  EXPECT_EQ(SavedBoard::toText({{16}, {}, {0, 2}}), "16//0,2");
}

TEST(SavedBoardText, RoundTripGivesBackTheMatrix) {
  // No matrix here has an empty row, because such a row would not come back: an empty piece of
  // text reads as one cell of 0.
  const Matrix cases[] = {
      {{1, 2}, {3, 4}},
      filled(16, 16, 16),
      {{1, 2, 3}, {4}, {5, 6}},  // every row keeps its own length
  };
  for (const auto& m : cases) {
    const std::string text = SavedBoard::toText(m);
    EXPECT_EQ(SavedBoard::parseMatrix(text, 16, "numbers"), m) << text;
  }
}

// With warns set, the whole text must give exactly one warning line, however many of its cells are
// bad.
struct ParseCase {
  const char* why;
  std::string text;
  int maxValue;
  Matrix expected;
  bool warns;
};

class MalformedText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MalformedText, ReadsZeroAndLogs) {
  const ParseCase& c = GetParam();
  LogCapture log(platform::log::Level::Warn);
  EXPECT_EQ(SavedBoard::parseMatrix(c.text, c.maxValue, "numbers"), c.expected) << c.why;
  // "a,2/3,x7" has two bad cells and still logs one line, so a damaged record cannot flood the
  // log.
  EXPECT_EQ(log.lines().size(), c.warns ? 1u : 0u) << c.why;
  // rfind from position 0 can match at the very start and nowhere else, which makes this a prefix
  // test. The label passed to parseMatrix has to appear in it.
  for (const auto& line : log.lines()) EXPECT_EQ(line.rfind("[SavedBoard] numbers: ", 0), 0u);
}

// Builds the text by hand rather than with toText, so that the parser is tested apart from the
// writer: 2 rows of 3 give "1,1,1/1,1,1".
std::string rowsOfOnes(int rows, int columns) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    if (r > 0) text += "/";
    for (int c = 0; c < columns; ++c) text += c > 0 ? ",1" : "1";
  }
  return text;
}

// A bad cell turns into 0 in its own place, so its neighbours do not shift: "17,16" with limit 16
// gives 0 and 16. The limit itself is still allowed. A cell must consist of digits and nothing
// else, which rules out " 1" and "+2". A seventeenth row or cell is dropped, and an empty text is
// one 0 without a warning.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedText,
                         ::testing::Values(ParseCase{"empty text", "", 16, {{0}}, false},
                                           ParseCase{"empty piece between commas", "1,,3", 16, {{1, 0, 3}}, true},
                                           ParseCase{"letters", "a,2/3,x7", 16, {{0, 2}, {3, 0}}, true},
                                           ParseCase{"trailing digits garbage", "12abc", 16, {{0}}, true},
                                           ParseCase{"above the highest number", "17,16", 16, {{0, 16}}, true},
                                           ParseCase{"above the highest cell kind", "1,3,2", 2, {{1, 0, 2}}, true},
                                           ParseCase{"negative", "-1,4", 16, {{0, 4}}, true},
                                           ParseCase{"beyond int", "99999999999999999999", 16, {{0}}, true},
                                           ParseCase{"spaces and signs", " 1,+2,3 ", 16, {{0, 0, 0}}, true},
                                           ParseCase{"fraction and hex", "1.5,0x3", 16, {{0, 0}}, true},
                                           ParseCase{"trailing slash", "1/2/", 16, {{1}, {2}, {0}}, true},
                                           ParseCase{"seventeen rows", rowsOfOnes(17, 2), 16, filled(16, 2, 1), true},
                                           ParseCase{"seventeen cells", rowsOfOnes(1, 17), 16, filled(1, 16, 1), true}),
                         [](const auto& param) {
                           // GoogleTest accepts letters, digits and underscores in a case name,
                           // and the names must differ: "empty text" becomes "empty_text".
                           std::string name = param.param.why;
                           for (char& ch : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char may hold.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The blank board has 16 rows of 9, not 16 of 16. Empty and absent texts must both leave that
// shape and its zeros as they are.
TEST(SavedBoard, FromDataOfEmptyOrAbsentTextsGivesSixteenRowsOfNineZeros) {
  const SavedBoard boards[] = {
      SavedBoard::fromData(0, -1, 0, -1, "", "", ""),
      SavedBoard::fromData(0, -1, 0, -1, std::nullopt, std::nullopt, std::nullopt),
  };
  for (const auto& board : boards) {
    for (const auto* m : {&board.numbers(), &board.spaces(), &board.usednumbers()}) {
      EXPECT_EQ(*m, filled(16, 9, 0));
    }
    EXPECT_EQ(board.gameMode(), 0);
    EXPECT_EQ(board.level(), -1);
    EXPECT_EQ(board.gametime(), -1);
  }
}

TEST(SavedBoard, FromDataOfA9x9GameGivesTheSixteenBySixteenMatrices) {
  const Matrix numbers = grid9In16(1, 0), spaces = grid9In16(0, 1), used = grid9In16(0, 0);
  // Within the grid the values only need to be in range for their matrix.
  Matrix spacesInRange = spaces, numbersInRange = numbers, usedInRange = used;
  // grid9In16 fills the inner cells with running values, up to 81 for numbers, which are no valid
  // cell values. They are replaced here with 1 to 9 for numbers, 0 to 2 for spaces and 0 to 9 for
  // used numbers; the cells around the grid stay.
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      numbersInRange[r][c] = 1 + (r + c) % 9;
      spacesInRange[r][c] = (r + c) % 3;
      usedInRange[r][c] = (r * c) % 10;
    }
  }
  const SavedBoard board = SavedBoard::fromData(3, 2, 8, 120, SavedBoard::toText(numbersInRange),
                                                SavedBoard::toText(spacesInRange), SavedBoard::toText(usedInRange));
  EXPECT_EQ(board.numbers(), numbersInRange);
  EXPECT_EQ(board.spaces(), spacesInRange);
  EXPECT_EQ(board.usednumbers(), usedInRange);
  // Row and column 12 lie outside the 9 x 9 grid, so these three cells show that the surrounding
  // 0, 1 and 0 survive the trip through text.
  EXPECT_EQ(board.numbers()[12][12], 0);
  EXPECT_EQ(board.spaces()[12][12], 1);
  EXPECT_EQ(board.usednumbers()[12][12], 0);
  EXPECT_EQ(board.gameMode(), 3);
  EXPECT_EQ(board.level(), 2);
  EXPECT_EQ(board.hint(), 8);
  EXPECT_EQ(board.gametime(), 120);
}

TEST(SavedBoard, FromDataWritesItsDiagnosticLines) {
  LogCapture log;
  // The first text, "1,2", is not among the expected lines; the second and third stand between the
  // two marker lines. A game time of -1 claims no game, so the short texts add no warning.
  SavedBoard::fromData(0, -1, 0, -1, "1,2", "1,0", "3,4");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[SavedBoard] FROM DATA", "[SavedBoard] 1,0", "[SavedBoard] 3,4",
                                                   "[SavedBoard] FROM DATA"}));
}

// An empty numbers field stands for a full text of the right size, so a case spells out its
// numbers when they are the thing that is wrong.
struct OfferCase {
  const char* why;
  int gameMode;
  int gametime;
  std::string numbers;
  int expectedGametime;
};

class GameOffer : public ::testing::TestWithParam<OfferCase> {};

// A game whose texts do not describe its whole grid would be read past its end when continued.
TEST_P(GameOffer, OnlyAGameCoveringItsGridIsOffered) {
  const OfferCase& c = GetParam();
  // The mode is the side of a block, so 3 gives a side of 9 and 4 gives 16. The unknown mode 5
  // gives 25.
  const int side = c.gameMode * c.gameMode;
  const std::string full = SavedBoard::toText(filled(side > 0 ? side : 1, side > 0 ? side : 1, 1));
  LogCapture log(platform::log::Level::Warn);
  const SavedBoard board =
      SavedBoard::fromData(c.gameMode, 1, 3, c.gametime, c.numbers.empty() ? full : c.numbers, full, full);
  EXPECT_EQ(board.gametime(), c.expectedGametime) << c.why;
  // A warning is due exactly when the time was changed. The case with 50 turned into -1 must log,
  // while the one that came in with -1 must stay silent although "1,2" covers no grid.
  EXPECT_EQ(log.lines().empty(), c.expectedGametime == c.gametime) << c.why;
}

// A time of -1 means there is no game to continue, and 0 is already a game, as the case with 8
// rows shows. Sixteen rows of 9 is the shape of a blank board, too narrow for mode 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOffer,
    ::testing::Values(OfferCase{"full 9 x 9", 3, 50, "", 50}, OfferCase{"full 16 x 16", 4, 50, "", 50},
                      OfferCase{"16 x 16 with 9 columns", 4, 50, SavedBoard::toText(filled(16, 9, 1)), -1},
                      OfferCase{"9 x 9 with 8 rows", 3, 0, SavedBoard::toText(filled(8, 9, 1)), -1},
                      OfferCase{"unknown mode", 5, 10, "", -1}, OfferCase{"no game claimed", 4, -1, "1,2", -1}));

TEST(SavedBoard, SetBoardLeavesHintAndTimeAlone) {
  SavedBoard board(3, 1, 4, 99, {}, {}, {});
  // The board starts with rows of 9 cells, so this call also has to widen them to 16.
  board.setBoard(4, 3, filled(16, 16, 5), filled(16, 16, 1), filled(16, 16, 0));
  EXPECT_EQ(board.gameMode(), 4);
  EXPECT_EQ(board.level(), 3);
  EXPECT_EQ(board.hint(), 4);
  EXPECT_EQ(board.gametime(), 99);
  EXPECT_EQ(board.numbers(), filled(16, 16, 5));
}

TEST(SavedBoard, CopiesOverItsOwnCellsAndKeepsTheRest) {
  // The given 2 x 2 matrix covers the top left corner, and the other cells keep the zeros of the
  // blank 16 x 9 board.
  SavedBoard board(3, 1, 0, 0, {{1, 2}, {3, 4}}, {}, {});
  Matrix expected = filled(16, 9, 0);
  expected[0][0] = 1;
  expected[0][1] = 2;
  expected[1][0] = 3;
  expected[1][1] = 4;
  EXPECT_EQ(board.numbers(), expected);

  LogCapture log(platform::log::Level::Warn);
  // Cells up to 16 x 16 are taken and the rest of the 20 x 20 are dropped, with one line for the
  // whole matrix. The two empty matrices add no line of their own.
  board.setBoard(3, 1, filled(20, 20, 7), {}, {});
  EXPECT_EQ(board.numbers(), filled(16, 16, 7));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[SavedBoard] cells beyond 16 x 16 dropped"});
}

// A game as the game saves it, in 16 x 16 matrices.
struct Game {
  // Side of a block, 3 or 4. Of the matrices, numbers holds the solution, spaces the kind of each
  // cell (0 blank, 1 given, 2 hinted) and used the number shown, 0 for none.
  int mode;
  Matrix numbers, spaces, used;
};

// A complete grid of block side `pow`: each row shifts the one above by a block's width, each
// band of blocks by one more.
int gridValue(int pow, int r, int c) { return (pow * (r % pow) + r / pow + c) % (pow * pow) + 1; }

// Every cell given but (0,0), (0,1) and (3,0), whose solutions are 1, 2 and 2. The player wrote a
// wrong 2 at (0,0), which conflicted with nothing then; a hint later put the solution 2 at (0,1)
// beside it, in the same row and block. (3,0) is blank.
Game classicWithAWrongEntryAndAHint() {
  Game g{3, filled(16, 16, 0), filled(16, 16, 1), filled(16, 16, 0)};
  for (int r = 0; r < 9; ++r) {
    // Every cell first shows its solution; the lines below then take some back. gridValue(3, 1, 0)
    // is (3 + 0 + 0) % 9 + 1 = 4, and one band lower gridValue(3, 3, 0) is (0 + 1 + 0) % 9 + 1 =
    // 2.
    for (int c = 0; c < 9; ++c) g.numbers[r][c] = g.used[r][c] = gridValue(3, r, c);
  }
  g.spaces[0][0] = g.spaces[3][0] = 0;
  g.used[3][0] = 0;
  g.used[0][0] = 2;
  // Only the kind changes here: the cell already shows 2, its solution, as a hinted cell must.
  g.spaces[0][1] = 2;
  return g;
}

// A whole 16 x 16 grid given, but for one wrong entry that conflicts with nothing.
Game advancedWithAWrongEntry() {
  Game g{4, filled(16, 16, 0), filled(16, 16, 1), filled(16, 16, 0)};
  for (int r = 0; r < 16; ++r) {
    // The same rule with block side 4: (4,0) starts the second band and gets (0 + 1 + 0) % 16 + 1
    // = 2.
    for (int c = 0; c < 16; ++c) g.numbers[r][c] = g.used[r][c] = gridValue(4, r, c);
  }
  // (0,0) and (0,1) hold 1 and 2, (4,0) holds 2: blank the last two, enter 2 at (0,0).
  g.spaces[0][0] = g.spaces[0][1] = g.spaces[4][0] = 0;
  g.used[0][1] = g.used[4][0] = 0;
  g.used[0][0] = 2;
  return g;
}

// game builds a fresh board for each case and change spoils it, so no case sees the changes of
// another. Both are plain function pointers, which a lambda without captures converts to.
struct ConsistencyCase {
  const char* name;
  Game (*game)();
  void (*change)(Game&);
  const char* fault;  // a piece of the reason; null when the board can be played
};
// GoogleTest picks this up when it prints a parameter; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const ConsistencyCase& c, std::ostream* os) { *os << c.name; }

class SavedBoardConsistency : public ::testing::TestWithParam<ConsistencyCase> {};

TEST_P(SavedBoardConsistency, OnlyABoardThatCanBeFinishedPasses) {
  const ConsistencyCase& c = GetParam();
  Game g = c.game();
  c.change(g);
  // Read back from the record's text form, as the start-up does.
  const SavedBoard board = SavedBoard::fromData(g.mode, 2, 5, 80, SavedBoard::toText(g.numbers),
                                                SavedBoard::toText(g.spaces), SavedBoard::toText(g.used));
  const auto fault = board.inconsistency();
  // Comparing with nullopt, instead of testing for emptiness, prints the unexpected reason when a
  // playable board is refused.
  if (!c.fault) {
    EXPECT_EQ(fault, std::nullopt);
    return;
  }
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
}

// An entry may clash with a hint, as the hint can come later, but not with a given or another
// entry. At (0,0) a 3 meets the given 3 at (0,2), and a 2 at (3,0) meets the 2 at (0,0) in the
// same column. For the given at (4,4) the solution is 9, and 9 % 9 + 1 puts a 1 there. Under mode
// 4 the zeros around the 9 x 9 grid count as holes.
INSTANTIATE_TEST_SUITE_P(
    Boards, SavedBoardConsistency,
    ::testing::Values(
        ConsistencyCase{"WrongEntryBesideALaterHint", classicWithAWrongEntryAndAHint, [](Game&) {}, nullptr},
        ConsistencyCase{"NoEntry", classicWithAWrongEntryAndAHint, [](Game& g) { g.used[0][0] = 0; }, nullptr},
        ConsistencyCase{"AdvancedWithAWrongEntry", advancedWithAWrongEntry, [](Game&) {}, nullptr},
        ConsistencyCase{"SolutionRepeatsInAColumn", classicWithAWrongEntryAndAHint,
                        [](Game& g) {
                          // Both cells share row 8 and the last block, so those stay complete and
                          // the fault lies in columns 7 and 8 alone.
                          std::swap(g.numbers[8][7], g.numbers[8][8]);
                          // The shown numbers are swapped too, or the cells would fail first as
                          // givens that differ from their solution.
                          std::swap(g.used[8][7], g.used[8][8]);
                        },
                        "no complete grid"},
        ConsistencyCase{"SolutionWithAHole", classicWithAWrongEntryAndAHint,
                        [](Game& g) { g.numbers[5][5] = g.used[5][5] = g.spaces[5][5] = 0; }, "no complete grid"},
        ConsistencyCase{"ClassicGameUnderTheAdvancedMode", classicWithAWrongEntryAndAHint, [](Game& g) { g.mode = 4; },
                        "no complete grid"},
        ConsistencyCase{"NumberAboveTheGrid", classicWithAWrongEntryAndAHint, [](Game& g) { g.used[3][0] = 10; },
                        "shows 10, outside 1 to 9"},
        ConsistencyCase{"GivenOffItsSolution", classicWithAWrongEntryAndAHint,
                        [](Game& g) { g.used[4][4] = g.numbers[4][4] % 9 + 1; }, "given or hinted cell"},
        ConsistencyCase{"HintOffItsSolution", classicWithAWrongEntryAndAHint, [](Game& g) { g.used[0][1] = 5; },
                        "given or hinted cell"},
        ConsistencyCase{"TwoEntriesRepeat", classicWithAWrongEntryAndAHint, [](Game& g) { g.used[3][0] = 2; },
                        "repeats 2"},
        ConsistencyCase{"EntryRepeatsAGiven", classicWithAWrongEntryAndAHint, [](Game& g) { g.used[0][0] = 3; },
                        "repeats 3"},
        ConsistencyCase{"AdvancedEntriesRepeat", advancedWithAWrongEntry, [](Game& g) { g.used[0][1] = 2; },
                        "repeats 2"},
        ConsistencyCase{"UnknownMode", classicWithAWrongEntryAndAHint, [](Game& g) { g.mode = 5; }, "no known mode"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SavedBoard, ACellOfUnknownKindIsNoPlayableBoard) {
  // The text form reads such a cell as blank; a board made in code keeps it.
  Game g = classicWithAWrongEntryAndAHint();
  // Kinds end at 2, so 3 is the first value past them, on a cell inside the 9 x 9 grid.
  g.spaces[6][6] = 3;
  const auto fault = SavedBoard(3, 2, 5, 80, g.numbers, g.spaces, g.used).inconsistency();
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("unknown kind 3"), std::string::npos) << *fault;
}

}  // namespace
