#include "platform/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/app/KeyboardEvent.h"
#include "platform/app/StageArea.h"
#include "platform/app/WheelEvent.h"
#include "platform/core/Log.h"
#include "platform/core/Look.h"
#include "platform/core/TaskQueue.h"
#include "platform/scene/Texture.h"

namespace platform::app {
namespace {

constexpr const char* kLog = "Application";
constexpr int kMouseTouchId = 0;
// Past the juggler's due time, so a sleep until then never ends a hair before it.
constexpr double kWakeSlack = 1e-6;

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
  mainQueue().setWakeUp(nullptr);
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
  _config.windowScale = std::clamp(_config.windowScale, 1.0, 4.0);
  if (_config.headless) {
    _fullScreenHeadless = _config.fullScreen;
    _renderer = makeHeadlessRenderer(scaled(_config.windowWidth), scaled(_config.windowHeight));
  } else if (!openWindow(error)) {
    return false;
  }
  if (!_renderer) {
    error = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  // Work finished on another thread wakes the loop from its wait for events.
  static const Uint32 wakeEvent = SDL_RegisterEvents(1);
  mainQueue().setWakeUp([] {
    if (wakeEvent == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
  });
  _support = std::make_unique<scene::RenderSupport>(_renderer);
  measureOutput();
  _stage =
      std::make_shared<scene::Stage>(static_cast<int>(_stageArea.width), static_cast<int>(_stageArea.height), 0x000000);
  scene::markDirty();
  return true;
}

int Application::scaled(int logical) const {
  return std::max(1, static_cast<int>(std::lround(logical * _config.windowScale)));
}

SDL_Renderer* Application::makeHeadlessRenderer(int width, int height) {
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  return _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
}

bool Application::systemScalesWindow() const {
  // Wayland hands SDL logical sizes and a larger drawable; X11 sizes are the display's pixels.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") != 0;
}

bool Application::openWindow(std::string& error) {
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (_config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (_config.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  if (_config.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _pixelsPerPoint = systemScalesWindow() ? 1 : _config.windowScale;
  auto toWindow = [this](double logical) { return static_cast<int>(std::lround(logical * _pixelsPerPoint)); };
  const int w = toWindow(std::max(_config.windowWidth, kMinimumWindowWidth));
  const int h = toWindow(std::max(_config.windowHeight, kMinimumWindowHeight));
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (_config.windowPosition) {
    const SDL_Rect wanted{toWindow(_config.windowPosition->x), toWindow(_config.windowPosition->y), w, h};
    // A display that has gone since (a monitor unplugged) must not leave the window out of sight.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds, overlap;
      if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&wanted, &bounds, &overlap) && overlap.w >= 100 &&
          overlap.h >= 100) {
        x = wanted.x;
        y = wanted.y;
        break;
      }
    }
  }
  _window = SDL_CreateWindow(_config.title.c_str(), x, y, w, h, flags);
  if (!_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(_window, toWindow(kMinimumWindowWidth), toWindow(kMinimumWindowHeight));
  _normalPlacement = {w, h, x == SDL_WINDOWPOS_CENTERED ? 0 : x, y == SDL_WINDOWPOS_CENTERED ? 0 : y};
  if (!_config.maximized && !_config.fullScreen)
    SDL_GetWindowPosition(_window, &_normalPlacement.x, &_normalPlacement.y);
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  return true;
}

void Application::measureOutput() {
  int w = 0, h = 0;
  if (_surface) {
    w = _surface->w;
    h = _surface->h;
  } else if (_renderer) {
    SDL_GetRendererOutputSize(_renderer, &w, &h);
  }
  if (w <= 0 || h <= 0) return;
  _outputWidth = w;
  _outputHeight = h;
  _stageArea = _config.portraitStage ? stageAreaIn(w, h) : Rect{0, 0, double(w), double(h)};
}

void Application::layoutStage() {
  const int oldWidth = _outputWidth, oldHeight = _outputHeight;
  const Rect oldArea = _stageArea;
  measureOutput();
  if (oldWidth == _outputWidth && oldHeight == _outputHeight && oldArea == _stageArea) return;
  log::info(kLog, "window " + std::to_string(_outputWidth) + "x" + std::to_string(_outputHeight) + ", stage " +
                      std::to_string(static_cast<int>(_stageArea.width)) + "x" +
                      std::to_string(static_cast<int>(_stageArea.height)));
  scene::markDirty();
  if (!_stage) return;
  // The screens first, so what follows the window (desk, native views) sees their new layout.
  _stage->setSize(static_cast<int>(_stageArea.width), static_cast<int>(_stageArea.height));
  scene::Event event(WINDOW_LAYOUT);
  dispatchEvent(event);
}

void Application::resizeOutput(int width, int height) {
  if (!_surface) {
    if (_window) {
      SDL_SetWindowSize(_window, static_cast<int>(std::lround(width * _pixelsPerPoint)),
                        static_cast<int>(std::lround(height * _pixelsPerPoint)));
    }
    return;
  }
  SDL_Renderer* old = _renderer;
  SDL_Surface* oldSurface = _surface;
  _surface = nullptr;
  SDL_Renderer* fresh = makeHeadlessRenderer(scaled(width), scaled(height));
  if (!fresh) {
    log::error(kLog, std::string("cannot make a surface of the new size: ") + SDL_GetError());
    if (_surface) SDL_FreeSurface(_surface);
    _surface = oldSurface;
    return;
  }
  scene::Texture::forgetRenderer(old);
  SDL_DestroyRenderer(old);
  SDL_FreeSurface(oldSurface);
  _renderer = fresh;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  _support = std::make_unique<scene::RenderSupport>(_renderer);
  layoutStage();
}

void Application::setFullScreen(bool on) {
  if (!_window) {
    _fullScreenHeadless = on;
    return;
  }
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::error(kLog, std::string("cannot change full screen: ") + SDL_GetError());
    return;
  }
  log::info(kLog, on ? "full screen" : "window");
}

bool Application::fullScreen() const {
  if (!_window) return _fullScreenHeadless;
  return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowPlacement Application::windowPlacement() const {
  WindowPlacement placement;
  auto toLogical = [this](int pixels) { return static_cast<int>(std::lround(pixels / _pixelsPerPoint)); };
  if (!_window) {
    placement.width = static_cast<int>(std::lround(_outputWidth / _config.windowScale));
    placement.height = static_cast<int>(std::lround(_outputHeight / _config.windowScale));
    placement.fullScreen = _fullScreenHeadless;
    return placement;
  }
  // A maximised or full-screen window is remembered with the size it goes back to.
  placement.width = toLogical(_normalPlacement.width);
  placement.height = toLogical(_normalPlacement.height);
  placement.x = toLogical(_normalPlacement.x);
  placement.y = toLogical(_normalPlacement.y);
  placement.fullScreen = fullScreen();
  placement.maximized = (SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED) != 0;
  return placement;
}

void Application::rememberNormalPlacement() {
  if (!_window) return;
  const Uint32 flags = SDL_GetWindowFlags(_window);
  if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
  SDL_GetWindowSize(_window, &_normalPlacement.width, &_normalPlacement.height);
  SDL_GetWindowPosition(_window, &_normalPlacement.x, &_normalPlacement.y);
}

void Application::setDeskColor(std::uint32_t color) {
  _deskColor = color;
  scene::markDirty();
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
  double sx = _config.windowScale, sy = _config.windowScale;
  if (_window) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    sx = double(_outputWidth) / std::max(1, ww);
    sy = double(_outputHeight) / std::max(1, wh);
  }
  return {x * sx - _stageArea.x, y * sy - _stageArea.y};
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
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          rememberNormalPlacement();
          layoutStage();
          break;
        case SDL_WINDOWEVENT_MOVED: rememberNormalPlacement(); break;
        case SDL_WINDOWEVENT_EXPOSED:
          // Uncovered: drawn again even in the background, from the scene as it stands.
          _exposed = true;
          scene::markDirty();
          break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      scene::Texture::renderTargetsReset(_renderer);
      scene::markDirty();
      break;
    case SDL_RENDER_DEVICE_RESET:
      // Every upload is gone: each picture uploads again on the next draw.
      scene::Texture::renderDeviceReset(_renderer);
      scene::markDirty();
      break;
    case SDL_KEYDOWN: {
      // The window's own key, as a desktop player expects of every window.
      if (e.key.keysym.sym == SDLK_F11) {
        if (!e.key.repeat) setFullScreen(!fullScreen());
        break;
      }
      KeyModifiers modifiers;
      modifiers.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      modifiers.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      modifiers.repeat = e.key.repeat != 0;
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
      // Fingers come in fractions of the window.
      const double x = e.tfinger.x * _outputWidth - _stageArea.x, y = e.tfinger.y * _outputHeight - _stageArea.y;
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
  // A turn of its own, as far as the loop's pacing goes (tests and the demo step by hand).
  _lastTurnTime = _wallClock->now();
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
  if (draw && scene::isDirty() && (drawsScene() || _exposed)) render();
}

bool Application::drawsScene() const {
  return _engineRunning || (_active && _stage && _stage->nativeLayer().holdsScreen());
}

void Application::render() {
  if (!_renderer || !_stage) return;
  scene::takeDirty();
  _exposed = false;
  SDL_RenderSetViewport(_renderer, nullptr);
  drawDesk();
  const SDL_Rect area{static_cast<int>(_stageArea.x), static_cast<int>(_stageArea.y),
                      static_cast<int>(_stageArea.width), static_cast<int>(_stageArea.height)};
  // The stage draws in its own coordinates; the viewport places and clips it.
  SDL_RenderSetViewport(_renderer, &area);
  _stage->renderFrame(*_support);
  SDL_RenderSetViewport(_renderer, nullptr);
  if (!_config.headless) SDL_RenderPresent(_renderer);
  ++_framesDrawn;
  if (_framesDrawn == 1 && _firstFrameListener) std::exchange(_firstFrameListener, nullptr)();
}

void Application::drawDesk() {
  const DeskBands bands = deskBandsAround(_stageArea, _outputWidth, _outputHeight);
  if (bands.first.isEmpty() && bands.second.isEmpty()) return;
  SDL_RenderSetClipRect(_renderer, nullptr);
  const std::uint32_t desk = LookState::colour(_deskColor);
  SDL_SetRenderDrawColor(_renderer, (desk >> 16) & 0xFF, (desk >> 8) & 0xFF, desk & 0xFF, 255);
  SDL_RenderClear(_renderer);
  for (const Rect& band : {bands.first, bands.second}) {
    if (band.isEmpty()) continue;
    if (_support->pushClip(band)) _desk->render(*_support, _desk->transformationMatrix(), 1.0);
    _support->popClip();
  }
}

void Application::renderNow() {
  scene::markDirty();
  render();
}

double Application::nextWakeSeconds() {
  // Frames are paced at 60 a second while something seen moves; an idle game sleeps until input
  // arrives or a timer, a pollable or a delayed call is due, and draws nothing. Animations of
  // what nobody sees (a screen kept hidden, a stopped clip) keep no frames coming.
  // Paced from the last turn of the loop, not the last frame drawn: a turn that moved nothing
  // on screen must still wait its frame, or a pending tween or delayed call spins the loop.
  const double sinceTurn = _wallClock->now() - _lastTurnTime;
  const double untilFrame = std::max(0.0, kFrameSeconds - sinceTurn);
  double wait = kIdleWait;
  if (_active && _engineRunning) {
    const double need = _juggler.nextTurnSeconds();
    if (need <= 0) {
      wait = untilFrame;
    } else if (need < anim::kNoTurnNeeded) {
      wait = std::min(wait, std::max(untilFrame, need - sinceTurn + kWakeSlack));
    }
  }
  if (scene::isDirty() && drawsScene()) wait = std::min(wait, untilFrame);
  if (!mainQueue().empty()) wait = 0;
  wait = std::max(0.0, std::min({wait, _timers.secondsUntilNext(), _nextPollWake}));
  // Nothing seen moves while the loop sleeps on purpose, so the turn that ends the sleep
  // advances all of it (a call due then comes on time); only time beyond it is a stall.
  _longestNextStep = std::max(kLongestStep, sinceTurn + wait + kFrameSeconds);
  return wait;
}

void Application::turn() {
  const double waitSeconds = nextWakeSeconds();
  if (waitSeconds > 0) {
    if (_eventWait) {
      _eventWait(waitSeconds);
    } else if (!_window) {
      // Headless no system sends events to wait for, and SDL's wait would poll every millisecond;
      // work finished on another thread (a decoded picture) still ends the wait.
      mainQueue().waitForDelivery(waitSeconds);
    } else {
      SDL_Event e;
      // Rounded up: a wait below a millisecond would otherwise become a poll that returns at once.
      const int waitMs = std::max(1, static_cast<int>(std::ceil(waitSeconds * 1000)));
      if (SDL_WaitEventTimeout(&e, waitMs)) handleEvent(e);
    }
  }
  const double elapsed = std::clamp(_wallClock->now() - _lastTurnTime, 0.0, _longestNextStep);
  step(elapsed);
}

void Application::run() {
  _lastTurnTime = _wallClock->now();
  while (!_quit) turn();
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
