#include "platform/app/Application.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/app/KeyboardEvent.h"
#include "platform/app/WheelEvent.h"
#include "platform/core/Log.h"
#include "platform/core/TaskQueue.h"
#include "platform/scene/Texture.h"

namespace platform::app {
namespace {

constexpr const char* kLog = "Application";
constexpr int kMouseTouchId = 0;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestStep = 0.1;  // a stall never jumps animations by more than this

int fingerTouchId(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0x3FFFFFFF); }

// The key an SDL key code stands for; the keypad's digits are the digits.
Key keyOfSdl(SDL_Keycode key) {
  if (key >= SDLK_0 && key <= SDLK_9) return digitKey(key - SDLK_0);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return digitKey(key - SDLK_KP_1 + 1);
  if (key >= SDLK_a && key <= SDLK_z) return letterKey(static_cast<char>('a' + (key - SDLK_a)));
  switch (key) {
    case SDLK_KP_0: return Key::Digit0;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_MENU:
    case SDLK_F1: return Key::Menu;
    default: return Key::Unknown;
  }
}

}  // namespace

Application::Application(AppConfig config, Clock* wallClock)
    : _config(std::move(config)),
      _ownedClock(wallClock ? nullptr : std::make_unique<SteadyClock>()),
      _wallClock(wallClock ? wallClock : _ownedClock.get()),
      _timers(*_wallClock) {}

Application::~Application() {
  _support.reset();
  _stage.reset();
  if (_renderer) {
    scene::Texture::forgetRenderer(_renderer);
    SDL_DestroyRenderer(_renderer);
  }
  if (_surface) SDL_FreeSurface(_surface);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Application::init(std::string& error) {
  if (_config.headless && !SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  int w = _config.windowWidth, h = _config.windowHeight;
  if (_config.headless) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
  } else {
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!_window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  }
  if (!_renderer) {
    error = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  _stage = std::make_shared<scene::Stage>(w, h, 0x000000);
  _support = std::make_unique<scene::RenderSupport>(_renderer);
  scene::markDirty();
  return true;
}

void Application::setActive(bool active) {
  if (_active == active) return;
  _active = active;
  log::info(kLog, active ? "activated" : "deactivated");
  if (!active && _stage) _stage->cancelTouches();
  scene::Event event(active ? ACTIVATE : DEACTIVATE);
  dispatchEvent(event);
}

void Application::setKeepAwake(bool awake) {
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void Application::addPollable(std::function<double()> poll) { _pollables.push_back(std::move(poll)); }

void Application::requestQuit() {
  if (_quit) return;
  setActive(false);
  _quit = true;
}

Point Application::windowToStage(double x, double y) const {
  if (!_window || !_stage) return {x, y};
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  return {x * _stage->stageWidth() / std::max(1, ww), y * _stage->stageHeight() / std::max(1, wh)};
}

void Application::resizeStageToOutput() {
  if (!_renderer || !_stage || _config.headless) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  if (w > 0 && h > 0) _stage->setSize(w, h);
}

bool Application::sceneTakesInput() {
  if (!_stage) return false;
  if (!modalDialogOpen()) return true;
  // A finger already down when the dialog opened must not stay pressed behind it.
  _stage->cancelTouches();
  return false;
}

void Application::touchBegan(int id, double x, double y) {
  if (sceneTakesInput()) _stage->touchBegan(id, x, y);
}

void Application::touchMoved(int id, double x, double y) {
  if (sceneTakesInput()) _stage->touchMoved(id, x, y);
}

void Application::touchEnded(int id, double x, double y) {
  if (sceneTakesInput()) _stage->touchEnded(id, x, y);
}

bool Application::pressKey(Key key, KeyModifiers modifiers) {
  // The dialog is answered first: a back key must neither reach the screens nor close the game.
  if (modalDialogOpen()) return true;
  // A copy, newest first: an interceptor may add or remove interceptors.
  const auto interceptors = _keyInterceptors;
  for (auto it = interceptors.rbegin(); it != interceptors.rend(); ++it) {
    if (it->second && it->second(key, modifiers)) return true;
  }
  KeyboardEvent event(key, modifiers);
  dispatchEvent(event);
  if (!event.isDefaultPrevented() && key == Key::Back) {
    // The system's own action for the back key: leave the application.
    log::info(kLog, "back key not handled: closing");
    requestQuit();
  }
  return event.isDefaultPrevented();
}

int Application::addKeyInterceptor(KeyInterceptor interceptor) {
  const int id = _nextKeyInterceptorId++;
  _keyInterceptors.emplace_back(id, std::move(interceptor));
  return id;
}

void Application::removeKeyInterceptor(int id) {
  std::erase_if(_keyInterceptors, [id](const auto& entry) { return entry.first == id; });
}

void Application::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: requestQuit(); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          _minimized = true;
          setActive(false);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          _minimized = false;
          setActive(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!modalDialogOpen()) setActive(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!_minimized) setActive(true);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: resizeStageToOutput(); break;
        case SDL_WINDOWEVENT_EXPOSED: scene::markDirty(); break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: scene::markDirty(); break;
    case SDL_KEYDOWN: {
      KeyModifiers modifiers;
      modifiers.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      modifiers.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      pressKey(keyOfSdl(e.key.keysym.sym), modifiers);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        const Point p = windowToStage(e.motion.x, e.motion.y);
        touchMoved(kMouseTouchId, p.x, p.y);
        break;
      }
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Point p = windowToStage(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        touchBegan(kMouseTouchId, p.x, p.y);
      } else {
        touchEnded(kMouseTouchId, p.x, p.y);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || !sceneTakesInput()) break;
      double notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      const Point p = windowToStage(e.wheel.mouseX, e.wheel.mouseY);
      WheelEvent wheel(p.x, p.y, notches, (SDL_GetModState() & KMOD_CTRL) != 0);
      dispatchEvent(wheel);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!_stage) break;
      const double x = e.tfinger.x * _stage->stageWidth(), y = e.tfinger.y * _stage->stageHeight();
      const int id = fingerTouchId(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) touchBegan(id, x, y);
      if (e.type == SDL_FINGERMOTION) touchMoved(id, x, y);
      if (e.type == SDL_FINGERUP) touchEnded(id, x, y);
      break;
    }
    default: break;
  }
}

