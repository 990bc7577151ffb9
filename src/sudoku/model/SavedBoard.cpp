/*
 * Holds a saved game as three matrices (solution, kind of each cell, numbers shown) and converts
 * them to and from delimited text. Loading goes from text through parseMatrix to plain matrices,
 * is checked for size in fromData, and is then copied over a zero-filled start board. Size
 * problems are repaired or logged on the way in, while inconsistency checks the content against
 * the rules of the game and reports the first problem it meets.
 */
#include "sudoku/model/SavedBoard.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "sudoku/utils/GridUnits.h"
#include "sudoku/utils/SudokuGameMode.h"

namespace sudoku::model {

namespace {

constexpr std::string_view kLog = "SavedBoard";
constexpr std::size_t kStartColumns = 9;

// Sixteen rows of nine zeros: all rows exist from the start, and copyOver widens a row only when a
// wider one arrives.
SavedBoard::Matrix startMatrix() {
  return SavedBoard::Matrix(SavedBoard::MAX_ROWS, std::vector<int>(kStartColumns, 0));
}

// One cell of the text form; nullopt unless the whole text is a decimal integer in 0..maxValue.
std::optional<int> parseCell(std::string_view text, int maxValue) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Requiring the stop at the very end rejects trailing characters. With maxValue 16, "12" gives
  // 12, while "17", "-1", "7x" and the empty text give nullopt.
  if (error != std::errc() || stop != end || value < 0 || value > maxValue) return std::nullopt;
  return value;
}

// Calls `each` for every piece of `text` between separators, empty pieces included.
template <class Each>
void split(std::string_view text, std::string_view separator, Each each) {
  // The separator must not be empty, or start would never advance. Splitting "a,b," at "," yields
  // "a", "b" and an empty last piece, and an empty text yields one empty piece.
  std::size_t start = 0;
  while (true) {
    const std::size_t stop = text.find(separator, start);
    if (stop == std::string_view::npos) {
      each(text.substr(start));
      return;
    }
    each(text.substr(start, stop - start));
    start = stop + separator.size();
  }
}

}  // namespace

SavedBoard::SavedBoard() : _numbers(startMatrix()), _spaces(startMatrix()), _usednumbers(startMatrix()) {}

SavedBoard::SavedBoard(int gameMode, int level, int hint, int gametime, const Matrix& numbers, const Matrix& spaces,
                       const Matrix& usednumbers)
    : SavedBoard() {
  _gameMode = gameMode;
  _level = level;
  _hint = hint;
  _gametime = gametime;
  copyOver(_numbers, numbers);
  copyOver(_spaces, spaces);
  copyOver(_usednumbers, usednumbers);
}

// Leaves the hint count and the game time as they were.
void SavedBoard::setBoard(int gameMode, int level, const Matrix& numbers, const Matrix& spaces,
                          const Matrix& usednumbers) {
  _gameMode = gameMode;
  _level = level;
  copyOver(_numbers, numbers);
  copyOver(_spaces, spaces);
  copyOver(_usednumbers, usednumbers);
}

// Writes only the cells that are given. Cells of own outside them keep their old values, and rows
// never shrink, so a 9 x 9 matrix copied over a 16 x 16 one replaces just its top left part.
void SavedBoard::copyOver(Matrix& own, const Matrix& given) {
  bool dropped = given.size() > MAX_ROWS;
  for (std::size_t r = 0; r < given.size() && r < MAX_ROWS; ++r) {
    const auto& from = given[r];
    auto& to = own[r];
    dropped |= from.size() > MAX_COLUMNS;
    const std::size_t columns = std::min(from.size(), MAX_COLUMNS);
    if (to.size() < columns) to.resize(columns, 0);
    std::copy(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(columns), to.begin());
  }
  if (dropped) platform::log::warn(kLog, "cells beyond 16 x 16 dropped");
}

// Larger matrices pass as well; only the first side rows are measured, and each needs at least
// side cells.
bool SavedBoard::covers(const Matrix& matrix, std::size_t side) {
  if (matrix.size() < side) return false;
  for (std::size_t r = 0; r < side; ++r) {
    if (matrix[r].size() < side) return false;
  }
  return true;
}

