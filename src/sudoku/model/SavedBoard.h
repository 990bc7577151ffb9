#pragma once
// A snapshot of one board, and the text form it is kept in inside the player record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sudoku::model {

class SavedBoard {
 public:
  // Rows of cells; every row keeps its own length.
  using Matrix = std::vector<std::vector<int>>;

  static constexpr std::string_view DELIM = "/";       // between rows
  static constexpr std::string_view CELL_DELIM = ",";  // between the cells of a row
  static constexpr std::size_t MAX_ROWS = 16;
  static constexpr std::size_t MAX_COLUMNS = 16;
  static constexpr int MAX_NUMBER = 16;  // highest value of the numbers and used numbers
  static constexpr int MAX_SPACE = 2;    // highest cell kind: 1 given, 0 blank, 2 hinted

  // No game: mode 0, level -1, no time.
  SavedBoard();
  // Copies the matrices cell by cell over the board's own 16 rows of 9 zeros.
  SavedBoard(int gameMode, int level, int hint, int gametime, const Matrix& numbers, const Matrix& spaces,
             const Matrix& usednumbers);

  // Builds a board from the record's fields. An absent text counts as the empty text.
  // Cells that are not decimal numbers in their matrix's range read 0; rows and cells beyond
  // 16 are dropped; a game whose texts do not cover its grid is not offered (gametime -1).
  // Each of these is logged.
  static SavedBoard fromData(int gameMode, int level, int hint, int gametime, std::optional<std::string_view> numbers,
                             std::optional<std::string_view> spaces, std::optional<std::string_view> usednumbers);

  // Rows joined by "/", the values of a row joined by ",".
  static std::string toText(const Matrix& matrix);
  // The reverse of toText. `what` names the matrix in log lines; cells outside 0..maxValue
  // and cells that are not decimal numbers read 0.
  static Matrix parseMatrix(std::string_view text, int maxValue, std::string_view what);

  const Matrix& numbers() const { return _numbers; }
  const Matrix& spaces() const { return _spaces; }
  const Matrix& usednumbers() const { return _usednumbers; }
  int gameMode() const { return _gameMode; }
  int level() const { return _level; }
  int hint() const { return _hint; }
  int gametime() const { return _gametime; }
  void setHint(int hint) { _hint = hint; }
  void setGametime(int seconds) { _gametime = seconds; }

  // Why the game on the board could not be played to its end, or nullopt when it can: the
  // solution must be a complete grid of the board's mode, every cell in range, given and hinted
  // cells showing their solution, and no number twice in a row, column or block among the givens
  // and the player's entries. A hint may stand against a wrong entry: hints are written without
  // the rule check, so the game itself saves such boards.
  std::optional<std::string> inconsistency() const;

  // Takes a new game's mode, level and matrices; hint and time are left to the caller.
  void setBoard(int gameMode, int level, const Matrix& numbers, const Matrix& spaces, const Matrix& usednumbers);

 private:
  static void copyOver(Matrix& own, const Matrix& given);
  static bool covers(const Matrix& matrix, std::size_t side);

  int _gameMode = 0;
  int _level = -1;
  int _hint = 0;
  int _gametime = -1;  // -1: nothing to continue
  Matrix _numbers;
  Matrix _spaces;
  Matrix _usednumbers;
};

}  // namespace sudoku::model
