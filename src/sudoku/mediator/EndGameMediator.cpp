#include "sudoku/mediator/EndGameMediator.h"

#include "platform/core/Log.h"
#include "sudoku/model/SavePoint.h"

namespace sudoku::mediator {

namespace scene = platform::scene;
using events::ScreenNavigationEvent;

namespace {
constexpr const char* kLog = "EndGameMediator";
}

void EndGameMediator::wire(platform::context::Wiring& wiring) {
  BaseMediator::wire(wiring);
  gameStatus = wiring.inject<sudoku::model::GameStatus>();
  gameConfig = wiring.inject<sudoku::model::GameConfig>();
  wiring.onViewAdded<view::EndGameView>([this](view::EndGameView& screen) { onViewAdded(screen); });
  // The game controller hears this first and stores a new best time; by the time it gets here
  // the best time is already at or below this game's, unless the level had none.
  wiring.on<events::GameEvent>(events::GameEvent::END_GAME, [this] { updateScore(); });
}

void EndGameMediator::onViewAdded(view::EndGameView& screen) {
  view = &screen;
  const std::string triggered = scene::events::TRIGGERED;
  eventMap.add(*screen.continueBtn(), triggered, "playAgain", [this](scene::Event&) { playAgain(); });
  eventMap.add(*screen.menuBtn(), triggered, "goHome", [this](scene::Event&) { goHome(); });
  eventMap.add(*screen.homeButton(), triggered, "goHome", [this](scene::Event&) { goHome(); });
  screen.resizeMe();
  eventMap.add(screen, ScreenNavigationEvent::GO_BACK_SCREEN, "goHome", [this](scene::Event&) { goHome(); });
  screen.showAdBlackBkg();
}

void EndGameMediator::updateScore() {
  if (!view) {
    platform::log::warn(kLog, "a game ended before the end-of-game screen exists: no result to show");
    return;
  }
  const int currentTime = gameStatus->currentTime;
  const int bestTime = gameStatus->bestTime();
  if (bestTime == model::SavePoint::NONE || currentTime < bestTime) gameStatus->setBestTime(currentTime);
  view->updateTime(currentTime, gameStatus->bestTime());
  view->updateGameMode(gameStatus->currentGameMode, gameStatus->currentGameLevel);
  dispatcher->dispatchEvent(_victoryEvent);
}

void EndGameMediator::playAgain() {
  // The status still holds the finished game's mode and level, so the new game repeats them.
  dispatcher->dispatchEvent(_newGameEvent);
  dispatcher->dispatchEvent(_gameEvent);
}

void EndGameMediator::goHome() {
  // Nothing to save: the game controller dropped the finished game's board on END_GAME.
  dispatcher->dispatchEvent(_lobbyEvent);
}

}  // namespace sudoku::mediator
