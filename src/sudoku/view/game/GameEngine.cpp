#include "sudoku/view/game/GameEngine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "sudoku/model/SavedBoard.h"

namespace sudoku::view::game {

namespace {

constexpr std::string_view kLog = "GameEngine";
constexpr int kSwaps = 10;
constexpr int kCells = GameEngine::SIDE * GameEngine::SIDE;

// randRange(0, n - 1): for r in [0, 1) truncation is the floor.
template <class Source>
inline int drawIndex(Source& random, int n) {
  return static_cast<int>(random.next() * n);
}

// The game's one shuffle: ten swaps of two independently drawn positions, a drawn before b.
template <class Source, class T>
inline void shuffle(Source& random, T* list, int n) {
  if (n <= 0) return;
  for (int k = 0; k < kSwaps; ++k) {
    const int a = drawIndex(random, n);
    const int b = drawIndex(random, n);
    std::swap(list[a], list[b]);
  }
}

// Advances the source by `draws` draws whose values decide nothing.
template <class Source>
inline void skip(Source& random, int draws) {
  for (int k = 0; k < draws; ++k) random.next();
}

// Any source behind the interface, in a form the fill can copy into a local like the concrete
// generator.
class VirtualDraws {
 public:
  explicit VirtualDraws(platform::UniformSource& source) : _source(&source) {}
  double next() { return _source->next(); }

 private:
  platform::UniformSource* _source;
};

}  // namespace

platform::UniformSource& GameEngine::source() {
  if (_random) return *_random;
  if (!_fallback) {
    platform::log::warn(kLog, "no random source injected; using one seeded from the system");
    _fallback = std::make_unique<platform::Xoshiro256Source>(platform::systemSeed());
  }
  return *_fallback;
}

int GameEngine::randRange(int min, int max) {
  const double r = source().next();
  return static_cast<int>(std::floor(r * (max - min + 1))) + min;
}

void GameEngine::unsort(std::vector<int>& list) { shuffle(source(), list.data(), static_cast<int>(list.size())); }

std::vector<int> GameEngine::generateVector(int n) {
  std::vector<int> list;
  for (int k = 1; k <= n; ++k) list.push_back(k);
  return list;
}

std::vector<int> GameEngine::generateVector0(int n) {
  std::vector<int> list;
  for (int k = 0; k < n; ++k) list.push_back(k);
  return list;
}

void GameEngine::openSudoku() { zeraMatriz(); }

void GameEngine::zeraMatriz() {
  for (auto& row : numeros) row.fill(0);
  for (auto& row : espacos) row.fill(1);
  for (auto& row : used) row.fill(0);
}

const GameEngine::Grid& GameEngine::newSudoku(int pow) {
  if (pow != 3 && pow != 4) {
    platform::log::warn(kLog, "no grid for block side " + std::to_string(pow));
    return numeros;
  }
  _pow = pow;
  _lin = _col = pow * pow;
  startBuild();
  return numeros;
}

void GameEngine::startBuild() {
  if (_pow != 3 && _pow != 4) return;
  // The Xoshiro source is final: a separate instantiation lets its draws inline.
  platform::UniformSource& random = source();
  if (auto* fast = dynamic_cast<platform::Xoshiro256Source*>(&random)) {
    build(*fast);
  } else {
    VirtualDraws draws(random);
    build(draws);
  }
}

template <class Source>
void GameEngine::build(Source& random) {
  if (_pow == 3) {
    while (!attempt<3>(random)) {
    }
  } else {
    while (!attempt<4>(random)) {
    }
  }
}

// One attempt: a shuffled column 0, then the fill with its counter reset.
template <int POW, class Source>
bool GameEngine::attempt(Source& random) {
  constexpr int n = POW * POW;
  std::uint8_t column0[n];
  for (int r = 0; r < n; ++r) column0[r] = static_cast<std::uint8_t>(r + 1);
  shuffle(random, column0, n);
  for (int r = 0; r < n; ++r) numeros[r][0] = column0[r];
  _count = 0;
  return fill<POW>(random);
}

bool GameEngine::preencherMatriz() {
  if (_pow != 3 && _pow != 4) return false;
  platform::UniformSource& random = source();
  if (auto* fast = dynamic_cast<platform::Xoshiro256Source*>(&random)) {
    return _pow == 3 ? fill<3>(*fast) : fill<4>(*fast);
  }
  VirtualDraws draws(random);
  return _pow == 3 ? fill<3>(draws) : fill<4>(draws);
}

// The fill of every empty cell in row order, each fill call shuffling its candidates. It runs
// on an explicit stack: frame d fills the d-th empty cell, which is exactly the first empty cell
// a recursive search finds at that depth.
template <int POW, class Source>
bool GameEngine::fill(Source& source) {
  constexpr int n = POW * POW;
  constexpr std::uint32_t kValues = ((1u << n) - 1) << 1;  // bits 1..n
  Source random = source;                                  // a local copy keeps the generator's state in registers

  // Bit v stands for number v. Anything already in the grid counts as placed.
  std::uint32_t rowMask[n] = {}, colMask[n] = {}, blockMask[n] = {};
  std::uint8_t cellRow[kCells], cellCol[kCells], cellBlock[kCells];
  int empties = 0;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const int block = (r / POW) * POW + c / POW;
      const int v = numeros[r][c];
      if (v == 0) {
        cellRow[empties] = static_cast<std::uint8_t>(r);
        cellCol[empties] = static_cast<std::uint8_t>(c);
        cellBlock[empties] = static_cast<std::uint8_t>(block);
        ++empties;
      } else if (v >= 1 && v <= n) {
        rowMask[r] |= 1u << v;
        colMask[c] |= 1u << v;
        blockMask[block] |= 1u << v;
      }
    }
  }

  // Per frame: its shuffled candidates, and which of their positions are still worth trying.
  // A frame's cell sees the same grid whenever control is back in that frame, so the positions
  // whose number was taken on entry stay taken and are dropped at once.
  std::uint8_t candidates[kCells + 1][n];
  std::uint32_t untried[kCells + 1];
  int depth = 0;
  bool entering = true;
  bool result = false;
  while (true) {
    if (entering) {
      if (++_count > MAX_ITERACTION) {
        // The capped call fails every candidate test after it: the attempt unwinds entirely.
        for (int d = 0; d < depth; ++d) numeros[cellRow[d]][cellCol[d]] = 0;
        break;
      }
      if (depth == empties) {
        skip(random, 2 * kSwaps);
        result = true;
        break;
      }
      const std::uint32_t free = kValues &
                                 ~(rowMask[cellRow[depth]] | colMask[cellCol[depth]] | blockMask[cellBlock[depth]]);
      if ((free & (free - 1)) == 0) {
        // With one number or none left the order of the candidates decides nothing: the call
        // still makes its draws, but needs no shuffle.
        skip(random, 2 * kSwaps);
        candidates[depth][0] = static_cast<std::uint8_t>(std::countr_zero(free | 1u << 31));
        untried[depth] = free != 0;
      } else {
        std::uint8_t* list = candidates[depth];
        for (int k = 0; k < n; ++k) list[k] = static_cast<std::uint8_t>(k + 1);
        shuffle(random, list, n);
        std::uint32_t positions = 0;
        for (int k = 0; k < n; ++k) positions |= (free >> list[k] & 1u) << k;
        untried[depth] = positions;
      }
      entering = false;
    }

    if (untried[depth] != 0) {
      const int k = std::countr_zero(untried[depth]);
      untried[depth] &= untried[depth] - 1;
      const int v = candidates[depth][k];
      const int r = cellRow[depth], c = cellCol[depth];
      numeros[r][c] = v;
      rowMask[r] |= 1u << v;
      colMask[c] |= 1u << v;
      blockMask[cellBlock[depth]] |= 1u << v;
      ++depth;
      entering = true;
      continue;
    }
    if (depth == 0) break;
    // Back to the previous cell: its value was free when placed, so clearing its bits is exact.
    --depth;
    const int r = cellRow[depth], c = cellCol[depth];
    const std::uint32_t keep = ~(1u << numeros[r][c]);
    rowMask[r] &= keep;
    colMask[c] &= keep;
    blockMask[cellBlock[depth]] &= keep;
    numeros[r][c] = 0;
  }
  source = random;
  return result;
}

