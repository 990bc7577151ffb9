/*
 * Turns a touch on a level button into a new game and keeps the level screen in step with the game
 * mode and the sound setting. A finished touch passes from onLevelTouch to chooseLevel, which
 * stores the level, announces the game and leaves the advertisement to a delayed call. The flag
 * _selected blocks further choices until the next navigation to this screen clears it.
 */
#include "sudoku/mediator/LevelMediator.h"

#include <string>

#include "platform/core/Log.h"
#include "sudoku/utils/SudokuGameMode.h"

namespace sudoku::mediator {

namespace scene = platform::scene;

namespace {

constexpr const char* kLog = "LevelMediator";

}  // namespace

void LevelMediator::wire(platform::context::Wiring& wiring) {
  BaseMediator::wire(wiring);
  smartAdController = wiring.inject<mobile::ads::controller::SmartAdController>();
  gameStatus = wiring.inject<sudoku::model::GameStatus>();
  gameConfig = wiring.inject<sudoku::model::GameConfig>();
  localFilePlayerInfo = wiring.inject<sudoku::utils::LocalFilePlayerInfo>();
  gameCenter = wiring.inject<sudoku::controller::GoogleGamesController>();
  wiring.onViewAdded<view::LevelView>([this](view::LevelView& screen) { onViewAdded(screen); });

  using events::ScreenNavigationEvent;
  wiring.on<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS, [this] { _selected = false; });
  wiring.on<events::GameEvent>(events::GameEvent::UPDATE_GAME_MODE, [this] { onGameModeUpdated(); });
  wiring.on<events::SoundEvent>(events::SoundEvent::UPDATE_AUDIOCONFIG, [this] { onSoundSettingUpdated(); });
}

void LevelMediator::onViewAdded(view::LevelView& screen) {
  view = &screen;
  for (int n = 1; n <= view::LevelView::LEVEL_COUNT; ++n) {
    eventMap.add(*screen.levelBtn(n), scene::events::TOUCH, "onLevel" + std::to_string(n),
                 [this, n](scene::Event& e) { onLevelTouch(e, n); });
  }
  eventMap.add(*screen.backBtn(), scene::events::TRIGGERED, "onBack", [this](scene::Event&) { back(); });
  eventMap.add(*screen.configButton(), scene::events::TRIGGERED, "onConfig",
               [this](scene::Event&) { dispatcher->dispatchEvent(_toSettings); });
  eventMap.add(*screen.soundConfig(), scene::events::CHANGE, "onSoundSwitch",
               [this](scene::Event&) { onSoundSwitch(); });
  screen.resizeMe();
  screen.showAdBlackBkg();
  // The switch shows the stored setting from the first visit on.
  screen.soundConfig()->setIsOn(gameConfig->sound);
  eventMap.add(screen, events::ScreenNavigationEvent::GO_BACK_SCREEN, "onGoBack", [this](scene::Event&) { back(); });
}

// Each button's listener carries its own level number, counted from 1. Other event types are
// ignored, and a touch that has not ended reaches chooseLevel as false and chooses nothing.
void LevelMediator::onLevelTouch(scene::Event& event, int level) {
  auto* touchEvent = dynamic_cast<scene::TouchEvent*>(&event);
  auto* button = dynamic_cast<scene::DisplayObject*>(event.currentTarget());
  if (!touchEvent || !button) return;
  chooseLevel(level, touchEvent->getTouch(button, scene::TouchPhase::Ended) != nullptr);
}

void LevelMediator::chooseLevel(int level, bool touchEnded) {
  if (!touchEnded || _selected) return;
  afterDelay(
      PAGE_TURN_SECONDS, [this] { askForMatchStartAd(); }, kLog);
  // The level is stored before NEW_GAME goes out, so a handler that builds the board finds the new
  // level and not the last one.
  gameStatus->currentGameLevel = level;
  dispatcher->dispatchEvent(_newGame);
  dispatcher->dispatchEvent(_toGame);
  _selected = true;
}

void LevelMediator::askForMatchStartAd() {
  // A reference, so clearing firstTime changes the stored record that saveData then writes. The
  // first call finds true, skips the ad and saves false; the next call finds false and asks for
  // the ad.
  auto& record = localFilePlayerInfo->getInfoData();
  // The very first game of a player's life starts without the ad.
  if (!record.firstTime) {
    platform::log::debug(kLog, "match-start ad requested");
    smartAdController->showStartMatchFullbannerSP();
  }
  record.firstTime = false;
  localFilePlayerInfo->saveData();
}

void LevelMediator::back() { dispatcher->dispatchEvent(_toLobby); }

// The setting is written before the event is sent, because listeners read it from gameConfig. The
// event also comes back to onSoundSettingUpdated, which sets the switch to the value it already
// shows.
void LevelMediator::onSoundSwitch() {
  gameConfig->sound = view->soundConfig()->isOn();
  dispatcher->dispatchEvent(_soundSetting);
}

void LevelMediator::onGameModeUpdated() {
  if (!view) return;
  // Every mode but p4x4 shows the 3x3 board.
  if (gameStatus->currentGameMode == utils::SudokuGameMode::p4x4) {
    view->showBoard4x4();
  } else {
    view->showBoard3x3();
  }
}

void LevelMediator::onSoundSettingUpdated() {
  if (view) view->soundConfig()->setIsOn(gameConfig->sound);
}

}  // namespace sudoku::mediator
