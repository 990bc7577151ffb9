#pragma once
// The game being played, the saved board of each mode with its pencil marks, and the best
// results.

#include <vector>

#include "sudoku/model/PencilMarks.h"
#include "sudoku/model/SavePoint.h"
#include "sudoku/model/SavedBoard.h"

namespace sudoku::model {

class GameStatus {
 public:
  int currentTime = 0;                   // seconds played in the current game
  int currentPoint = 0;                  // no rule of the game sets it
  int currentHints = 0;                  // hints left in the current game
  std::vector<SavePoint> savePoints3x3;  // entry n for level n + 1
  std::vector<SavePoint> savePoints4x4;
  int currentGameLevel = 0;  // 1 to 4
  int currentGameMode = 0;   // 3, 4, or 0 while the lobby shows
  SavedBoard board3x3;
  SavedBoard board4x4;
  // The pencil marks of the game on the board and of the saved game of the other mode.
  PencilMarks pencilMarks;

  // The save point of the current mode and level; null when the level has none.
  SavePoint* getCurrentSavePoint();
  const SavePoint* getCurrentSavePoint() const;

  // The current save point's fields; without a save point, the current game's own values.
  int bestTime() const;
  int bestPoint() const;
  int bestHint() const;
  // Does nothing without a save point.
  void setBestTime(int seconds);
};

}  // namespace sudoku::model
