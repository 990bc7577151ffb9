#pragma once
// The game service (achievements and leaderboards), ready for a screen that offers it.
//
// Still a shell: it takes the game status from the container and does nothing else yet.

#include <memory>

#include "platform/context/Component.h"
#include "platform/context/Context.h"
#include "sudoku/model/GameStatus.h"

namespace sudoku::controller {

class GoogleGamesController : public platform::context::Component {
 public:
  GoogleGamesController();
  void wire(platform::context::Wiring& wiring) override;
  void postConstruct() override;

  std::shared_ptr<sudoku::model::GameStatus> gameStatus;

 private:
};

}  // namespace sudoku::controller