bool GameEngine::verificarBranco(Variaveis& cell) const {
  for (int i = 0; i < _lin; ++i) {
    for (int j = 0; j < _col; ++j) {
      if (numeros[i][j] == 0) {
        cell = {i, j};
        return true;
      }
    }
  }
  return false;
}

bool GameEngine::tentarMatriz(const Variaveis& cell, int v) const {
  if (_count > MAX_ITERACTION || (_pow != 3 && _pow != 4)) return false;
  if (!inStorage(static_cast<unsigned>(cell.i), static_cast<unsigned>(cell.j))) return false;
  for (int k = 0; k < _lin; ++k) {
    if (numeros[cell.i][k] == v || numeros[k][cell.j] == v) return false;
  }
  const int top = _pow * (cell.i / _pow), left = _pow * (cell.j / _pow);
  for (int r = top; r < top + _pow; ++r) {
    for (int c = left; c < left + _pow; ++c) {
      if (numeros[r][c] == v) return false;
    }
  }
  return true;
}

unsigned GameEngine::blanksPerRow(int level, int side) {
  const int shifted = level >= 3 ? level + 1 : level;
  const int blanks = 1 + shifted;
  if (blanks < 0 || blanks > side) {
    platform::log::warn(kLog, "level " + std::to_string(level) + " outside 1..4");
    return static_cast<unsigned>(std::clamp(blanks, 0, side));
  }
  return static_cast<unsigned>(blanks);
}

const GameEngine::Grid& GameEngine::newLevel(int level) {
  _level = level;
  NUM = blanksPerRow(level, _lin);
  preencherEspacos();
  for (int r = 0; r < _lin; ++r) {
    for (int c = 0; c < _col; ++c) used[r][c] = espacos[r][c] == 0 ? 0 : numeros[r][c];
  }
  return espacos;
}