void Application::step(double frameSeconds, bool draw) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
  mainQueue().runPending();
  _nextPollWake = 1;
  for (auto& poll : _pollables) _nextPollWake = std::min(_nextPollWake, poll());
  _timers.runDue();
  if (_active && _engineRunning && frameSeconds > 0) {
    _frameClock.advance(frameSeconds);
    _juggler.advanceTime(frameSeconds);
  }
  mainQueue().runPending();
  if (draw && drawsScene() && scene::isDirty()) render();
}

bool Application::drawsScene() const {
  return _engineRunning || (_active && _stage && _stage->nativeLayer().holdsScreen());
}

void Application::render() {
  if (!_renderer || !_stage) return;
  scene::takeDirty();
  _stage->renderFrame(*_support);
  if (!_config.headless) SDL_RenderPresent(_renderer);
  ++_framesDrawn;
}

void Application::renderNow() {
  scene::markDirty();
  render();
}

double Application::nextWakeSeconds() {
  // Frames are paced at 60 a second while something moves; an idle game sleeps until input
  // arrives or a timer or a pollable is due, and draws nothing.
  // Paced from the last turn of the loop, not the last frame drawn: a turn that moved nothing
  // on screen must still wait its frame, or a pending tween or delayed call spins the loop.
  const double sinceTurn = _wallClock->now() - _lastTurnTime;
  const double untilFrame = std::max(0.0, kFrameSeconds - sinceTurn);
  double wait = 0.25;
  if (_active && _engineRunning && _juggler.size() > 0) wait = untilFrame;
  if (scene::isDirty() && drawsScene()) wait = untilFrame;
  if (!mainQueue().empty()) wait = 0;
  return std::max(0.0, std::min({wait, _timers.secondsUntilNext(), _nextPollWake}));
}

void Application::run() {
  double last = _wallClock->now();
  while (!_quit) {
    const double waitSeconds = nextWakeSeconds();
    if (waitSeconds > 0) {
      SDL_Event e;
      // Rounded up: a wait below a millisecond would otherwise become a poll that returns at once.
      const int waitMs = std::max(1, static_cast<int>(std::ceil(waitSeconds * 1000)));
      if (SDL_WaitEventTimeout(&e, waitMs)) handleEvent(e);
    }
    const double now = _wallClock->now();
    const double elapsed = std::clamp(now - last, 0.0, kLongestStep);
    last = now;
    _lastTurnTime = now;
    step(elapsed);
  }
}

Image Application::captureFrame() {
  Image image;
  if (!_renderer || !_stage) return image;
  if (scene::isDirty()) render();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  image = Image(w, h);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) != 0) {
    log::error(kLog, std::string("cannot read the frame: ") + SDL_GetError());
    return Image();
  }
  if (_frameOverlay) _frameOverlay(image);
  return image;
}

}  // namespace platform::app
