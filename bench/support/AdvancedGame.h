#pragma once
// Asks a started program for a new 16 x 16 game of level 2, as the lobby and the level screen
// would; the caller then lets frames go by until it shows.

#include "app/Program.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"

namespace bench {

inline void askForAdvancedGame(app::Program& program) {
  auto& root = *program.main().root();
  auto& status = *root.models()->gameStatus;
  status.currentGameMode = 4;
  status.currentGameLevel = 2;
  auto& bus = root.context()->dispatcher();
  sudoku::events::GameEvent mode(sudoku::events::GameEvent::UPDATE_GAME_MODE);
  bus.dispatchEvent(mode);
  sudoku::events::ScreenNavigationEvent toGame(sudoku::events::ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
  bus.dispatchEvent(toGame);
  sudoku::events::GameEvent newGame(sudoku::events::GameEvent::NEW_GAME);
  bus.dispatchEvent(newGame);
}

}  // namespace bench
