#include "app/Demo.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/ScreenDriver.h"
#include "mobile/locale/LocaleManager.h"
#include "platform/core/Log.h"
#include "platform/core/TaskQueue.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/mediator/ConfigMediator.h"
#include "sudoku/mediator/GameMediator.h"
#include "sudoku/mediator/RulesMediator.h"
#include "sudoku/view/ConfigView.h"
#include "sudoku/view/EndGameView.h"
#include "sudoku/view/GameView.h"
#include "sudoku/view/LevelView.h"
#include "sudoku/view/LobbyView.h"
#include "sudoku/view/PauseGameView.h"
#include "sudoku/view/game/Block.h"
#include "sudoku/view/game/SelectButton.h"

namespace app {

namespace {

namespace log = platform::log;
constexpr const char* kLog = "Demo";

// The lobby asks whether an unfinished game of the mode goes on: the demo always plays a new one.
// False when the alert has no such button.
bool answerUnfinishedGameAlert(platform::native::ScriptedAlertDialog& alerts) {
  const auto alert = alerts.pending();
  if (!alert) return true;
  const std::string newGame = mobile::locale::LocaleManager::getString("alert.level.newgame");
  const auto button = std::find(alert->buttons.begin(), alert->buttons.end(), newGame);
  if (button == alert->buttons.end()) {
    log::error(kLog, "the alert '" + alert->title + "' has no '" + newGame + "' button");
    return false;
  }
  log::info(kLog, "answered '" + alert->title + "' with " + newGame);
  return alerts.answer(static_cast<int>(button - alert->buttons.begin()));
}

// With the pencil on, the first blank cells get a few candidates noted; the entries that follow
// clear them again.
bool notePencilMarks(ScreenDriver& demo, sudoku::view::GameView& game) {
  demo.tap(*game.pencilButton());
  if (!demo.gameMediator().pencilOn()) {
    log::error(kLog, "the pencil did not come on");
    return false;
  }
  int noted = 0;
  for (int j = 0; j < 9 && noted < 3; ++j) {
    for (int i = 0; i < 9 && noted < 3; ++i) {
      const auto& cell = game.blocks()[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (cell->isFixed || cell->putNumber != 0) continue;
      // The preselected number would go into the cell first.
      if (const auto& chosen = demo.gameMediator().selectedNumberButton()) demo.tap(*chosen->image());
      demo.tap(*cell);
      for (const int candidate : {cell->number, cell->number % 9 + 1}) {
        demo.tap(*game.selectButtons()[static_cast<size_t>(candidate - 1)]->image());
      }
      ++noted;
    }
  }
  demo.play(0.3);
  demo.shoot("05-game-pencil");
  // Back to numbers, with nothing chosen.
  demo.tap(*game.pencilButton());
  if (const auto& chosen = demo.gameMediator().selectedNumberButton()) demo.tap(*chosen->image());
  if (const auto& cell = demo.gameMediator().selectedBlock()) demo.tap(*cell);
  return !demo.gameMediator().pencilOn();
}

bool playClassicGame(ScreenDriver& demo, platform::native::ScriptedAlertDialog& alerts) {
  using namespace sudoku::view;
  if (!demo.waitFor("lobby", 10)) return false;
  auto lobby = demo.screen<LobbyView>("lobby");
  if (!lobby) return false;
  demo.play(1.0);  // the page turn
  demo.shoot("02-lobby");
  demo.tap(*lobby->boardBt3x3());
  if (!answerUnfinishedGameAlert(alerts)) return false;

  auto level = demo.screen<LevelView>("level");
  if (!level || !demo.waitFor("level")) return false;
  demo.play(1.0);
  demo.shoot("03-level");
  demo.tap(*level->level1Btn());

  auto game = demo.screen<GameView>("game");
  if (!game || !demo.waitFor("game")) return false;
  demo.play(1.0);
  demo.shoot("04-game-loading");
  demo.play(3.0);  // generation, blanking, start and the appearing animation
  demo.shoot("05-game");
  if (!notePencilMarks(demo, *game)) return false;

  // Every blank cell of the 9 x 9 board gets its solution number: cell first, then the number.
  const auto& engine = demo.engine();
  int entered = 0, blanks = 0;
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) blanks += engine.espacos[i][j] == 0 ? 1 : 0;
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 9; ++j) {
      if (engine.espacos[i][j] != 0) continue;
      const auto& cell = game->blocks()[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (cell->isFixed || cell->putNumber != 0) continue;
      // Number first, then the cell; a number button already chosen (the game preselects one)
      // is taken as it is when it is the right one.
      const auto& button = game->selectButtons()[static_cast<size_t>(cell->number - 1)];
      if (demo.gameMediator().selectedNumberButton() != button) demo.tap(*button->image());
      demo.tap(*cell);
      demo.play(0.2);
      if (++entered == blanks / 2) {
        demo.shoot("06-game-half");
        demo.tap(*game->pauseButton());
        auto pause = demo.screen<PauseGameView>("pause");
        if (!pause || !demo.waitFor("pause")) return false;
        demo.play(1.0);
        demo.shoot("07-pause");
        demo.tap(*pause->continueBtn());
        if (!demo.waitFor("game")) return false;
        demo.play(1.0);
      }
    }
  }
  auto end = demo.screen<EndGameView>("endgame");
  if (!end || !demo.waitFor("endgame")) return false;
  demo.play(1.5);
  demo.shoot("08-end");
  const std::string won = mobile::locale::LocaleManager::getString("game.endgame.title");
  log::info(kLog, "end of game: " + end->titleText()->text());
  if (end->titleText()->text() != won) return false;
  demo.tap(*end->homeButton());
  if (!demo.waitFor("lobby")) return false;
  demo.play(1.0);
  demo.shoot("09-lobby-again");
  return true;
}

// The engine loads and draws pages in real time, beside the frames the demo plays.
void waitForPage(ScreenDriver& demo, const platform::native::WebViewPtr& page) {
  constexpr auto kLimit = std::chrono::seconds(20);
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (page && (page->isLoading() || platform::isUniform(page->snapshot()))) {
    if (std::chrono::steady_clock::now() > deadline) {
      log::warn(kLog, "the rules page did not show within 20 s");
      return;
    }
    demo.play(ScreenDriver::FRAME);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The settings from the lobby, then the rules over them, and back to the lobby.
bool readTheRules(ScreenDriver& demo, Program& program) {
  using namespace sudoku::view;
  auto lobby = demo.screen<LobbyView>("lobby");
  if (!lobby) return false;
  demo.tap(*lobby->configButton());
  demo.play(1.0);
  auto* root = program.main().root().get();
  auto& settings = *root->mediators()->config->view;
  demo.shoot("10-settings");
  constexpr int kRulesRow = 2;
  const auto row = settings.groupList()->itemRow(kRulesRow);
  if (!row) return false;
  demo.tap(*row);
  demo.play(0.5);
  const auto& rules = *root->mediators()->rules;
  if (program.native().webViews().rendersPages()) waitForPage(demo, rules.webView());
  demo.shoot("11-rules");
  demo.tap(*rules.view->backButton());
  demo.play(1.2);  // the back button of the settings is locked for a second after opening a page
  demo.tap(*settings.backButton());
  return demo.waitFor("lobby");
}

}  // namespace

int runDemo(platform::app::Application& application, Program& program, const std::string& screenshotDir,
            platform::native::ScriptedAlertDialog& alerts, platform::ManualClock* wallClock) {
  ScreenDriver demo(
      application, program,
      [&application, wallClock](double seconds) {
        for (double t = 0; t < seconds; t += ScreenDriver::FRAME) {
          // Turns as fast as they go: a picture being decoded elsewhere arrives first, as in a game
          // played at its own pace, so the script sees the same screens on every machine.
          platform::mainQueue().waitForWork(30);
          if (wallClock) wallClock->advance(ScreenDriver::FRAME);
          application.step(ScreenDriver::FRAME);
        }
      },
      screenshotDir);
  return runDemo(demo, alerts);
}

int runDemo(ScreenDriver& demo, platform::native::ScriptedAlertDialog& alerts) {
  demo.play(0.05);
  demo.shoot("01-splash");
  if (!playClassicGame(demo, alerts)) {
    log::error(kLog, "the demo could not finish its game");
    return 1;
  }
  if (!readTheRules(demo, demo.program())) {
    log::error(kLog, "the demo could not open the rules");
    return 1;
  }
  log::info(kLog, "finished");
  return 0;
}

}  // namespace app
