// Whole games played through the screens of the real program, headless, with real touches.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ScreenDriver.h"
#include "mobile/locale/LocaleManager.h"
#include "platform/app/Key.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/EndGameView.h"
#include "sudoku/view/GameView.h"
#include "sudoku/view/LevelView.h"
#include "sudoku/view/LobbyView.h"
#include "sudoku/view/PauseGameView.h"
#include "sudoku/view/game/Block.h"
#include "sudoku/view/game/SelectButton.h"
#include "support/ProgramHarness.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using sudoku::view::game::Block;
using sudoku::view::game::BlockPtr;

namespace {

const std::string kShots = std::string(SUDOKU_TEST_OUTPUT_DIR) + "/e2e";

// One run of the program on a headless host, over a given private storage folder, played
// through the screen driver the demo plays with.
class ProgramRun : public test_support::ProgramHarness {
 public:
  explicit ProgramRun(const fs::path& data, std::uint64_t seed = 5, const std::string& language = "en")
      : ProgramHarness(optionsFor(data, seed, language)),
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
  static test_support::ProgramOptions optionsFor(const fs::path& data, std::uint64_t seed,
                                                 const std::string& language) {
    test_support::ProgramOptions options;
    options.dataDir = data;
    options.seed = seed;
    options.language = language;
    return options;
  }
};

}  // namespace

TEST(PlayThrough, AClassicGameFromTheLobbyToYouWinWithRefusalEraseUndoAndHint) {
  const test_support::TempFolder folder("classic");
  const fs::path& data = folder.path();
  ProgramRun run(data);
  run.driver->shoot("lobby");
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(false, 1));
  run.driver->shoot("game-classic");
  auto& game = run.game();

  // A refused entry shows the number in red for one second and leaves no trace.
  auto target = run.blanks(9).front();
  const int wrong = run.refusedNumberFor(target, 9);
  ASSERT_GT(wrong, 0);
  run.enter(target, wrong);
  EXPECT_TRUE(target->redFrame()->visible());
  EXPECT_EQ(target->putNumber, 0);
  run.driver->shoot("game-refused");
  run.host.advance(1.1);
  EXPECT_FALSE(target->redFrame()->visible());
  EXPECT_FALSE(target->playerText()->visible());

  // An entry, then the eraser on it.
  run.enter(target, target->number);
  EXPECT_EQ(target->putNumber, target->number);
  run.driver->tap(*target);
  run.driver->tap(*game.eraseButton());
  EXPECT_EQ(target->putNumber, 0);

  // An entry, then undo.
  run.enter(target, target->number);
  run.driver->tap(*game.undoButton());
  EXPECT_EQ(target->putNumber, 0);

  // A hint fills one blank cell with its solution.
  const auto before = run.blanks(9).size();
  run.driver->tap(*game.hintButton());
  run.host.advance(0.2);
  EXPECT_EQ(run.blanks(9).size(), before - 1);
  EXPECT_EQ(run.status().currentHints, 9);
  EXPECT_EQ(game.hintsCounter()->text(), "9");

  // The rest with the solution, with a little time passing: a win.
  run.host.advance(3.0);
  for (const auto& c : run.blanks(9)) run.enter(c, c->number);
  ASSERT_TRUE(run.driver->waitFor("endgame"));
  run.host.advance(1.5);
  auto end = run.screen<sudoku::view::EndGameView>("endgame");
  EXPECT_EQ(end->titleText()->text(), "You win!");
  run.driver->shoot("endgame");

  // The best time is stored and the saved game dropped.
  const auto& record = sudoku::utils::LocalFilePlayerInfo::instance()->getInfoData();
  EXPECT_LT(record.bestTime0, 2147483647);
  EXPECT_GE(record.bestTime0, 3);
  EXPECT_EQ(record.gametime, -1);
  EXPECT_EQ(run.status().bestTime(), record.bestTime0);
}

