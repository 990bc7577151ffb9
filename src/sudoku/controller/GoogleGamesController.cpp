#include "sudoku/controller/GoogleGamesController.h"

#include <utility>

namespace sudoku::controller {

GoogleGamesController::GoogleGamesController() {}

void GoogleGamesController::wire(platform::context::Wiring& wiring) {
  gameStatus = wiring.inject<sudoku::model::GameStatus>();
}

void GoogleGamesController::postConstruct() {}

}  // namespace sudoku::controller
