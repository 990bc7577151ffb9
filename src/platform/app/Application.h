#pragma once
// The main loop on the one event thread: window or headless surface, stage and renderer, the
// frame clock (advances only while the application is active and the engine runs) and the wall
// clock, life-cycle notifications, keys, touches, the mouse wheel (WheelEvent), and drawing
// only when something changed. While one of our own modal dialogs is open the scene gets no
// input at all.

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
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
  // Logical pixels: a display that scales by `windowScale` gets a window of that many times the
  // pixels, drawn at its full resolution.
  int windowWidth = 540;
  int windowHeight = 960;
  double windowScale = 1;
  // Where the window opens (logical pixels); centred without one.
  std::optional<Point> windowPosition = std::nullopt;
  bool maximized = false;
  bool fullScreen = false;
  bool headless = false;
  bool resizable = true;
  // The stage keeps a portrait shape in a window of any shape (StageArea.h). Off, the stage is
  // the whole output, whatever its shape (tests that lay out for a given stage size).
  bool portraitStage = true;
};

// What the window looks like now, in logical pixels: what a later run opens with again.
struct WindowPlacement {
  int width = 0, height = 0;
  int x = 0, y = 0;
  bool maximized = false;
  bool fullScreen = false;
};

// Life-cycle event types raised on the Application.
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
// Raised on the Application when the window's size or the stage's place in it changed (the
// stage raises its own "resize" when its size changed too).
inline constexpr const char* WINDOW_LAYOUT = "windowLayout";

// The smallest window, in logical pixels, at which every control stays usable.
inline constexpr int kMinimumWindowWidth = 360;
inline constexpr int kMinimumWindowHeight = 540;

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

  // The drawing's size in pixels (the window's at full resolution, or the headless surface's).
  int outputWidth() const { return _outputWidth; }
  int outputHeight() const { return _outputHeight; }
  // The stage's rectangle in the output; the rest of the output shows the desk.
  const Rect& stageArea() const { return _stageArea; }
  // Drawn behind the stage, in output pixels, where the stage does not cover the output.
  scene::Sprite& desk() { return *_desk; }
  void setDeskColor(std::uint32_t color);
  // Headless: a new surface of that many pixels, as a window resize would give (tests). A
  // window is resized by its system; this asks it to.
  void resizeOutput(int width, int height);
  // Full screen on the window's display, or back to the window it was.
  void setFullScreen(bool on);
  bool fullScreen() const;
  WindowPlacement windowPlacement() const;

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
  // One turn of run(): waits as long as nextWakeSeconds() says (or until input arrives), then
  // steps with the frame clock advanced by the wall time since the previous turn. A sleep the
  // loop chose (nothing seen moving, say until a delayed call is due) is advanced in full, so the
  // call comes on time; time beyond it, a stall, by no more than kLongestStep in all, so a stall
  // never jumps what is seen.
  void turn();
  // How turn() waits: null, for an SDL event (handled) or the time (headless, only the time: no
  // system sends it events, and SDL's own wait polls every millisecond). Tests on a manual wall clock
  // move it by the seconds instead.
  void setEventWait(std::function<void(double seconds)> wait) { _eventWait = std::move(wait); }
  // Seconds the loop may sleep now: a frame's pace while something seen moves or the scene
  // waits to be drawn, else until the juggler's next due call, the next wall timer or pollable,
  // at most kIdleWait; 0 with posted tasks waiting.
  double nextWakeSeconds();
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr double kLongestStep = 0.1;
  static constexpr double kIdleWait = 0.25;
  // One turn with the frame clock advanced by `frameSeconds` (used by run and by tests); the
  // loop's next turn is paced from it.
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
  // Called once, right after the first frame is presented (drawn, headless): for a maintainer's
  // measure of the start-up.
  void setFirstFrameListener(std::function<void()> listener) { _firstFrameListener = std::move(listener); }
  void renderNow();

 private:
  void render();
  // The engine runs, or the native layer holds the screen of an application in the foreground.
  bool drawsScene() const;
  // Measures the output and places the stage in it; raises the layout events when it changed.
  void layoutStage();
  void measureOutput();
  bool openWindow(std::string& error);
  SDL_Renderer* makeHeadlessRenderer(int width, int height);
  int scaled(int logical) const;
  void rememberNormalPlacement();
  void drawDesk();
  Point windowToStage(double x, double y) const;
  // SDL scales the window itself (Wayland): its sizes are already logical.
  bool systemScalesWindow() const;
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
  int _outputWidth = 0, _outputHeight = 0;
  Rect _stageArea;
  scene::SpritePtr _desk = std::make_shared<scene::Sprite>();
  std::uint32_t _deskColor = 0x000000;
  bool _exposed = false;
  bool _fullScreenHeadless = false;
  // Window pixels per logical pixel where SDL leaves the scaling to us (X11).
  double _pixelsPerPoint = 1;
  WindowPlacement _normalPlacement;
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
  std::function<void()> _firstFrameListener;
  double _nextPollWake = 1;
  double _lastTurnTime = 0;
  // The longest frame step the next turn may take: the sleep chosen plus a frame, at least
  // kLongestStep.
  double _longestNextStep = kLongestStep;
  std::function<void(double)> _eventWait;
};

}  // namespace platform::app
