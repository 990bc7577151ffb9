#include <gtest/gtest.h>

#include <string>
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
  EXPECT_EQ(SavedBoard::toText({{16}, {}, {0, 2}}), "16//0,2");
}

TEST(SavedBoardText, RoundTripGivesBackTheMatrix) {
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
  EXPECT_EQ(log.lines().size(), c.warns ? 1u : 0u) << c.why;
  for (const auto& line : log.lines()) EXPECT_EQ(line.rfind("[SavedBoard] numbers: ", 0), 0u);
}

std::string rowsOfOnes(int rows, int columns) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    if (r > 0) text += "/";
    for (int c = 0; c < columns; ++c) text += c > 0 ? ",1" : "1";
  }
  return text;
}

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
                           std::string name = param.param.why;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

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
  SavedBoard::fromData(0, -1, 0, -1, "1,2", "1,0", "3,4");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[SavedBoard] FROM DATA", "[SavedBoard] 1,0", "[SavedBoard] 3,4",
                                                   "[SavedBoard] FROM DATA"}));
}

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
  const int side = c.gameMode * c.gameMode;
  const std::string full = SavedBoard::toText(filled(side > 0 ? side : 1, side > 0 ? side : 1, 1));
  LogCapture log(platform::log::Level::Warn);
  const SavedBoard board =
      SavedBoard::fromData(c.gameMode, 1, 3, c.gametime, c.numbers.empty() ? full : c.numbers, full, full);
  EXPECT_EQ(board.gametime(), c.expectedGametime) << c.why;
  EXPECT_EQ(log.lines().empty(), c.expectedGametime == c.gametime) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOffer,
    ::testing::Values(OfferCase{"full 9 x 9", 3, 50, "", 50}, OfferCase{"full 16 x 16", 4, 50, "", 50},
                      OfferCase{"16 x 16 with 9 columns", 4, 50, SavedBoard::toText(filled(16, 9, 1)), -1},
                      OfferCase{"9 x 9 with 8 rows", 3, 0, SavedBoard::toText(filled(8, 9, 1)), -1},
                      OfferCase{"unknown mode", 5, 10, "", -1}, OfferCase{"no game claimed", 4, -1, "1,2", -1}));

TEST(SavedBoard, SetBoardLeavesHintAndTimeAlone) {
  SavedBoard board(3, 1, 4, 99, {}, {}, {});
  board.setBoard(4, 3, filled(16, 16, 5), filled(16, 16, 1), filled(16, 16, 0));
  EXPECT_EQ(board.gameMode(), 4);
  EXPECT_EQ(board.level(), 3);
  EXPECT_EQ(board.hint(), 4);
  EXPECT_EQ(board.gametime(), 99);
  EXPECT_EQ(board.numbers(), filled(16, 16, 5));
}

TEST(SavedBoard, CopiesOverItsOwnCellsAndKeepsTheRest) {
  SavedBoard board(3, 1, 0, 0, {{1, 2}, {3, 4}}, {}, {});
  Matrix expected = filled(16, 9, 0);
  expected[0][0] = 1;
  expected[0][1] = 2;
  expected[1][0] = 3;
  expected[1][1] = 4;
  EXPECT_EQ(board.numbers(), expected);

  LogCapture log(platform::log::Level::Warn);
  board.setBoard(3, 1, filled(20, 20, 7), {}, {});
  EXPECT_EQ(board.numbers(), filled(16, 16, 7));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[SavedBoard] cells beyond 16 x 16 dropped"});
}

}  // namespace
