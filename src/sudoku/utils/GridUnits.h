#pragma once
// The units a number may not repeat in, on a grid of blocks of pow x pow cells: for each u below
// the side, row u, column u and block u (blocks counted row by row), and the k-th cell of each.

namespace sudoku::utils {

enum class Unit { Row, Column, Block };
inline constexpr Unit UNITS[] = {Unit::Row, Unit::Column, Unit::Block};

struct GridCell {
  int row;
  int column;
};

constexpr GridCell cellOfUnit(int pow, Unit unit, int u, int k) {
  switch (unit) {
    case Unit::Row: return {u, k};
    case Unit::Column: return {k, u};
    case Unit::Block: break;
  }
  return {(u / pow) * pow + k / pow, (u % pow) * pow + k % pow};
}

// Whether two cells lie in one row, one column or one block: a number in one excludes it from
// the other.
constexpr bool shareAUnit(int pow, GridCell a, GridCell b) {
  return a.row == b.row || a.column == b.column || (a.row / pow == b.row / pow && a.column / pow == b.column / pow);
}

}  // namespace sudoku::utils
