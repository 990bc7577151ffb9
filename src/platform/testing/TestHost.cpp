/*
 * Drives the application without a window or real time, for tests. Input methods convert design
 * coordinates where needed, hand the input to the application and then run a turn of its loop, so
 * its effects are in place when they return. Both advance() and pump() wait for background work
 * before stepping; only advance() moves the wall clock.
 */
#include "platform/testing/TestHost.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/TaskQueue.h"

namespace platform::testing {
namespace {
constexpr double kFrame = 1.0 / 60.0;
// A picture being decoded on another thread arrives before the test's next turn, as if decoding
// took no time: the tests see the same turns on every machine.
constexpr double kLongestWork = 30;
void waitForWork() {
  // After the time limit the error is logged and the turn goes on, so a stuck worker cannot hang
  // the test run.
  if (!mainQueue().waitForWork(kLongestWork)) log::error("TestHost", "work on another thread never finished");
}
}  // namespace

TestHost::TestHost(int stageWidth, int stageHeight) {
  app::AppConfig config;
  config.windowWidth = stageWidth;
  config.windowHeight = stageHeight;
  config.portraitStage = false;
  start(config);
}

TestHost::TestHost(Window window) {
  app::AppConfig config;
  config.windowWidth = window.width;
  config.windowHeight = window.height;
  config.windowScale = window.scale;
  start(config);
}

void TestHost::start(const app::AppConfig& base) {
  // SDL reads these when it starts, so they are set before init(). The video driver is forced (1),
  // while an audio driver already set in the environment is kept (0).
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  app::AppConfig config = base;
  config.headless = true;
  _app = std::make_unique<app::Application>(config, &_wallClock);
  std::string error;
  if (!_app->init(error)) throw std::runtime_error("headless host: " + error);
  _app->setModalDialogOpen([this] { return _alerts.isShowing(); });
}

// Members are destroyed in reverse order, so _app goes first, while the clock and the alerts it
// was given still exist. Keep _app declared after them.
TestHost::~TestHost() = default;

double TestHost::designScale() const { return _app->stage().stageWidth() / DESIGN_WIDTH; }

// The width alone sets the scale for both axes: on a stage 540 wide it is 0.84375, and (320, 480)
// becomes (270, 405).
Point TestHost::toStage(double x, double y) const { return {x * designScale(), y * designScale()}; }

void TestHost::touchDown(double x, double y, int id) {
  const Point p = toStage(x, y);
  _app->touchBegan(id, p.x, p.y);
  pump();
}

void TestHost::touchMove(double x, double y, int id) {
  const Point p = toStage(x, y);
  _app->touchMoved(id, p.x, p.y);
  pump();
}

void TestHost::touchUp(double x, double y, int id) {
  const Point p = toStage(x, y);
  _app->touchEnded(id, p.x, p.y);
  pump();
}

// Takes window pixels, so toStage() is not used. SDL mouse events carry whole numbers, hence the
// rounding.
void TestHost::clickWindow(double x, double y) {
  SDL_Event event{};
  event.button.which = 0;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<Sint32>(std::lround(x));
  event.button.y = static_cast<Sint32>(std::lround(y));
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.state = SDL_PRESSED;
  _app->handleEvent(event);
  pump();
  event.type = SDL_MOUSEBUTTONUP;
  event.button.state = SDL_RELEASED;
  _app->handleEvent(event);
  pump();
}

void TestHost::resizeWindow(int width, int height) {
  _app->resizeOutput(width, height);
  pump();
}

void TestHost::tap(double x, double y) {
  touchDown(x, y);
  touchUp(x, y);
}

void TestHost::drag(double fromX, double fromY, double toX, double toY, int steps) {
  touchDown(fromX, fromY);
  for (int i = 1; i <= steps; ++i) {
    // Counting from 1 to `steps` puts the last move exactly on the end point, so the lift adds no
    // movement. From 0 to 80 in 8 steps, the moves land on 10, 20 and so on to 80.
    const double t = static_cast<double>(i) / steps;
    touchMove(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
  }
  touchUp(toX, toY);
}

void TestHost::pinch(double cx, double cy, double startDistance, double endDistance, int steps) {
  const double h0 = startDistance / 2;
  touchDown(cx - h0, cy, 1);
  touchDown(cx + h0, cy, 2);
  double h = h0;
  for (int i = 1; i <= steps; ++i) {
    // Half the distance between the fingers: from 100 to 200 in 4 steps it goes 62.5, 75, 87.5,
    // 100. It is kept outside the loop so the fingers lift where they last were.
    h = (startDistance + (endDistance - startDistance) * static_cast<double>(i) / steps) / 2;
    // Both fingers move in one turn, as they do on a screen.
    const Point a = toStage(cx - h, cy), b = toStage(cx + h, cy);
    _app->touchMoved(1, a.x, a.y);
    _app->touchMoved(2, b.x, b.y);
    pump();
  }
  touchUp(cx - h, cy, 1);
  touchUp(cx + h, cy, 2);
}

bool TestHost::pressKey(app::Key key, app::KeyModifiers modifiers) {
  const bool handled = _app->pressKey(key, modifiers);
  pump();
  return handled;
}

void TestHost::sendToBackground() {
  _app->setActive(false);
  pump();
}

void TestHost::bringToForeground() {
  _app->setActive(true);
  pump();
}

void TestHost::advance(double seconds) {
  // The wall clock lands exactly on the target, so timers due at whole seconds fire.
  const double target = _wallClock.now() + seconds;
  double left = seconds;
  // The tolerance keeps a rounding leftover from becoming an extra turn. Advancing 0.04 s takes
  // two full frames and one of about 0.0067 s; zero or negative seconds run no turn at all.
  while (left > 1e-9) {
    const double dt = std::min(kFrame, left);
    left -= dt;
    const bool last = left <= 1e-9;
    if (last) {
      _wallClock.set(target);
    } else {
      _wallClock.advance(dt);
    }
    waitForWork();
    // Only the last turn may draw, and only if the test asked for it.
    _app->step(dt, last && _drawsEveryTurn);
  }
}

void TestHost::pump() {
  waitForWork();
  // A step of zero seconds handles pending input and finished work without moving time.
  _app->step(0, _drawsEveryTurn);
}

bool TestHost::answerAlert(int index) {
  // The answer is given before the turn, so what it sets off can run in it. The turn runs even
  // when no alert was open.
  const bool answered = _alerts.answer(index);
  pump();
  return answered;
}

Image TestHost::frame() { return _app->captureFrame(); }

bool TestHost::saveFrame(const std::string& path) {
  std::string error;
  const Image image = frame();
  if (!savePng(image, path, error)) {
    log::error("TestHost", "cannot save " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace platform::testing
