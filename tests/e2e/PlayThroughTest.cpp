// Whole games played through the screens of the real program, headless, with real touches.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ProgramRun.h"
#include "mobile/locale/LocaleManager.h"
#include "platform/app/Key.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/EndGameView.h"
#include "sudoku/view/PauseGameView.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using sudoku::view::game::Block;
using sudoku::view::game::BlockPtr;

using e2e::ProgramRun;

// Plays one 9 x 9 game in a fixed order: each step starts from the blank cell the step before left
// behind, so a failed erase or undo would also upset the steps after it.
TEST(PlayThrough, AClassicGameFromTheLobbyToYouWinWithRefusalEraseUndoAndHint) {
  const test_support::TempFolder folder("classic");
  // The folder is declared before the run, so it is destroyed after it and outlasts the program
  // using it.
  const fs::path& data = folder.path();
  ProgramRun run(data);
  run.driver->shoot("lobby");
  // An ASSERT inside startNewGame returns only from that helper; this wrapper ends the test too,
  // before game() dereferences a screen that never came up.
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(false, 1));
  run.driver->shoot("game-classic");
  auto& game = run.game();

  // A refused entry shows the number in red for one second and leaves no trace.
  auto target = run.blanks(9).front();
  // Picks a fixed number from the same row. If the target's solution is 5 and a fixed neighbour
  // holds 7, the result is 7 and enter() taps selectButtons()[6]. A result of 0 means no such
  // neighbour, and the assertion stops it from becoming index -1.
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
  // The eraser takes the cell first and its button second, the reverse of enter().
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
  // blanks() returns a list of its own, so filling cells does not disturb the loop. The hinted
  // cell is no longer in it.
  for (const auto& c : run.blanks(9)) run.enter(c, c->number);
  ASSERT_TRUE(run.driver->waitFor("endgame"));
  run.host.advance(1.5);
  auto end = run.screen<sudoku::view::EndGameView>("endgame");
  EXPECT_EQ(end->titleText()->text(), "You win!");
  run.driver->shoot("endgame");

  // The best time is stored and the saved game dropped.
  const auto& record = sudoku::utils::LocalFilePlayerInfo::instance()->getInfoData();
  EXPECT_LT(record.bestTime0, 2147483647);
  // The three seconds advanced before solving give this lower bound.
  EXPECT_GE(record.bestTime0, 3);
  EXPECT_EQ(record.gametime, -1);
  EXPECT_EQ(run.status().bestTime(), record.bestTime0);
}

TEST(PlayThrough, ARestartOffersToContinueTheAdvancedGameAndItsClockGoesOn) {
  const test_support::TempFolder folder("advanced");
  const fs::path& data = folder.path();
  int savedTime = 0;
  BlockPtr enteredCell;
  // The cell is remembered by row and column because the second run builds its own board, where
  // the first run's block means nothing.
  int enteredX = 0, enteredY = 0;
  {
    // The inner scope ends the first run before the second opens the same folder.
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
    // A lower bound, since the clock may already have run while startNewGame() was waiting.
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
  // The entry made before the restart must be back on the board.
  EXPECT_EQ(second.cell(enteredX, enteredY)->putNumber, second.cell(enteredX, enteredY)->number);
  const int shown = second.status().currentTime;
  EXPECT_GE(shown, savedTime);
  second.host.advance(3.0);
  // With 8 seconds saved, the clock must now show at least 11; one restarted from zero would have
  // only about 4.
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
  // Read once the pause screen is up, so the later comparison can be exact.
  const int pausedAt = run.status().currentTime;
  run.host.advance(3.0);
  EXPECT_EQ(run.status().currentTime, pausedAt) << "the clock stands while paused";
  run.driver->tap(*run.screen<sudoku::view::PauseGameView>("pause")->continueBtn());
  ASSERT_TRUE(run.driver->waitFor("game"));
  run.host.advance(1.0);

  // Back must open the pause screen from a running game without asking the program to quit.
  EXPECT_TRUE(run.host.pressKey(platform::app::Key::Back));
  ASSERT_TRUE(run.driver->waitFor("pause"));
  EXPECT_FALSE(run.host.app().quitRequested());
}

TEST(PlayThrough, TheGameScreenInArabicAndJapanese) {
  // The std::string type lets the names below be joined with +, which two plain literals would not
  // allow.
  for (const std::string language : {"ar", "ja"}) {
    // Each language gets its own folder, so no saved game carries over from one to the next.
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
