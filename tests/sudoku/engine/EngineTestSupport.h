#pragma once
// Small helpers shared by the engine tests.

#include <set>
#include <vector>

#include "sudoku/view/game/GameEngine.h"

namespace sudoku::testing {

using view::game::GameEngine;

// Whether every row, column and block of the n x n grid holds 1..n once each.
inline bool isCompleteSudoku(const GameEngine::Grid& grid, int pow) {
  const int n = pow * pow;
  const std::set<int> all = [&] {
    std::set<int> s;
    for (int v = 1; v <= n; ++v) s.insert(v);
    return s;
  }();
  for (int k = 0; k < n; ++k) {
    std::set<int> row, column, block;
    for (int m = 0; m < n; ++m) {
      row.insert(grid[k][m]);
      column.insert(grid[m][k]);
      block.insert(grid[pow * (k / pow) + m / pow][pow * (k % pow) + m % pow]);
    }
    if (row != all || column != all || block != all) return false;
  }
  return true;
}

// A fast engine's grid against a plain engine's rows, all 16 x 16 cells.
inline bool sameCells(const GameEngine::Grid& fast, const std::vector<std::vector<int>>& plain) {
  for (int r = 0; r < GameEngine::SIDE; ++r) {
    for (int c = 0; c < GameEngine::SIDE; ++c) {
      if (fast[r][c] != plain[r][c]) return false;
    }
  }
  return true;
}

}  // namespace sudoku::testing
