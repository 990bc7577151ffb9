#pragma once
// The puzzle engine: generates a complete grid, blanks it for a level, checks entries against
// the rules, places hints and counts correct placements. It holds the matrices of the game on
// the board and draws nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Random.h"

namespace sudoku::model {
class SavedBoard;
}

namespace sudoku::view::game {

// The position of the next empty cell, handed from the search to the candidate test.
struct Variaveis {
  int i = 0;
  int j = 0;
};

// Coordinates: the engine's matrices, CellPosition (x, y) and a cell's (indexX, indexY) are one
// index pair [i][j], called row and column. The board draws i left to right and j top to bottom,
// so on screen a "row" is a column; the rules read the same either way.
struct CellPosition {
  int x = 0;
  int y = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

class GameEngine {
 public:
  static constexpr int SIDE = 16;               // the matrices always hold the largest grid
  static constexpr int MAX_ITERACTION = 15000;  // fill calls of one generation attempt

  using Grid = std::array<std::array<int, SIDE>, SIDE>;

  // An engine that draws from `random` (which must outlive it) when it makes a game.
  explicit GameEngine(platform::UniformSource& random) : _random(&random) {}
  // Without a source (an engine that only checks boards) games draw from one seeded by the
  // system.
  GameEngine() = default;

  // floor(r * (max - min + 1)) + min with r drawn from the random source.
  int randRange(int min, int max);

  // Clears the matrices: nothing in numeros and used, every cell given in espacos.
  void openSudoku();
  void zeraMatriz();
  // Fills numeros with a complete grid of blocks of side pow (3 or 4); needs openSudoku first.
  const Grid& newSudoku(int pow);
  // Blanks NUM cells of every row for the level (1 to 4) and shows the rest in used.
  const Grid& newLevel(int level);

  void markNumber(int i, int j, int number);
  // Fills one empty cell with its solution; (0, 0) and no change when no cell is empty.
  CellPosition hint();
  // Entry k: how many cells show number k + 1 correctly.
  std::array<int, SIDE> getNumbersCount() const;
  // Whether v may be entered in cell (a, b): it may not stand in the cell, its row, its column
  // or its block. Values outside 1..N always pass.
  bool verificar(unsigned a, unsigned b, unsigned v) const;
  bool checkCanPutNumber(int indexX, int indexY, int number) const;
  int getTotalSpaces() const;
  unsigned getVal(unsigned i, unsigned j) const;
  unsigned getEspaco(unsigned i, unsigned j) const;

  void toBoard(model::SavedBoard& board) const;
  // Takes the board's game; false (and the engine unchanged) for a mode other than 3 or 4.
  bool fromSavedBoard(const model::SavedBoard& board);

  // The steps of the generator, public so that their order of draws can be checked.
  void unsort(std::vector<int>& list);
  static std::vector<int> generateVector(int n);
  static std::vector<int> generateVector0(int n);
  void startBuild();
  // One run of the fill over the grid as it stands, counting on from the current counter;
  // false when it fails or runs into MAX_ITERACTION.
  bool preencherMatriz();
  // The first empty cell in row order; false when the grid is complete.
  bool verificarBranco(Variaveis& cell) const;
  // Whether v may go into the cell: the counter is within its limit and v stands nowhere in
  // the cell's row, column or block.
  bool tentarMatriz(const Variaveis& cell, int v) const;
  void preencherEspacos();

  int pow() const { return _pow; }
  int lines() const { return _lin; }
  int columns() const { return _col; }
  int level() const { return _level; }
  // Fill calls of the last generation attempt.
  int count() const { return _count; }

  // While a game is on the board, the cell at [i][j] agrees with them: its number is
  // numeros[i][j], its putNumber is used[i][j], and it is fixed exactly when espacos[i][j] != 0.
  Grid numeros{};    // the solution
  Grid espacos{};    // 1 given, 0 blank, 2 hinted
  Grid used{};       // what the board shows; 0 empty
  unsigned NUM = 0;  // blanks per row of the current level

 private:
  platform::UniformSource& source();
  template <class Source>
  void build(Source& random);
  template <int POW, class Source>
  bool attempt(Source& random);
  template <int POW, class Source>
  bool fill(Source& source);
  static unsigned blanksPerRow(int level, int side);
  bool inStorage(unsigned i, unsigned j) const { return i < SIDE && j < SIDE; }

  platform::UniformSource* _random = nullptr;
  std::unique_ptr<platform::Xoshiro256Source> _fallback;
  int _pow = 0;  // no game yet
  int _lin = 0;
  int _col = 0;
  int _level = 0;
  int _count = 0;
};

}  // namespace sudoku::view::game