void GameEngine::preencherEspacos() {
  const int n = _lin;
  platform::UniformSource& random = source();
  int rowOrder[SIDE], cols[SIDE];
  for (int k = 0; k < n; ++k) rowOrder[k] = cols[k] = k;
  shuffle(random, rowOrder, n);
  shuffle(random, cols, n);
  for (int k = 0; k < n; ++k) {
    for (unsigned blank = 0; blank < NUM; ++blank) espacos[rowOrder[k]][cols[blank]] = 0;
    // Each row's choice grows out of the previous row's arrangement.
    shuffle(random, cols, n);
  }
}

void GameEngine::markNumber(int i, int j, int number) {
  if (!inStorage(static_cast<unsigned>(i), static_cast<unsigned>(j))) {
    platform::log::warn(kLog, "markNumber outside the grid ignored");
    return;
  }
  used[i][j] = number;
}

CellPosition GameEngine::hint() {
  const int n = _lin;
  int rows[SIDE];
  for (int k = 0; k < n; ++k) rows[k] = k;
  shuffle(source(), rows, n);
  for (int left = n; left > 0; --left) {
    const int r = rows[left - 1];
    for (int c = 0; c < n; ++c) {
      if (used[r][c] == 0) {
        used[r][c] = numeros[r][c];
        espacos[r][c] = 2;
        return {r, c};
      }
    }
  }
  return {};
}

std::array<int, GameEngine::SIDE> GameEngine::getNumbersCount() const {
  std::array<int, SIDE + 1> counter{};
  for (int r = 0; r < _lin; ++r) {
    for (int c = 0; c < _col; ++c) {
      const int v = used[r][c];
      // A loaded board may hold anything; only numbers that can stand on a grid count.
      if (v == numeros[r][c] && v >= 0 && v <= SIDE) ++counter[v];
    }
  }
  std::array<int, SIDE> counts{};
  std::copy(counter.begin() + 1, counter.end(), counts.begin());
  return counts;
}

bool GameEngine::verificar(unsigned a, unsigned b, unsigned v) const {
  const auto n = static_cast<unsigned>(_lin);
  if (v > n || v < 1) return true;
  if (!inStorage(a, b)) {
    platform::log::warn(kLog, "verificar outside the grid refused");
    return false;
  }
  const int value = static_cast<int>(v);
  for (unsigned k = 0; k < n; ++k) {
    if (used[a][k] == value || used[k][b] == value) return false;
  }
  const auto pow = static_cast<unsigned>(_pow);
  const unsigned top = pow * (a / pow), left = pow * (b / pow);
  for (unsigned r = top; r < top + pow; ++r) {
    for (unsigned c = left; c < left + pow; ++c) {
      if (used[r][c] == value && r != a && c != b) return false;
    }
  }
  return true;
}

bool GameEngine::checkCanPutNumber(int indexX, int indexY, int number) const {
  if (!inStorage(static_cast<unsigned>(indexX), static_cast<unsigned>(indexY))) return false;
  return numeros[indexX][indexY] == number;
}

int GameEngine::getTotalSpaces() const {
  int total = 0;
  for (int r = 0; r < _lin; ++r) {
    for (int c = 0; c < _col; ++c) total += espacos[r][c] == 0;
  }
  return total;
}

unsigned GameEngine::getVal(unsigned i, unsigned j) const {
  return inStorage(i, j) ? static_cast<unsigned>(numeros[i][j]) : 0;
}

unsigned GameEngine::getEspaco(unsigned i, unsigned j) const {
  return inStorage(i, j) ? static_cast<unsigned>(espacos[i][j]) : 0;
}

namespace {

model::SavedBoard::Matrix toRows(const GameEngine::Grid& grid) {
  model::SavedBoard::Matrix rows;
  for (const auto& row : grid) rows.emplace_back(row.begin(), row.end());
  return rows;
}

void copyRows(const model::SavedBoard::Matrix& rows, GameEngine::Grid& grid) {
  for (std::size_t r = 0; r < rows.size() && r < grid.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size() && c < grid[r].size(); ++c) grid[r][c] = rows[r][c];
  }
}

}  // namespace

void GameEngine::toBoard(model::SavedBoard& board) const {
  board.setBoard(_pow, _level, toRows(numeros), toRows(espacos), toRows(used));
}

bool GameEngine::fromSavedBoard(const model::SavedBoard& board) {
  const int pow = board.gameMode();
  if (pow != 3 && pow != 4) {
    platform::log::warn(kLog, "saved board of mode " + std::to_string(pow) + " not loaded");
    return false;
  }
  _pow = pow;
  _level = board.level();
  copyRows(board.numbers(), numeros);
  copyRows(board.spaces(), espacos);
  copyRows(board.usednumbers(), used);
  _lin = _col = pow * pow;
  NUM = blanksPerRow(_level, _lin);
  return true;
}

}  // namespace sudoku::view::game
