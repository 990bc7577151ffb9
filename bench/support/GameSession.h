#pragma once
// The whole program on a headless host with a 16 x 16 game of level 2 ready to play, for the
// benchmarks that measure the game screen.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Program.h"
#include "platform/core/Log.h"
#include "platform/scene/DisplayObject.h"
#include "platform/testing/TestHost.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/mediator/GameMediator.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/GameView.h"
#include "support/AdvancedGame.h"

namespace bench {

// The program on a headless host, with a 16 x 16 game of level 2 ready to play.
class GameSession {
 public:
  GameSession() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _dataDir = pattern;
    platform::log::setLevel(platform::log::Level::Error);
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    app::CommandLine options;
    options.headless = true;
    options.dataDir = _dataDir.string();
    options.language = "en";
    options.seed = 7;
    app::ProgramHooks hooks;
    hooks.alerts = &host.alerts();
    hooks.applicationDirectory = SUDOKU_ASSET_DIR;
    hooks.webEngine = false;
    _program = std::make_unique<app::Program>(host.app(), options, hooks);
    _program->start();
    host.advance(3);
    askForAdvancedGame(*_program);
    host.advance(4);
    // Let the number preselected by the new game go, so a touch on a cell selects it.
    auto& mediator = *_program->main().root()->mediators()->game;
    mediator.setSelectedNumberButton(nullptr);
  }
  ~GameSession() {
    _program.reset();
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }

  sudoku::view::GameView& view() {
    return static_cast<sudoku::view::GameView&>(*_program->main().root()->controllers()->navigation->screen("game"));
  }
  sudoku::mediator::GameMediator& mediator() { return *_program->main().root()->mediators()->game; }
  bool ready() { return mediator().controlsActive(); }

  // The stage position of the centre of the first blank cell.
  platform::Point blankCellCentre() {
    for (const auto& column : view().blocks()) {
      for (const auto& cell : column) {
        if (cell->parent() && !cell->isFixed && cell->putNumber == 0) {
          return cell->localToGlobal({cell->base()->width() / 2, cell->base()->height() / 2});
        }
      }
    }
    return {};
  }

  platform::testing::TestHost host;

 private:
  std::filesystem::path _dataDir;
  std::unique_ptr<app::Program> _program;
};

}  // namespace bench
