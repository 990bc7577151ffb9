#pragma once
// The game-service controller in a real container with the game status, over the real script
// wrapper and the desktop stand-in on private storage in a fresh folder. Alerts are answered by
// the test; the stand-in's results arrive when the test lets the main loop turn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "extensions/gameservice/GameServiceExtension.h"
#include "mobile/gameservice/GameServices.h"
#include "platform/context/Context.h"
#include "platform/io/PrivateStorage.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/headless/ScriptedAlertDialog.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/configuration/ApplicationDescriptor.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/controller/GoogleGamesController.h"
#include "sudoku/events/EventPackages.h"
#include "sudoku/model/GameStatus.h"
#include "support/TempFolder.h"

namespace gameservice_test {

using mobile::gameservice::GameServiceEvent;
using mobile::gameservice::GameServices;
using sudoku::controller::GoogleGamesController;

// Leaderboards of our own, not the shipped ones, so the test sees that the settings are read.
inline const std::vector<std::string> BOARDS_3X3 = {"TstBoard3x3Level01", "TstBoard3x3Level02", "TstBoard3x3Level03",
                                                    "TstBoard3x3Level04"};
inline const std::vector<std::string> BOARDS_4X4 = {"TstBoard4x4Level01", "TstBoard4x4Level02", "TstBoard4x4Level03",
                                                    "TstBoard4x4Level04"};

inline std::string descriptorXml() {
  std::string xml = R"(<application xmlns="urn:oakrim:sudoku:application:1"><leaderboards>)";
  for (int level = 1; level <= 4; ++level) {
    xml +=
        "<leaderboard mode=\"3\" level=\"" + std::to_string(level) + "\">" + BOARDS_3X3[level - 1] + "</leaderboard>";
    xml +=
        "<leaderboard mode=\"4\" level=\"" + std::to_string(level) + "\">" + BOARDS_4X4[level - 1] + "</leaderboard>";
  }
  return xml + "</leaderboards></application>";
}

// One run of the program: the container with the game status and the controller.
struct ProgramRun {
  std::shared_ptr<platform::scene::Sprite> root = std::make_shared<platform::scene::Sprite>();
  std::shared_ptr<sudoku::model::GameStatus> status = std::make_shared<sudoku::model::GameStatus>();
  std::shared_ptr<GoogleGamesController> controller = std::make_shared<GoogleGamesController>();
  std::unique_ptr<platform::context::Context> context;

  ProgramRun() {
    context = std::make_unique<platform::context::Context>(*root, sudoku::events::eventCatalog(),
                                                           [](const platform::scene::DisplayObject&) { return false; });
    context->add(controller);
    context->add(status);
    context->start();
  }
};

class GameServiceTest : public ::testing::Test {
 protected:
  static constexpr const char* PLAYER = "tester";

  GameServiceTest() {
    sudoku::configuration::Const::init(sudoku::configuration::ApplicationDescriptor::parse(descriptorXml()));
    storage = std::make_unique<platform::io::PrivateStorage>(folder.path());
  }

  ~GameServiceTest() override {
    run.reset();
    GameServices::dispose();
    platform::native::ExtensionRegistry::clear();
    sudoku::configuration::Const::init({});
  }

  void installStandIn() {
    extensions::registerGameServiceExtension(
        {*storage, alerts, PLAYER, {{BOARDS_3X3[1], "Classic - Easy"}, {BOARDS_4X4[3], "Advanced - Hard"}}});
  }

  // Starts the program; with `mode` and `level` set in the game status.
  GoogleGamesController& start(int mode = 3, int level = 2) {
    run = std::make_unique<ProgramRun>();
    run->status->currentGameMode = mode;
    run->status->currentGameLevel = level;
    return *run->controller;
  }

  // The program's next run over the same folder, as after a restart.
  GoogleGamesController& restart(int mode = 3, int level = 2) {
    run.reset();
    GameServices::dispose();
    storage = std::make_unique<platform::io::PrivateStorage>(folder.path());
    platform::native::ExtensionRegistry::clear();
    installStandIn();
    return start(mode, level);
  }

  // One turn of the main loop: the stand-in's results arrive.
  static void turn() { platform::native::ExtensionRegistry::poll(); }

  GoogleGamesController& gpg() { return *run->controller; }

  // The controller's lines since the last call, without the "[GPG] " prefix.
  std::vector<std::string> said() {
    std::vector<std::string> lines;
    for (std::size_t i = _read; i < log.lines().size(); ++i) {
      const std::string& line = log.lines()[i];
      if (line.rfind("[GPG] ", 0) == 0) lines.push_back(line.substr(6));
    }
    _read = log.lines().size();
    return lines;
  }

  void signInNow() {
    gpg().signIn();
    turn();
    said();
  }

  platform::testing::LogCapture log;
  test_support::TempFolder folder{"gameservice"};
  std::unique_ptr<platform::io::PrivateStorage> storage;
  platform::native::ScriptedAlertDialog alerts;
  std::unique_ptr<ProgramRun> run;

 private:
  std::size_t _read = 0;
};

}  // namespace gameservice_test
