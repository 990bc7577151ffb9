/*
 * Stores one 16 x 16 grid of bit sets for each of the two modes. Reads and writes pass through the
 * same mode lookup, which gives null for an unknown mode, and single cells also through one bounds
 * check, so bad arguments read as no marks and change nothing.
 */
#include "sudoku/model/PencilMarks.h"

#include <cstddef>

namespace sudoku::model {

namespace {
// The limit is 16 in both modes, so cells beyond the ninth row or column are accepted for mode 3
// too.
bool onBoard(int i, int j) { return i >= 0 && j >= 0 && i < PencilMarks::SIDE && j < PencilMarks::SIDE; }
}  // namespace

const PencilMarks::Grid* PencilMarks::grid(int mode) const {
  if (mode == 3) return &_p3x3;
  if (mode == 4) return &_p4x4;
  return nullptr;
}

PencilMarks::Grid* PencilMarks::gridOf(int mode) {
  return const_cast<Grid*>(static_cast<const PencilMarks*>(this)->grid(mode));
}

PencilMarks::Marks PencilMarks::at(int mode, int i, int j) const {
  const Grid* g = grid(mode);
  if (!g || !onBoard(i, j)) return {};
  return (*g)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

bool PencilMarks::has(int mode, int i, int j, int number) const {
  // Tested before the subtraction: number 0 would wrap to a huge position, and bitset::test throws
  // for a position of 16 or more. Number 16 reads bit 15.
  if (number < 1 || number > SIDE) return false;
  return at(mode, i, j).test(static_cast<std::size_t>(number - 1));
}

void PencilMarks::set(int mode, int i, int j, Marks marks) {
  Grid* g = gridOf(mode);
  if (!g || !onBoard(i, j)) return;
  (*g)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = marks;
}

void PencilMarks::clear(int mode) {
  if (Grid* g = gridOf(mode)) *g = Grid{};
}

// An unknown mode counts as empty, in line with at, which finds no marks there.
bool PencilMarks::empty(int mode) const {
  const Grid* g = grid(mode);
  if (!g) return true;
  for (const auto& row : *g) {
    for (const auto& marks : row) {
      if (marks.any()) return false;
    }
  }
  return true;
}

void PencilMarks::setGrid(int mode, const Grid& grid) {
  if (Grid* g = gridOf(mode)) *g = grid;
}

}  // namespace sudoku::model
