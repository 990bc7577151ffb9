/*
 * Steers a running program through its stage: it finds screens by way of the game root's
 * navigation, touches controls and saves frames. Time passes only through the caller's advance
 * function, so both tap and waitFor move the game on by playing frames of 1/60 second.
 */
#include "app/ScreenDriver.h"

#include <filesystem>

#include "platform/core/Log.h"

namespace app {

namespace log = platform::log;

ScreenDriver::ScreenDriver(platform::app::Application& application, Program& program,
                           std::function<void(double)> advance, std::string screenshotDir)
    : _app(application), _program(program), _advance(std::move(advance)), _shots(std::move(screenshotDir)) {}

// The centre is worked out once, before the press, so the release lands on the same point even if
// the target moves in the frame between. Bounds at x 100 with width 40 give 120.
void ScreenDriver::tap(const platform::scene::DisplayObject& target) {
  const platform::Rect b = target.getBounds(nullptr);
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  _app.stage().touchBegan(0, x, y);
  play(FRAME);
  _app.stage().touchEnded(0, x, y);
  play(FRAME);
}

void ScreenDriver::shoot(const std::string& name) {
  if (_shots.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(_shots, ec);
  const std::string path = (std::filesystem::path(_shots) / (name + ".png")).string();
  std::string error;
  if (!platform::savePng(_app.captureFrame(), path, error)) {
    log::error("ScreenDriver", "cannot save " + path + ": " + error);
  } else {
    log::info("ScreenDriver", "screenshot " + path);
  }
}

sudoku::controller::ScreenNavigationController* ScreenDriver::navigation() const {
  auto* root = _program.main().root().get();
  return root && root->controllers() ? root->controllers()->navigation.get() : nullptr;
}

bool ScreenDriver::isCurrent(const std::string& name) const {
  auto* nav = navigation();
  // Without the check for a current view, two nulls would compare equal and a missing screen would
  // count as shown.
  return nav && nav->currentView() && nav->currentView() == nav->screen(name);
}

bool ScreenDriver::waitFor(const std::string& name, double limit) {
  // The limit is played time, not real time: 5 seconds are about 300 frames.
  for (double t = 0; t < limit; t += FRAME) {
    if (isCurrent(name)) return true;
    // A program that has quit shows nothing more.
    if (_app.quitRequested()) break;
    play(FRAME);
  }
  log::error("ScreenDriver", "the " + name + " screen did not show");
  return false;
}

// Unlike navigation(), this tests nothing for null: the root and its mediators must exist already.
const sudoku::mediator::GameMediator& ScreenDriver::gameMediator() const {
  return *_program.main().root()->mediators()->game;
}

const sudoku::view::game::GameEngine& ScreenDriver::engine() const {
  return *_program.main().root()->controllers()->gameEngine;
}

}  // namespace app
