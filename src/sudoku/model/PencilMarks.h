#pragma once
// The player's pencil marks: for each mode, the small candidate numbers noted in every cell of
// its board. Number k is bit k - 1 of a cell's marks. Plain data; the controller keeps it in step
// with the cells on screen and with the saved game.

#include <array>
#include <bitset>

namespace sudoku::model {

class PencilMarks {
 public:
  static constexpr int SIDE = 16;
  using Marks = std::bitset<SIDE>;
  using Grid = std::array<std::array<Marks, SIDE>, SIDE>;

  // The marks of cell (i, j) of a mode's board; none for a mode other than 3 or 4 or a cell off
  // the board.
  Marks at(int mode, int i, int j) const;
  bool has(int mode, int i, int j, int number) const;
  // Writes are ignored where reads find nothing.
  void set(int mode, int i, int j, Marks marks);
  void clear(int mode);
  bool empty(int mode) const;

  // The whole board of a mode; null for a mode other than 3 or 4.
  const Grid* grid(int mode) const;
  void setGrid(int mode, const Grid& grid);

 private:
  Grid* gridOf(int mode);

  Grid _p3x3{};
  Grid _p4x4{};
};

}  // namespace sudoku::model
