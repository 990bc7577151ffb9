#pragma once
// Plays like a player: real touches on the stage at the centre of the controls it aims at,
// with time moving as the caller says. The demo and the end-to-end tests drive the game with it.

#include <functional>
#include <memory>
#include <string>

#include "app/Program.h"
#include "platform/app/Application.h"
#include "platform/scene/DisplayObject.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/mediator/GameMediator.h"
#include "sudoku/view/game/GameEngine.h"

namespace app {

class ScreenDriver {
 public:
  static constexpr double FRAME = 1.0 / 60;
  // `advance` moves the program's clocks by some seconds (drawing at least the last frame).
  ScreenDriver(platform::app::Application& application, Program& program, std::function<void(double)> advance,
               std::string screenshotDir = "");

  void play(double seconds) { _advance(seconds); }
  void tap(const platform::scene::DisplayObject& target);
  // Writes <dir>/<name>.png when screenshots were asked for.
  void shoot(const std::string& name);

  template <class View>
  std::shared_ptr<View> screen(const std::string& name) const {
    auto* navigation = this->navigation();
    return navigation ? std::dynamic_pointer_cast<View>(navigation->screen(name)) : nullptr;
  }
  bool isCurrent(const std::string& name) const;
  // Plays until the screen is the current one, up to `limit` seconds; false if it never is (or
  // the program quits first).
  bool waitFor(const std::string& name, double limit = 5);

  sudoku::controller::ScreenNavigationController* navigation() const;
  Program& program() const { return _program; }
  const sudoku::mediator::GameMediator& gameMediator() const;
  const sudoku::view::game::GameEngine& engine() const;

 private:
  platform::app::Application& _app;
  Program& _program;
  std::function<void(double)> _advance;
  std::string _shots;
};

}  // namespace app
