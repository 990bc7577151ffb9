#pragma once
// The whole program started headless with a fixed seed and run to the lobby; games are started
// the way the lobby and the level screen start them (mode and level in the game model, then
// the mode, the game screen and the new game on the bus), and played with real touches, keys
// and wheel turns on the game screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sudoku/controller/GameController.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/mediator/GameMediator.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/view/GameView.h"
#include "support/ProgramHarness.h"

namespace gametest {

using sudoku::events::GameEvent;
using sudoku::events::ScreenNavigationEvent;
using sudoku::view::GameView;
using sudoku::view::game::BlockPtr;
using sudoku::view::game::SelectButtonPtr;

// Longer than the atlas load, the registry's delay, the loading screen and the page turn.
constexpr double kStartSeconds = 3;
// The last timed step of a new game (2.9 s) and the slowest fade-in (9 x 9: 1.272 s), with room.
constexpr double kNewGameSeconds = 4.4;
constexpr std::uint64_t kSeed = 20240611;

// One bus event as a listener after the components saw it.
struct Seen {
  std::string type;
  int number = 0;
  BlockPtr block;
};

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() : harness(programOptions()) {}

  void SetUp() override {
    harness.start();
    ASSERT_TRUE(harness.runUntilShown("lobby", kStartSeconds)) << "the lobby did not come up";
    ASSERT_NE(nav().screen("game"), nullptr) << "the loading step did not run";
    harness.listen({sudoku::events::SoundEvent::PLAY_EFFECT}, [this](platform::scene::Event& e) {
      sounds.push_back(static_cast<sudoku::events::SoundEvent&>(e).sound);
    });
    harness.listen(
        {GameEvent::MARK_NUMBER_VERIFY, GameEvent::MARK_NUMBER, GameEvent::MARK_WRONG_NUMBER, GameEvent::UNMARK_NUMBER,
         GameEvent::HINT_NUMBER, GameEvent::UNDO, GameEvent::SAVE_GAME, GameEvent::PAUSE_GAME, GameEvent::RESUME_GAME,
         GameEvent::LEAVE_GAME, GameEvent::END_GAME, ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS,
         ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS, ScreenNavigationEvent::NAVIGATE_TO_END_GAME_SCREENS},
        [this](platform::scene::Event& e) {
          Seen seen;
          seen.type = e.type();
          if (const auto* game = dynamic_cast<const GameEvent*>(&e)) {
            seen.number = game->number;
            seen.block = game->block;
          }
          events.push_back(seen);
        });
  }

  sudoku::controller::ScreenNavigationController& nav() { return harness.navigation(); }
  sudoku::controller::GameController& controller() { return *harness.controllers().gameController; }
  sudoku::mediator::GameMediator& mediator() { return *harness.mediators().game; }
  sudoku::model::GameStatus& status() { return harness.status(); }
  platform::scene::EventDispatcher& bus() { return harness.bus(); }
  GameView& view() { return static_cast<GameView&>(*nav().screen("game")); }

  void send(const char* type) { harness.dispatch<GameEvent>(type); }
  void navigate(const char* type) { harness.navigate(type); }

  // A new game as the lobby and the level screen ask for it, run until the controls answer.
  void newGame(int mode, int level) {
    status().currentGameMode = mode;
    status().currentGameLevel = level;
    send(GameEvent::UPDATE_GAME_MODE);
    navigate(ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
    send(GameEvent::NEW_GAME);
    host.advance(kNewGameSeconds);
    ASSERT_TRUE(mediator().controlsActive()) << "play did not start";
    events.clear();
    sounds.clear();
  }

  int side() { return view().side(); }
  BlockPtr cell(int i, int j) { return view().blocks()[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
  SelectButtonPtr button(int number) { return view().selectButtons()[static_cast<size_t>(number - 1)]; }

  // Every cell of the grid in matrix order.
  std::vector<BlockPtr> cells() {
    std::vector<BlockPtr> out;
    for (int i = 0; i < side(); ++i) {
      for (int j = 0; j < side(); ++j) out.push_back(cell(i, j));
    }
    return out;
  }
  std::vector<BlockPtr> blanks() {
    std::vector<BlockPtr> out;
    for (const auto& c : cells()) {
      if (!c->isFixed && c->putNumber == 0) out.push_back(c);
    }
    return out;
  }
  BlockPtr firstBlank() {
    auto all = blanks();
    return all.empty() ? nullptr : all.front();
  }
  BlockPtr firstGiven() {
    for (const auto& c : cells()) {
      if (c->isFixed) return c;
    }
    return nullptr;
  }
  // A number that a given cell of the cell's row already holds: the rule check refuses it.
  int conflictingNumber(const BlockPtr& c) {
    for (int j = 0; j < side(); ++j) {
      if (cell(c->indexX, j)->isFixed) return cell(c->indexX, j)->number;
    }
    return 0;
  }

  // Design coordinates of a point of an object's own space.
  platform::Point designPoint(const platform::scene::DisplayObject& object, platform::Point local) {
    const platform::Point stage = object.localToGlobal(local);
    return {stage.x / host.designScale(), stage.y / host.designScale()};
  }
  platform::Point centreOf(const BlockPtr& c) {
    return designPoint(*c, {c->base()->width() / 2, c->base()->height() / 2});
  }
  platform::Point centreOf(const platform::scene::DisplayObject& object) { return harness.centreOf(object); }
  void tap(platform::Point p) { host.tap(p.x, p.y); }
  void tapCell(const BlockPtr& c) { tap(centreOf(c)); }
  void tapButton(int number) { tap(centreOf(*button(number))); }
  void tapControl(const platform::scene::DisplayObject& control) { harness.tap(control); }

  // Enters the solution into every blank cell but those `keep` names.
  void fillBlanksExcept(const std::vector<BlockPtr>& keep) {
    // A number button preselected by the new game would go into the first cell touched.
    if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
    for (const auto& c : blanks()) {
      if (std::find(keep.begin(), keep.end(), c) != keep.end()) continue;
      tapCell(c);
      tapButton(c->number);
    }
  }

  int countSeen(const std::string& type) const {
    int n = 0;
    for (const auto& e : events) n += e.type == type;
    return n;
  }
  std::vector<std::string> seenTypes() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.type);
    return out;
  }
  bool logged(const std::string& line) const { return harness.log().has(line); }

  // Before the harness: the program's bus writes into them until the program is gone.
  std::vector<std::string> sounds;
  std::vector<Seen> events;
  test_support::ProgramHarness harness;
  platform::testing::TestHost& host = harness.host;

 private:
  static test_support::ProgramOptions programOptions() {
    test_support::ProgramOptions options;
    options.seed = kSeed;
    options.captureLog = true;
    return options;
  }
};

}  // namespace gametest
