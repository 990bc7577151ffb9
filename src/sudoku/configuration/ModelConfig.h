/*
 * Makes the game status and game settings objects and adds both to a context.
 */
#pragma once
// The shared game model and settings model.

#include <memory>

#include "platform/context/Context.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/model/GameStatus.h"

namespace sudoku::configuration {

class ModelConfig {
 public:
  // Can be called for several contexts; they are given the same two models.
  void registerInto(platform::context::Context& context) const {
    context.add(gameStatus);
    context.add(gameConfig);
  }

  std::shared_ptr<model::GameStatus> gameStatus = std::make_shared<model::GameStatus>();
  std::shared_ptr<model::GameConfig> gameConfig = std::make_shared<model::GameConfig>();
};

}  // namespace sudoku::configuration
