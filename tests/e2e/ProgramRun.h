#pragma once
// One run of the real program on a headless host, over a given private storage folder, played
// through the screen driver the demo plays with.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenDriver.h"
#include "sudoku/view/GameView.h"
#include "sudoku/view/LevelView.h"
#include "sudoku/view/LobbyView.h"
#include "sudoku/view/game/Block.h"
#include "sudoku/view/game/SelectButton.h"
#include "support/ProgramHarness.h"

namespace e2e {

namespace fs = std::filesystem;
using sudoku::view::game::Block;
using sudoku::view::game::BlockPtr;

inline const std::string kShots = std::string(SUDOKU_TEST_OUTPUT_DIR) + "/e2e";

// One run of the program on a headless host, over a given private storage folder, played
// through the screen driver the demo plays with.
class ProgramRun : public test_support::ProgramHarness {
 public:
  // `server`: the maker's server as --server gives it; empty: none. The stage starts at
  // `stageWidth` x `stageHeight`.
  explicit ProgramRun(const fs::path& data, std::uint64_t seed = 5, const std::string& language = "en",
                      const std::string& server = "", int stageWidth = 640, int stageHeight = 960,
                      std::optional<platform::Look> look = std::nullopt)
      : ProgramHarness(optionsFor(data, seed, language, server, stageWidth, stageHeight, look)),
        driver(std::make_unique<app::ScreenDriver>(
            host.app(), *program, [this](double s) { host.advance(s); }, kShots)) {
    // Whole games draw every changed frame, as the window would, so drawing meets every state
    // the screens pass through.
    host.setDrawsEveryTurn(true);
    start();
  }

  template <class V>
  std::shared_ptr<V> screen(const std::string& name) {
    return driver->screen<V>(name);
  }

  // From the lobby through a mode card and the level screen into a started game.
  void startNewGame(bool advanced, int level) {
    ASSERT_TRUE(driver->waitFor("lobby", 10));
    host.advance(1.0);
    auto lobby = screen<sudoku::view::LobbyView>("lobby");
    driver->tap(advanced ? *lobby->boardBt4x4() : *lobby->boardBt3x3());
    ASSERT_TRUE(driver->waitFor("level"));
    host.advance(1.0);
    driver->tap(*screen<sudoku::view::LevelView>("level")->levelBtn(level));
    ASSERT_TRUE(driver->waitFor("game"));
    host.advance(1.0);
    driver->shoot("game-loading-" + options().language);
    host.advance(3.0);  // generation, blanking, start, preselection and the appearing animation
  }

  // From the start through the lobby, the settings and back, and the level screen into a 9 x 9
  // game of level 1, calling `at` with "lobby", "settings" and "level" while each one shows.
  void visitMenusIntoAGame(const std::function<void(const std::string&)>& at) {
    ASSERT_TRUE(driver->waitFor("lobby", 10));
    host.advance(1.0);
    at("lobby");
    auto lobby = screen<sudoku::view::LobbyView>("lobby");
    driver->tap(*lobby->configButton());
    ASSERT_TRUE(runUntilShown("config"));
    host.advance(0.5);
    at("settings");
    ASSERT_TRUE(host.pressKey(platform::app::Key::Back));
    ASSERT_TRUE(runUntilShown("lobby"));
    host.advance(0.5);
    driver->tap(*lobby->boardBt3x3());
    ASSERT_TRUE(driver->waitFor("level"));
    host.advance(1.0);
    at("level");
    driver->tap(*screen<sudoku::view::LevelView>("level")->levelBtn(1));
    ASSERT_TRUE(driver->waitFor("game"));
    host.advance(4.0);
  }

  sudoku::view::GameView& game() { return *screen<sudoku::view::GameView>("game"); }
  const BlockPtr& cell(int i, int j) { return game().blocks()[static_cast<size_t>(i)][static_cast<size_t>(j)]; }

  // Number button first, then the cell (a button already chosen is kept).
  void enter(const BlockPtr& target, int number) {
    const auto& button = game().selectButtons()[static_cast<size_t>(number - 1)];
    if (driver->gameMediator().selectedNumberButton() != button) driver->tap(*button->image());
    driver->tap(*target);
  }

  // The blank cells of the board, in row order.
  std::vector<BlockPtr> blanks(int size) {
    std::vector<BlockPtr> out;
    for (int i = 0; i < size; ++i)
      for (int j = 0; j < size; ++j)
        if (!cell(i, j)->isFixed && cell(i, j)->putNumber == 0) out.push_back(cell(i, j));
    return out;
  }

  // A number the rule check refuses in this cell: the solution of another cell of its row.
  int refusedNumberFor(const BlockPtr& target, int size) {
    for (int j = 0; j < size; ++j) {
      const auto& other = cell(target->indexX, j);
      if (other != target && other->isFixed && other->number != target->number) return other->number;
    }
    return 0;
  }

  std::unique_ptr<app::ScreenDriver> driver;

 private:
  static test_support::ProgramOptions optionsFor(const fs::path& data, std::uint64_t seed, const std::string& language,
                                                 const std::string& server, int stageWidth, int stageHeight,
                                                 std::optional<platform::Look> look) {
    test_support::ProgramOptions options;
    options.look = look;
    options.stageWidth = stageWidth;
    options.stageHeight = stageHeight;
    options.server = server;
    options.dataDir = data;
    options.seed = seed;
    options.language = language;
    return options;
  }
};

}  // namespace e2e
