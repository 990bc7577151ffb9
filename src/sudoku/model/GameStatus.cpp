/*
 * Finds the save point of the current mode and level and reads or writes the best results through
 * it. The lookup is done afresh on each call, so a change of mode or level takes effect at once.
 */
#include "sudoku/model/GameStatus.h"

#include <utility>

#include "sudoku/utils/SudokuGameMode.h"

namespace sudoku::model {

const SavePoint* GameStatus::getCurrentSavePoint() const {
  // Every mode other than 3 reads the 16 x 16 list, the lobby's mode 0 included.
  const auto& points = currentGameMode == utils::SudokuGameMode::p3x3 ? savePoints3x3 : savePoints4x4;
  // Levels count from 1 and entries from 0: level 1 reads entry 0, while the initial level 0 gives
  // -1 and so null.
  const int index = currentGameLevel - 1;
  if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
  return &points[static_cast<std::size_t>(index)];
}

SavePoint* GameStatus::getCurrentSavePoint() {
  return const_cast<SavePoint*>(std::as_const(*this).getCurrentSavePoint());
}

// A save point with no finished game yet returns SavePoint::NONE here, not the current time.
int GameStatus::bestTime() const {
  const SavePoint* point = getCurrentSavePoint();
  return point ? point->bestTime : currentTime;
}

int GameStatus::bestPoint() const {
  const SavePoint* point = getCurrentSavePoint();
  return point ? point->bestPoint : currentPoint;
}

int GameStatus::bestHint() const {
  const SavePoint* point = getCurrentSavePoint();
  return point ? point->bestHint : currentHints;
}

void GameStatus::setBestTime(int seconds) {
  if (SavePoint* point = getCurrentSavePoint()) point->bestTime = seconds;
}

}  // namespace sudoku::model
