#pragma once
// The main loop on the one event thread: window or headless surface, stage and renderer, the
// frame clock (advances only while the application is active and the engine runs) and the wall
// clock, life-cycle notifications, keys, touches, the mouse wheel (WheelEvent), and drawing
// only when something changed. While one of our own modal dialogs is open the scene gets no
// input at all.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Juggler.h"
#include "platform/app/Key.h"
#include "platform/app/WallTimers.h"
#include "platform/core/Clock.h"
#include "platform/core/Image.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/RenderSupport.h"
#include "platform/scene/Stage.h"

namespace platform::app {

struct AppConfig {
  std::string title = "Sudoku";
  int windowWidth = 540;
  int windowHeight = 960;
  bool headless = false;
  bool resizable = true;
};

// Life-cycle event types raised on the Application.
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";

class Application : public scene::EventDispatcher {
 public:
  // `wallClock` null: the real steady clock. Tests pass a ManualClock.
  explicit Application(AppConfig config, Clock* wallClock = nullptr);
  ~Application() override;

  bool init(std::string& error);
  bool headless() const { return _config.headless; }

  scene::Stage& stage() { return *_stage; }
  // The container of the system's native views (ads), drawn above the stage's tree and hit
  // before it; drawn and touchable while the engine is stopped as long as it holds the screen
  // (NativeLayer::setHoldsScreen) and the application is in the foreground. After init().
  scene::NativeLayer& nativeLayer() { return _stage->nativeLayer(); }
  const scene::StagePtr& stagePtr() const { return _stage; }
  anim::Juggler& juggler() { return _juggler; }
  const Clock& frameClock() const { return _frameClock; }
  Clock& wallClock() { return *_wallClock; }
  WallTimers& timers() { return _timers; }
  SDL_Window* window() const { return _window; }

  // Active means in the foreground. Changes raise "activate" / "deactivate".
  bool isActive() const { return _active; }
  void setActive(bool active);
  // The engine: stopped, the frame clock stands still and nothing is drawn.
  void startEngine() {
    _engineRunning = true;
    scene::markDirty();
  }
  void stopEngine() { _engineRunning = false; }
  bool engineRunning() const { return _engineRunning; }
  // Awake, the display neither dims nor locks while the player looks at the game.
  void setKeepAwake(bool awake);

  // Called every turn of the loop (network, audio, GTK). Returns the seconds within which it
  // wants to be called again (a large number when it waits for nothing).
  void addPollable(std::function<double()> poll);
  // True while one of our own modal dialogs is open. Focus going to it is not a deactivation,
  // and until it closes touches, the wheel and keys are dropped (not queued) and touches in
  // progress end as cancelled. Window, life-cycle and quit events still work.
  void setModalDialogOpen(std::function<bool()> test) { _modalDialogOpen = std::move(test); }
  bool modalDialogOpen() const { return _modalDialogOpen && _modalDialogOpen(); }

  // Runs until quit. Each turn: input, posted tasks, pollables, wall timers, frame clock, draw.
  void run();
  // One turn with the frame clock advanced by `frameSeconds` (used by run and by tests).
  // `draw` false leaves drawing to a later turn (tests moving the clocks by many frames).
  void step(double frameSeconds, bool draw = true);
  // Raises "deactivate" first when active, so the game saves as on going to the background.
  void requestQuit();
  bool quitRequested() const { return _quit; }

  // Feeds one SDL event as if the system had sent it (tests and the demo use it).
  void handleEvent(const SDL_Event& event);
  // Presses a key; returns true if a listener handled it or an open modal dialog took it (then
  // nobody, not even the system, acts on it). An unhandled Key::Back leaves the application.
  bool pressKey(Key key, KeyModifiers modifiers = {});
  // Keys reach an interceptor before any listener; one that returns true takes the key, and
  // neither the game nor the system sees it (a full-screen native view closing on the back key).
  // The most recently added interceptor asks first.
  using KeyInterceptor = std::function<bool(Key key, KeyModifiers modifiers)>;
  int addKeyInterceptor(KeyInterceptor interceptor);
  void removeKeyInterceptor(int id);
  // A touch change at stage coordinates, as the window delivers it (the test host uses them too).
  void touchBegan(int id, double x, double y);
  void touchMoved(int id, double x, double y);
  void touchEnded(int id, double x, double y);

  // The last drawn frame.
  Image captureFrame();
  // Draws over every captured frame what the window shows beside the stage's own drawing (the
  // native web views); null: nothing.
  void setFrameOverlay(std::function<void(Image&)> overlay) { _frameOverlay = std::move(overlay); }
  int framesDrawn() const { return _framesDrawn; }
  void renderNow();

 private:
  void render();
  // The engine runs, or the native layer holds the screen of an application in the foreground.
  bool drawsScene() const;
  void resizeStageToOutput();
  double nextWakeSeconds();
  Point windowToStage(double x, double y) const;
  // False (and touches in progress cancelled) while a modal dialog holds the input.
  bool sceneTakesInput();

  AppConfig _config;
  std::unique_ptr<Clock> _ownedClock;
  Clock* _wallClock;
  ManualClock _frameClock;
  WallTimers _timers;
  anim::Juggler _juggler;
  scene::StagePtr _stage;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // headless target
  std::unique_ptr<scene::RenderSupport> _support;
  std::vector<std::function<double()>> _pollables;
  std::function<bool()> _modalDialogOpen;
  std::function<void(Image&)> _frameOverlay;
  std::vector<std::pair<int, KeyInterceptor>> _keyInterceptors;
  int _nextKeyInterceptorId = 1;
  bool _active = true;
  bool _engineRunning = true;
  bool _quit = false;
  bool _minimized = false;
  int _framesDrawn = 0;
  double _nextPollWake = 1;
  double _lastTurnTime = 0;
};

}  // namespace platform::app
