/*
 * Turns touches and keys on the pause screen into game, navigation and sound events, and brings
 * game events back to that screen. The injected models are filled in wire, and the view pointer
 * stays null until onViewAdded, so handlers that an event can reach earlier test it first.
 * Resuming and going home are fixed sequences of events, sent from objects kept as members and
 * used again for each dispatch. The desktop keys take the same path as the buttons once the screen
 * is found to be the current one.
 */
#include "sudoku/mediator/PauseGameMediator.h"

#include "platform/core/Log.h"

namespace sudoku::mediator {

namespace scene = platform::scene;
using events::ScreenNavigationEvent;

namespace {
constexpr const char* kLog = "PauseGameMediator";
}

PauseGameMediator::PauseGameMediator(platform::app::Application& application) : _application(application) {}

// The key listener captures this and sits on the application, which outlives the mediator, so it
// must be removed here or a later key would call into a destroyed object. An id of 0 means that no
// screen was ever attached and nothing was registered.
PauseGameMediator::~PauseGameMediator() {
  if (_keyListener) _application.removeEventListener(platform::app::KeyboardEvent::KEY_DOWN, _keyListener);
  eventMap.removeAll();
}

void PauseGameMediator::wire(platform::context::Wiring& wiring) {
  BaseMediator::wire(wiring);
  gameCenter = wiring.inject<sudoku::controller::GoogleGamesController>();
  gameConfig = wiring.inject<sudoku::model::GameConfig>();
  gameStatus = wiring.inject<sudoku::model::GameStatus>();
  navigation = wiring.inject<sudoku::controller::ScreenNavigationController>();
  wiring.onViewAdded<view::PauseGameView>([this](view::PauseGameView& screen) { onViewAdded(screen); });
  wiring.on<events::GameEvent>(events::GameEvent::PAUSE_GAME, [this] { onPauseGame(); });
  wiring.on<events::SoundEvent>(events::SoundEvent::UPDATE_AUDIOCONFIG, [this] { onAudioConfigChanged(); });
}

void PauseGameMediator::onViewAdded(view::PauseGameView& screen) {
  view = &screen;
  // The close event names the screen to remove, so it can only be completed once the view is
  // known; resume and goHome both rely on this.
  _closeEvent.view = &screen;
  _closeEvent.withAnimation = true;
  screen.soundConfig()->setIsOn(gameConfig->sound);

  const std::string triggered = scene::events::TRIGGERED;
  eventMap.add(*screen.pauseButton(), triggered, "resume", [this](scene::Event&) { resume(); });
  eventMap.add(*screen.continueBtn(), triggered, "resume", [this](scene::Event&) { resume(); });
  eventMap.add(*screen.homeButton(), triggered, "goHome", [this](scene::Event&) { goHome(); });
  eventMap.add(*screen.menuBtn(), triggered, "goHome", [this](scene::Event&) { goHome(); });
  eventMap.add(*screen.configButton(), triggered, "openSettings", [this](scene::Event&) { openSettings(); });
  // The switch has flipped itself by the time this runs: it listened to its own taps first.
  eventMap.add(*screen.soundConfig(), triggered, "onSoundSwitched", [this](scene::Event&) { onSoundSwitched(); });
  screen.resizeMe();
  screen.showAdBlackBkg();
  // The back key while paused leaves the game, as the home button does; it never resumes.
  eventMap.add(screen, ScreenNavigationEvent::GO_BACK_SCREEN, "goHome", [this](scene::Event&) { goHome(); });
  // The application is shared, so a second attached screen must not register the keys again: one
  // key press would then run onKeyDown twice.
  if (!_keyListener) {
    _keyListener = _application.addEventListener(platform::app::KeyboardEvent::KEY_DOWN, [this](scene::Event& e) {
      onKeyDown(static_cast<platform::app::KeyboardEvent&>(e));
    });
  }
}

void PauseGameMediator::onKeyDown(platform::app::KeyboardEvent& event) {
  // The key that paused the game was taken by the game screen; it does not resume at once.
  if (event.isDefaultPrevented() || event.ctrl() || !isCurrentScreen()) return;
  if (event.key() != platform::app::Key::P && event.key() != platform::app::Key::Space) return;
  resume();
  // Marks the key as taken, so that a listener running later that tests isDefaultPrevented, as
  // this one does, leaves it alone.
  event.preventDefault();
}

bool PauseGameMediator::isCurrentScreen() const {
  // Untouchable while its page turns, and not current under the settings opened over it.
  if (!view || !view->visible() || !view->touchable()) return false;
  // Without a navigation controller this test is skipped and the view's own state and the stage
  // decide.
  if (navigation && navigation->currentView().get() != view) return false;
  const scene::Stage* stage = view->stage();
  return stage && stage->touchable();
}

void PauseGameMediator::onPauseGame() {
  if (!view) {
    platform::log::warn(kLog, "pause before the pause screen exists: no time to show");
    return;
  }
  view->updateTime(gameStatus->currentTime);
  dispatcher->dispatchEvent(_victoryEvent);
}

void PauseGameMediator::onAudioConfigChanged() {
  if (view) view->soundConfig()->setIsOn(gameConfig->sound);
}

// The close event goes out before the resume event, so the removal of the pause screen is
// requested before the game is told to run on.
void PauseGameMediator::resume() {
  dispatcher->dispatchEvent(_closeEvent);
  dispatcher->dispatchEvent(_resumeGameEvent);
}

// The order matters: the save is requested first and the leave last, so the save event is sent
// before the game is told that it is being left.
void PauseGameMediator::goHome() {
  dispatcher->dispatchEvent(_saveGameEvent);
  dispatcher->dispatchEvent(_lobbyEvent);
  dispatcher->dispatchEvent(_closeEvent);
  dispatcher->dispatchEvent(_leaveGameEvent);
}

void PauseGameMediator::openSettings() { dispatcher->dispatchEvent(_settingsEvent); }

// The setting is written before the event is sent, so listeners, onAudioConfigChanged among them,
// read the new value. The view needs no test because only its own switch leads here.
void PauseGameMediator::onSoundSwitched() {
  gameConfig->sound = view->soundConfig()->isOn();
  dispatcher->dispatchEvent(_audioConfigEvent);
}

}  // namespace sudoku::mediator