TEST(PlayThrough, ARestartOffersToContinueTheAdvancedGameAndItsClockGoesOn) {
  const test_support::TempFolder folder("advanced");
  const fs::path& data = folder.path();
  int savedTime = 0;
  BlockPtr enteredCell;
  int enteredX = 0, enteredY = 0;
  {
    ProgramRun first(data);
    ASSERT_NO_FATAL_FAILURE(first.startNewGame(true, 1));
    first.driver->shoot("game-advanced");
    first.host.advance(7.0);  // seven seconds on the clock
    auto target = first.blanks(16).front();
    first.enter(target, target->number);
    enteredX = target->indexX;
    enteredY = target->indexY;
    // Going to the background saves the running game and covers the board.
    first.host.sendToBackground();
    first.host.bringToForeground();
    first.host.advance(0.5);
    EXPECT_TRUE(first.game().pauseCover()->visible());
    first.driver->shoot("game-covered");
    savedTime = sudoku::utils::LocalFilePlayerInfo::instance()->getInfoData().gametime4x4;
    EXPECT_GE(savedTime, 7);
  }
  ProgramRun second(data);
  ASSERT_TRUE(second.driver->waitFor("lobby", 10));
  second.host.advance(1.0);
  // The second launch may ask for a rating first: later.
  if (auto rate = second.host.alerts().pending(); rate && rate->buttons.size() == 3) {
    EXPECT_EQ(rate->title, "Rate Sudoku Tolvinar");
    second.host.answerAlert(2);
  }
  second.driver->tap(*second.screen<sudoku::view::LobbyView>("lobby")->boardBt4x4());
  const auto alert = second.host.alerts().pending();
  ASSERT_TRUE(alert.has_value()) << "the lobby offers the unfinished game";
  ASSERT_EQ(alert->buttons.size(), 2u);
  EXPECT_EQ(alert->buttons[1], "Continue");
  second.host.answerAlert(1);
  ASSERT_TRUE(second.driver->waitFor("game"));
  second.host.advance(1.0);
  EXPECT_EQ(second.cell(enteredX, enteredY)->putNumber, second.cell(enteredX, enteredY)->number);
  const int shown = second.status().currentTime;
  EXPECT_GE(shown, savedTime);
  second.host.advance(3.0);
  EXPECT_GE(second.status().currentTime, savedTime + 3);
  EXPECT_EQ(second.game().clock()->text(), sudoku::view::GameView::clockText(second.status().currentTime));
  second.driver->shoot("game-continued");
}

TEST(PlayThrough, PausingByButtonAndByBackKeyOpensThePauseScreen) {
  const test_support::TempFolder folder("pause");
  const fs::path& data = folder.path();
  ProgramRun run(data);
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(false, 2));
  run.driver->tap(*run.game().pauseButton());
  ASSERT_TRUE(run.driver->waitFor("pause"));
  run.host.advance(1.0);
  run.driver->shoot("pause");
  const int pausedAt = run.status().currentTime;
  run.host.advance(3.0);
  EXPECT_EQ(run.status().currentTime, pausedAt) << "the clock stands while paused";
  run.driver->tap(*run.screen<sudoku::view::PauseGameView>("pause")->continueBtn());
  ASSERT_TRUE(run.driver->waitFor("game"));
  run.host.advance(1.0);

  EXPECT_TRUE(run.host.pressKey(platform::app::Key::Back));
  ASSERT_TRUE(run.driver->waitFor("pause"));
  EXPECT_FALSE(run.host.app().quitRequested());
}

TEST(PlayThrough, TheGameScreenInArabicAndJapanese) {
  for (const std::string language : {"ar", "ja"}) {
    const test_support::TempFolder folder("lang-" + language);
    ProgramRun run(folder.path(), 9, language);
    ASSERT_NO_FATAL_FAILURE(run.startNewGame(true, 2));
    EXPECT_EQ(mobile::locale::LocaleManager::getLanguage(), language);
    run.driver->shoot("game-" + language);
    run.host.sendToBackground();
    run.host.bringToForeground();
    run.host.advance(0.5);
    ASSERT_TRUE(run.game().pauseCover()->visible());
    run.driver->shoot("game-covered-" + language);
  }
}