// Returns the end of a sentence about the board, or nullopt when it is sound. The checks build on
// each other: the mode gives the side, the size check makes the indexing below valid, and the cell
// loop limits the shown numbers before they serve as indexes.
std::optional<std::string> SavedBoard::inconsistency() const {
  const int pow = _gameMode;
  if (pow != utils::SudokuGameMode::p3x3 && pow != utils::SudokuGameMode::p4x4) {
    return "is of no known mode (" + std::to_string(pow) + ")";
  }
  const int side = utils::SudokuGameMode::getMaxNumber(pow);
  const auto sideCells = static_cast<std::size_t>(side);
  if (!covers(_numbers, sideCells) || !covers(_spaces, sideCells) || !covers(_usednumbers, sideCells)) {
    return std::string("does not cover its grid");
  }
  const auto at = [](const Matrix& m, int r, int c) {
    return m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      const int kind = at(_spaces, r, c), shown = at(_usednumbers, r, c);
      if (kind < 0 || kind > MAX_SPACE) return "has a cell of unknown kind " + std::to_string(kind);
      if (shown < 0 || shown > side) return "shows " + std::to_string(shown) + ", outside 1 to " + std::to_string(side);
      // Only cells of kind 0 may differ from the solution, since they hold the player's own
      // entries or nothing.
      if (kind != 0 && shown != at(_numbers, r, c)) return std::string("has a given or hinted cell off its solution");
    }
  }
  for (const utils::Unit unit : utils::UNITS) {
    for (int u = 0; u < side; ++u) {
      // One slot more than the side, so that a number is its own index and slot 0 stays unused.
      std::vector<bool> inSolution(static_cast<std::size_t>(side) + 1), placed(static_cast<std::size_t>(side) + 1);
      for (int k = 0; k < side; ++k) {
        const auto [r, c] = utils::cellOfUnit(pow, unit, u, k);
        const int solution = at(_numbers, r, c);
        // Side cells that are all in 1 to side and all different must hold each number once, so a
        // unit that passes is complete without a further count.
        if (solution < 1 || solution > side || inSolution[static_cast<std::size_t>(solution)]) {
          return std::string("has a solution that is no complete grid");
        }
        inSolution[static_cast<std::size_t>(solution)] = true;
        const int cellKind = at(_spaces, r, c), shown = at(_usednumbers, r, c);
        // Givens and entries passed the rule check against each other; hints did not.
        if (cellKind == 2 || shown == 0) continue;
        if (placed[static_cast<std::size_t>(shown)]) return "repeats " + std::to_string(shown) + " among its numbers";
        placed[static_cast<std::size_t>(shown)] = true;
      }
    }
  }
  return std::nullopt;
}

std::string SavedBoard::toText(const Matrix& matrix) {
  std::string text;
  for (std::size_t r = 0; r < matrix.size(); ++r) {
    if (r > 0) text += DELIM;
    for (std::size_t c = 0; c < matrix[r].size(); ++c) {
      if (c > 0) text += CELL_DELIM;
      text += std::to_string(matrix[r][c]);
    }
  }
  return text;
}

// Does not fail: an unreadable or out-of-range cell becomes 0 and surplus cells are dropped, each
// kind of problem logged once per matrix with the name in what. Rows may come out with different
// lengths, so callers must check the size before indexing.
SavedBoard::Matrix SavedBoard::parseMatrix(std::string_view text, int maxValue, std::string_view what) {
  Matrix matrix;
  int unreadable = 0;
  bool tooMany = false;
  split(text, DELIM, [&](std::string_view rowText) {
    if (matrix.size() == MAX_ROWS) {
      tooMany = true;
      // Leaves only this piece; split still walks through the rest of the text.
      return;
    }
    auto& row = matrix.emplace_back();
    split(rowText, CELL_DELIM, [&](std::string_view cellText) {
      if (row.size() == MAX_COLUMNS) {
        tooMany = true;
        return;
      }
      const std::optional<int> value = parseCell(cellText, maxValue);
      // The empty text is the form of a record that never held a game: one cell 0, quietly.
      if (!value && !text.empty()) ++unreadable;
      row.push_back(value.value_or(0));
    });
  });
  if (unreadable > 0) {
    platform::log::warn(kLog, std::string(what) + ": " + std::to_string(unreadable) + " unreadable cells read as 0");
  }
  if (tooMany) platform::log::warn(kLog, std::string(what) + ": cells beyond 16 x 16 dropped");
  return matrix;
}

// Missing texts are read as empty ones, which give a single cell 0. A game time of -1 marks a
// record with no game to continue, and such a record skips the size check.
SavedBoard SavedBoard::fromData(int gameMode, int level, int hint, int gametime,
                                std::optional<std::string_view> numbers, std::optional<std::string_view> spaces,
                                std::optional<std::string_view> usednumbers) {
  const Matrix parsedNumbers = parseMatrix(numbers.value_or(""), MAX_NUMBER, "numbers");
  const Matrix parsedSpaces = parseMatrix(spaces.value_or(""), MAX_SPACE, "spaces");
  platform::log::debug(kLog, "FROM DATA");
  platform::log::debug(kLog, toText(parsedSpaces));
  const Matrix parsedUsed = parseMatrix(usednumbers.value_or(""), MAX_NUMBER, "usednumbers");
  platform::log::debug(kLog, toText(parsedUsed));
  platform::log::debug(kLog, "FROM DATA");

  // A game to continue must describe its whole grid, or the board would be read past its end.
  if (gametime > -1) {
    const bool knownMode = gameMode == utils::SudokuGameMode::p3x3 || gameMode == utils::SudokuGameMode::p4x4;
    const auto side = static_cast<std::size_t>(utils::SudokuGameMode::getMaxNumber(gameMode));
    // Tests the parsed matrices and not the finished board, whose zero-filled start would make a
    // short mode 3 game seem to cover its 9 x 9 grid. An unknown mode is refused before side is
    // used.
    if (!knownMode || !covers(parsedNumbers, side) || !covers(parsedSpaces, side) || !covers(parsedUsed, side)) {
      platform::log::warn(
          kLog, "saved game of mode " + std::to_string(gameMode) + " does not cover its grid; it is not offered");
      // Only the time is changed: the mode, level, hints and the cells that were read still go
      // into the board.
      gametime = -1;
    }
  }
  return SavedBoard(gameMode, level, hint, gametime, parsedNumbers, parsedSpaces, parsedUsed);
}

}  // namespace sudoku::model
