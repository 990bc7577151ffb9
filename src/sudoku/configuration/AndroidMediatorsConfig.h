/*
 * Creates the screens' mediators with the services they need and adds them to a context. The
 * constructor makes the objects and registerInto passes them on, so making this object alone
 * leaves the context untouched. Mediators that take no service are made by their own field
 * initializers.
 */
#pragma once
// One mediator per screen, in the order the container wires them.

#include <memory>

#include "platform/app/Services.h"
#include "platform/context/Context.h"
#include "sudoku/mediator/ConfigMediator.h"
#include "sudoku/mediator/EndGameMediator.h"
#include "sudoku/mediator/FeedbackMediator.h"
#include "sudoku/mediator/GameMediator.h"
#include "sudoku/mediator/LevelMediator.h"
#include "sudoku/mediator/LobbyMediator.h"
#include "sudoku/mediator/PauseGameMediator.h"
#include "sudoku/mediator/RulesMediator.h"

namespace sudoku::configuration {

class AndroidMediatorsConfig {
 public:
  // endGame and rules are not in this list because their fields make them. They are still built in
  // their place among the fields: endGame comes after pause and before config.
  explicit AndroidMediatorsConfig(const platform::app::Services& services)
      : lobby(std::make_shared<mediator::LobbyMediator>(services.juggler)),
        game(std::make_shared<mediator::GameMediator>(services.application)),
        pause(std::make_shared<mediator::PauseGameMediator>(services.application)),
        config(std::make_shared<mediator::ConfigMediator>(services.juggler, services.links, services.look)),
        level(std::make_shared<mediator::LevelMediator>(services.juggler)),
        feedback(std::make_shared<mediator::FeedbackMediator>(services.server)) {}

  // Follows the order of the fields. A mediator added to this class needs a line here too, or the
  // context will not get it.
  void registerInto(platform::context::Context& context) const {
    context.add(lobby);
    context.add(game);
    context.add(pause);
    context.add(endGame);
    context.add(config);
    context.add(rules);
    context.add(level);
    context.add(feedback);
  }

  std::shared_ptr<mediator::LobbyMediator> lobby;
  std::shared_ptr<mediator::GameMediator> game;
  std::shared_ptr<mediator::PauseGameMediator> pause;
  std::shared_ptr<mediator::EndGameMediator> endGame = std::make_shared<mediator::EndGameMediator>();
  std::shared_ptr<mediator::ConfigMediator> config;
  std::shared_ptr<mediator::RulesMediator> rules = std::make_shared<mediator::RulesMediator>();
  std::shared_ptr<mediator::LevelMediator> level;
  std::shared_ptr<mediator::FeedbackMediator> feedback;
};

}  // namespace sudoku::configuration
