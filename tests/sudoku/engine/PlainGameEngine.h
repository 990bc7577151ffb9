/*
 * Generates a solution by backtracking, blanks cells by level and fills hints, drawing each random
 * choice from one shared source in a fixed order. Calls go openSudoku, newSudoku, newLevel, then
 * hint, all working on the same three grids. The opening is needed before every game: it widens
 * the rows to 16, and neither generation nor blanking resets what an earlier game left.
 */
#pragma once
// The puzzle engine written the plain way: recursion, scans and lists, step by step as the
// game's rules state them. The fast engine must make the same draws and the same grids.

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace sudoku::testing {

class PlainGameEngine {
 public:
  static constexpr int MAX_ITERACTION = 15000;

  struct Variaveis {
    int i = 0;
    int j = 0;
  };

  explicit PlainGameEngine(platform::UniformSource& random) : _random(random) {}

  // Both ends are included for draws in [0, 1): 0.5 in 0..8 gives floor(4.5) = 4.
  int randRange(int min, int max) { return static_cast<int>(std::floor(_random.next() * (max - min + 1))) + min; }

  // Always takes 20 draws, whatever the length, and swapping a position with itself is allowed.
  // The list must not be empty. The two draws sit in separate statements to fix their order.
  void unsort(std::vector<int>& list) {
    const int n = static_cast<int>(list.size());
    for (int k = 0; k < 10; ++k) {
      const int a = randRange(0, n - 1);
      const int b = randRange(0, n - 1);
      std::swap(list[a], list[b]);
    }
  }

  static std::vector<int> generateVector(int n) {
    std::vector<int> list;
    for (int k = 1; k <= n; ++k) list.push_back(k);
    return list;
  }

  static std::vector<int> generateVector0(int n) {
    std::vector<int> list;
    for (int k = 0; k < n; ++k) list.push_back(k);
    return list;
  }

  void openSudoku() { zeraMatriz(); }

  void zeraMatriz() {
    for (int i = 0; i < 16; ++i) {
      for (int j = 0; j < 16; ++j) {
        set(numeros, i, j, 0);
        set(espacos, i, j, 1);
        set(used, i, j, 0);
      }
    }
  }

  const std::vector<std::vector<int>>& newSudoku(int pow) {
    _pow = pow;
    _lin = _col = pow * pow;
    startBuild();
    return numeros;
  }

  // A failed attempt has set its cells back to 0, so the next one only has to overwrite column 0
  // and restart the counter.
  void startBuild() {
    while (true) {
      std::vector<int> column = generateVector(_lin);
      unsort(column);
      for (int r = 0; r < _lin; ++r) numeros[r][0] = column[r];
      _count = 0;
      if (preencherMatriz()) return;
    }
  }

  bool preencherMatriz() {
    _count += 1;
    // The call over the limit returns before drawing, so a capped attempt costs exactly 15000 * 20
    // draws in its fill.
    if (_count > MAX_ITERACTION) return false;
    std::vector<int> candidates = generateVector(_lin);
    // Shuffled before the search for a blank, so even the final call takes 20 draws; swapping the
    // two steps would alter the sequence.
    unsort(candidates);
    Variaveis cell;
    if (!verificarBranco(cell)) return true;
    for (int v : candidates) {
      if (tentarMatriz(cell, v)) {
        numeros[cell.i][cell.j] = v;
        if (preencherMatriz()) return true;
        numeros[cell.i][cell.j] = 0;
      }
    }
    return false;
  }

  bool verificarBranco(Variaveis& cell) const {
    for (int i = 0; i < _lin; ++i) {
      for (int j = 0; j < _col; ++j) {
        if (numeros[i][j] == 0) {
          cell.i = i;
          cell.j = j;
          return true;
        }
      }
    }
    return false;
  }

  bool tentarMatriz(const Variaveis& cell, int v) const {
    // Once the limit is passed every candidate is refused, so the recursion unwinds without new
    // calls, clearing its cells on the way.
    if (_count > MAX_ITERACTION) return false;
    for (int k = 0; k < _col; ++k) {
      if (numeros[cell.i][k] == v) return false;
    }
    for (int k = 0; k < _lin; ++k) {
      if (numeros[k][cell.j] == v) return false;
    }
    const int top = _pow * (cell.i / _pow), left = _pow * (cell.j / _pow);
    for (int r = top; r < top + _pow; ++r) {
      for (int c = left; c < left + _pow; ++c) {
        if (numeros[r][c] == v) return false;
      }
    }
    return true;
  }

  const std::vector<std::vector<int>>& newLevel(int level) {
    _level = level;
    int l = level;
    // Levels from 3 up skip a step: levels 1 to 4 give 2, 3, 5 and 6 blanks per row.
    if (level >= 3) l = level + 1;
    NUM = static_cast<unsigned>(1 + l);
    preencherEspacos();
    for (int i = 0; i < _lin; ++i) {
      for (int j = 0; j < _col; ++j) used[i][j] = espacos[i][j] == 0 ? 0 : numeros[i][j];
    }
    return espacos;
  }

  void preencherEspacos() {
    std::vector<int> rowOrder = generateVector0(_lin);
    unsort(rowOrder);
    std::vector<int> cols = generateVector0(_lin);
    unsort(cols);
    for (int row : rowOrder) {
      // NUM may not exceed the row length, as it indexes cols. The column order carries over from
      // row to row and is shuffled after the last row too, so a 9 x 9 game takes 20 + 20 + 9 * 20
      // = 220 draws here.
      for (unsigned k = 0; k < NUM; ++k) espacos[row][cols[k]] = 0;
      unsort(cols);
    }
  }

  std::pair<int, int> hint() {
    std::vector<int> rows = generateVector0(_lin);
    unsort(rows);
    bool found = false;
    int fr = 0, fc = 0;
    while (!found && !rows.empty()) {
      // Rows are taken from the back of the shuffled list, and within a row the leftmost empty
      // cell wins.
      const int r = rows.back();
      rows.pop_back();
      for (int c = 0; c < _col && !found; ++c) {
        if (used[r][c] == 0) {
          found = true;
          fr = r;
          fc = c;
        }
      }
    }
    if (!found) return {0, 0};
    used[fr][fc] = numeros[fr][fc];
    espacos[fr][fc] = 2;
    return {fr, fc};
  }

  int count() const { return _count; }

  // Sixteen rows of nine, as at construction; the opening widens them.
  std::vector<std::vector<int>> numeros = std::vector<std::vector<int>>(16, std::vector<int>(9));
  std::vector<std::vector<int>> espacos = std::vector<std::vector<int>>(16, std::vector<int>(9));
  std::vector<std::vector<int>> used = std::vector<std::vector<int>>(16, std::vector<int>(9));
  unsigned NUM = 0;

 private:
  static void set(std::vector<std::vector<int>>& m, int i, int j, int v) {
    if (static_cast<int>(m[i].size()) <= j) m[i].resize(j + 1);
    m[i][j] = v;
  }

  // Held by reference, so the source must outlive the engine.
  platform::UniformSource& _random;
  int _pow = 0;
  int _lin = 0;
  int _col = 0;
  int _level = 0;
  int _count = 0;
};

}  // namespace sudoku::testing
