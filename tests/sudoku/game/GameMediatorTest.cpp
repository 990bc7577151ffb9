// Playing through the game screen: selections in both orders with their highlights, entries
// accepted and refused, the eraser, undo and hints, pause and resume, home, and the clock.

#include <functional>

#include "sudoku/game/GameTestSupport.h"
#include "sudoku/view/PauseGameView.h"

namespace gametest {
namespace {

// Plays through the screen with touches and keys, moves time by hand and compares the mediator's
// selection, the cells, the recorded events and the sounds with what the player should get. Most
// tests begin with newClassicGame, which leaves nothing selected and both records empty, so that
// their counts start at zero. The order of touches matters throughout: a touched cell takes the
// selected number if there is one and otherwise becomes the selection, and number buttons work the
// same way with a selected cell. Tests therefore undo a selection before they go on to the next
// step.
class GameMediatorTest : public GameFixture {
 protected:
  // A new game may come with a number already selected, and the first touched cell would take it.
  // Touching that button again deselects it; the records are cleared last, so that this touch and
  // the start of the game leave nothing in them.
  void newClassicGame() {
    newGame(3, 2);
    if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
    events.clear();
    sounds.clear();
  }
  // Takes the flag to count as a pointer to one of Block's const member functions; each true adds
  // 1. The cell pointer is dereferenced first because .* works on an object.
  int highlighted(bool (sudoku::view::game::Block::*flag)() const) {
    int n = 0;
    for (const auto& c : cells()) n += ((*c).*flag)();
    return n;
  }
};

TEST_F(GameMediatorTest, ACellThenANumberButtonEntersTheNumberAndClearsBothSelections) {
  newClassicGame();
  const BlockPtr target = firstBlank();
  tapCell(target);
  EXPECT_EQ(mediator().selectedBlock(), target);
  EXPECT_TRUE(target->selected());
  // The touched cell lies in both its row and its column but counts once, which makes 17.
  EXPECT_EQ(highlighted(&sudoku::view::game::Block::boardHighlight), 9 + 9 - 1) << "its row and its column";
  for (const auto& c : cells()) {
    EXPECT_EQ(c->boardHighlight(), c->indexX == target->indexX || c->indexY == target->indexY);
  }

  tapButton(target->number);
  EXPECT_EQ(target->putNumber, target->number);
  // Entering by touch drops the cell selection, whereas an entry by key keeps the cursor on the
  // cell.
  EXPECT_EQ(mediator().selectedBlock(), nullptr);
  EXPECT_EQ(mediator().selectedNumberButton(), nullptr);
  EXPECT_EQ(highlighted(&sudoku::view::game::Block::boardHighlight), 0);
  // The controller's answer arrives within the request, so it is recorded first.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].type, GameEvent::MARK_NUMBER);
  EXPECT_EQ(events[1].type, GameEvent::MARK_NUMBER_VERIFY);
  EXPECT_EQ(events[1].block, target);
  EXPECT_EQ(events[1].number, target->number);
  EXPECT_EQ(sounds, (std::vector<std::string>{"rabisco01"})) << "no button sound with a cell selected";
}

TEST_F(GameMediatorTest, ANumberButtonThenACellEntersTheNumberAndHighlightsCellsShowingIt) {
  newClassicGame();
  const BlockPtr target = firstBlank();
  const int number = target->number;
  tapButton(number);
  EXPECT_EQ(mediator().selectedNumberButton(), button(number));
  // A selected button is drawn at 0.6 and goes back to 1 when it is deselected.
  EXPECT_DOUBLE_EQ(button(number)->image()->alpha(), 0.6);
  int showing = 0;
  for (const auto& c : cells()) {
    // The highlight follows the number a cell shows, so a blank whose solution is this number
    // stays plain and gives nothing away.
    EXPECT_EQ(c->numberHighlight(), c->putNumber == number);
    showing += c->putNumber == number;
  }
  // Without at least one cell showing the number, the loop above would pass even if highlighting
  // did nothing.
  EXPECT_GT(showing, 0);
  EXPECT_EQ(sounds, (std::vector<std::string>{"botao"}));

  tapCell(target);
  EXPECT_EQ(target->putNumber, number);
  EXPECT_EQ(mediator().selectedNumberButton(), nullptr);
  EXPECT_DOUBLE_EQ(button(number)->image()->alpha(), 1);
  EXPECT_EQ(highlighted(&sudoku::view::game::Block::numberHighlight), 0);

  // The same button twice deselects it.
  tapButton(number);
  tapButton(number);
  EXPECT_EQ(mediator().selectedNumberButton(), nullptr);
}

TEST_F(GameMediatorTest, TouchingTheSelectedCellDeselectsAndGivenCellsCannotBeSelected) {
  newClassicGame();
  const BlockPtr target = firstBlank();
  // Tried first with nothing selected and then again with a selection, since a given cell must
  // neither gain the selection nor take it away.
  tapCell(firstGiven());
  EXPECT_EQ(mediator().selectedBlock(), nullptr) << "a given cell is never selected";
  tapCell(target);
  tapCell(firstGiven());
  EXPECT_EQ(mediator().selectedBlock(), target) << "touching a given cell leaves the selection";
  tapCell(target);
  EXPECT_EQ(mediator().selectedBlock(), nullptr);
  EXPECT_FALSE(target->selected());
  EXPECT_EQ(highlighted(&sudoku::view::game::Block::boardHighlight), 0);
}

TEST_F(GameMediatorTest, ARefusedEntryShowsInRedForOneSecondAndLeavesNoTrace) {
  newClassicGame();
  const BlockPtr target = firstBlank();
  const int wrong = conflictingNumber(target);
  // A 0 means that no conflicting number was found, and then the rest of the test would prove
  // nothing.
  ASSERT_NE(wrong, 0);
  tapCell(target);
  tapButton(wrong);
  // The refused number is only drawn in the cell; its value stays 0, so the rules never count it.
  EXPECT_EQ(target->putNumber, 0);
  EXPECT_TRUE(target->redFrame()->visible());
  EXPECT_TRUE(target->playerText()->visible());
  EXPECT_EQ(target->playerText()->text(), std::to_string(wrong));
  EXPECT_EQ(sounds, (std::vector<std::string>{"erro"}));
  EXPECT_EQ(countSeen(GameEvent::MARK_WRONG_NUMBER), 1);
  host.advance(0.9);
  EXPECT_TRUE(target->redFrame()->visible());
  // 1.1 seconds after the touch, just past the one second for which the refusal is shown.
  host.advance(0.2);
  EXPECT_FALSE(target->redFrame()->visible());
  EXPECT_FALSE(target->playerText()->visible());
  // Only accepted entries are kept for undo; otherwise the next undo would take back something
  // that never stood on the board.
  EXPECT_TRUE(controller().actionList().empty());
}

TEST_F(GameMediatorTest, TheEraserEmptiesTheSelectedCellAndWithoutOneOnlyClearsHighlights) {
  newClassicGame();
  const BlockPtr target = firstBlank();
  tapCell(target);
  tapButton(target->number);
  // The entry above has already dropped the cell selection, so the eraser has no cell to work on.
  tapControl(*view().eraseButton());
  EXPECT_EQ(countSeen(GameEvent::UNMARK_NUMBER), 0);
  tapButton(target->number);  // highlights the cell now showing it
  EXPECT_GT(highlighted(&sudoku::view::game::Block::numberHighlight), 0);
  tapControl(*view().eraseButton());
  EXPECT_EQ(highlighted(&sudoku::view::game::Block::numberHighlight), 0);
  EXPECT_EQ(countSeen(GameEvent::UNMARK_NUMBER), 0) << "no cell was selected";

  sounds.clear();
  // With the button still selected, touching the target would enter the number again instead of
  // selecting the cell.
  tapButton(target->number);  // deselect the button again
  tapCell(target);
  tapControl(*view().eraseButton());
  EXPECT_EQ(countSeen(GameEvent::UNMARK_NUMBER), 1);
  EXPECT_EQ(target->putNumber, 0);
  // The eraser button lets go of the cell, while the Backspace key keeps it selected.
  EXPECT_EQ(mediator().selectedBlock(), nullptr);
  EXPECT_EQ(sounds.back(), "borracha");
}

TEST_F(GameMediatorTest, UndoTakesBackTheEntryAndDimsTheUndoButtonWhenNothingIsLeft) {
  newClassicGame();
  EXPECT_DOUBLE_EQ(view().undoButton()->alpha(), GameView::DISABLED_CHILD_ALPHA);
  const BlockPtr target = firstBlank();
  tapCell(target);
  tapButton(target->number);
  EXPECT_DOUBLE_EQ(view().undoButton()->alpha(), 1);
  // The first blank is now another cell, because the target has been filled. It is selected here
  // so that undo has a selection to drop.
  tapCell(firstBlank());
  tapControl(*view().undoButton());
  EXPECT_EQ(target->putNumber, 0);
  EXPECT_EQ(mediator().selectedBlock(), nullptr) << "undo drops the selection";
  EXPECT_EQ(highlighted(&sudoku::view::game::Block::boardHighlight), 0);
  EXPECT_DOUBLE_EQ(view().undoButton()->alpha(), GameView::DISABLED_CHILD_ALPHA);
  EXPECT_EQ(sounds.back(), "botao");
  // A dimmed undo still answers and changes nothing.
  tapControl(*view().undoButton());
  // The events were not cleared in between, so this counts the undo that worked and the one with
  // nothing left.
  EXPECT_EQ(countSeen(GameEvent::UNDO), 2);
  EXPECT_EQ(target->putNumber, 0);
}

// Undo announces every number's availability, which draws each button unselected; the selected
// number must go with its look, by the undo button and by Ctrl+Z alike.
TEST_F(GameMediatorTest, UndoDropsTheSelectedNumberSoTheNextTouchedCellIsSelected) {
  newClassicGame();
  const BlockPtr entered = firstBlank();
  tapCell(entered);
  // This entry gives the first undo something to take back. By the second pass the list is empty,
  // so Ctrl+Z is checked with nothing to undo, and the selected number must go all the same.
  tapButton(entered->number);
  const std::vector<std::function<void()>> undos = {
      [this] { tapControl(*view().undoButton()); },
      [this] { host.pressKey(platform::app::Key::Z, {.ctrl = true}); },
  };
  for (std::size_t way = 0; way < undos.size(); ++way) {
    const BlockPtr target = firstBlank();
    const int number = target->number;
    tapButton(number);
    ASSERT_EQ(mediator().selectedNumberButton(), button(number)) << way;
    undos[way]();
    ASSERT_EQ(countSeen(GameEvent::UNDO), 1) << way;
    EXPECT_DOUBLE_EQ(button(number)->image()->alpha(), 1) << way;
    EXPECT_EQ(mediator().selectedNumberButton(), nullptr) << way << ": the button is drawn unselected";
    EXPECT_EQ(highlighted(&sudoku::view::game::Block::numberHighlight), 0) << way;

    // From here only the touch on the cell is recorded, so a single request would show that the
    // number was still selected underneath.
    events.clear();
    tapCell(target);
    EXPECT_EQ(target->putNumber, 0) << way << ": nothing was entered";
    EXPECT_EQ(countSeen(GameEvent::MARK_NUMBER_VERIFY), 0) << way;
    EXPECT_EQ(mediator().selectedBlock(), target) << way;
    // Deselects the cell, or the next pass would enter a number into it where it means to select a
    // button.
    tapCell(target);
    events.clear();
  }
}

TEST_F(GameMediatorTest, AHintFillsACellAsGivenAndCountsDownUntilTheButtonDims) {
  newClassicGame();
  // Holds pointers to the cells themselves, so after the hint the one that has turned into a given
  // cell can be found among them.
  const auto before = blanks();
  tapControl(*view().hintButton());
  const auto after = blanks();
  ASSERT_EQ(after.size() + 1, before.size());
  BlockPtr hinted;
  for (const auto& c : before) {
    if (c->isFixed) hinted = c;
  }
  ASSERT_TRUE(hinted);
  EXPECT_EQ(hinted->putNumber, hinted->number);
  EXPECT_TRUE(hinted->givenText()->visible());
  EXPECT_TRUE(hinted->yellowFrame()->visible());
  // The game started with ten hints and one is gone.
  EXPECT_EQ(view().hintsCounter()->text(), "9");
  EXPECT_EQ(sounds.back(), "dica");
  host.advance(1.1);
  EXPECT_FALSE(hinted->yellowFrame()->visible());

  // Nine more use up the rest, ten in all.
  for (int i = 0; i < 9; ++i) tapControl(*view().hintButton());
  EXPECT_EQ(view().hintsCounter()->text(), "0");
  EXPECT_DOUBLE_EQ(view().hintButton()->alpha(), GameView::DISABLED_CHILD_ALPHA);
  // With none left the button still clears the selection and plays its sound; nothing is placed.
  const auto left = blanks().size();
  tapCell(firstBlank());
  sounds.clear();
  tapControl(*view().hintButton());
  EXPECT_EQ(mediator().selectedBlock(), nullptr);
  EXPECT_EQ(blanks().size(), left);
  EXPECT_EQ(sounds, (std::vector<std::string>{"dica"}));
}

TEST_F(GameMediatorTest, TheClockCountsWallSecondsOnceTheControlsAnswer) {
  newClassicGame();
  EXPECT_EQ(view().clock()->text(), "00:00");
  host.advance(65);
  EXPECT_EQ(status().currentTime, 65);
  // 65 seconds are one minute and five seconds.
  EXPECT_EQ(view().clock()->text(), "01:05");
  // The wall clock runs in the background too, but the pause cover stops the game clock.
  host.sendToBackground();
  // Only the wall clock moves here, by 30 seconds; the pump then gives the game a chance to count
  // them, which it must not do.
  host.wallClock().advance(30);
  host.pump();
  host.bringToForeground();
  host.advance(0.2);
  EXPECT_EQ(status().currentTime, 65);
}

TEST_F(GameMediatorTest, AContinuedGameShowsItsSavedTimeAndCountsOnFromThere) {
  newClassicGame();
  tapCell(firstBlank());
  // The first blank is still the cell just selected, since nothing has been entered yet.
  tapButton(firstBlank()->number);
  host.advance(125);
  events.clear();
  tapControl(*view().homeButton());
  // The save has to come before the leaving, which resets the cells; the other way round an empty
  // board would be saved.
  EXPECT_EQ(seenTypes(),
            (std::vector<std::string>{GameEvent::SAVE_GAME, ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS,
                                      GameEvent::LEAVE_GAME}));
  EXPECT_FALSE(mediator().controlsActive());
  EXPECT_EQ(blanks().size(), cells().size()) << "every cell is reset";
  host.advance(1);

  // The lobby's continue: the saved board's values go into the model first.
  status().currentGameMode = 3;
  status().currentGameLevel = status().board3x3.level();
  status().currentHints = status().board3x3.hint();
  status().currentTime = status().board3x3.gametime();
  ASSERT_EQ(status().currentTime, 125);
  // The button still has its full look from the left game, so the dimming checked below must come
  // from continuing.
  ASSERT_DOUBLE_EQ(view().undoButton()->alpha(), 1) << "the left game had an entry to undo";
  navigate(ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
  send(GameEvent::CONTINUE_GAME);
  EXPECT_EQ(view().clock()->text(), "02:05");
  EXPECT_DOUBLE_EQ(view().undoButton()->alpha(), GameView::DISABLED_CHILD_ALPHA) << "nothing to undo yet";
  // The screen is still on its way in during these two seconds and they do not count: 125 plus the
  // next three gives 128, shown as 02:08.
  host.advance(2);
  ASSERT_TRUE(mediator().controlsActive());
  host.advance(3);
  EXPECT_EQ(status().currentTime, 128);
  EXPECT_EQ(view().clock()->text(), "02:08");
}

// The cells of the game screen are reused by the next game, so an entry of the left game that
// stayed in the undo list would write into the continued board.
TEST_F(GameMediatorTest, AGameContinuedInTheSameRunHasNothingToUndo) {
  newClassicGame();
  // The pointer stays good for the continued game because the screen keeps its cells and only
  // resets them.
  const BlockPtr kept = firstBlank();
  tapCell(kept);
  tapButton(kept->number);
  ASSERT_EQ(controller().actionList().size(), 1u);
  tapControl(*view().homeButton());
  host.advance(1);

  status().currentGameMode = 3;
  status().currentGameLevel = status().board3x3.level();
  status().currentHints = status().board3x3.hint();
  status().currentTime = status().board3x3.gametime();
  navigate(ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
  send(GameEvent::CONTINUE_GAME);
  host.advance(2);
  ASSERT_TRUE(mediator().controlsActive());
  // Makes sure the entry came back with the saved board; on an empty cell the undo below would
  // have nothing to damage.
  ASSERT_EQ(kept->putNumber, kept->number) << "the saved entry is on the board again";
  EXPECT_TRUE(controller().actionList().empty());
  // -1 is the position that goes with an empty list.
  EXPECT_EQ(controller().index(), -1);

  tapControl(*view().undoButton());
  EXPECT_EQ(kept->putNumber, kept->number) << "undo takes back nothing of the saved game";
  // The engine keeps its own grid for the rule check, and an undo that changed only this grid
  // would not show on the cell.
  EXPECT_EQ(
      controller().gameEngine->used[static_cast<std::size_t>(kept->indexX)][static_cast<std::size_t>(kept->indexY)],
      kept->number);
}

TEST_F(GameMediatorTest, PauseOpensThePauseScreenOnceAndResumeRestartsTheClock) {
  newClassicGame();
  host.advance(3);
  tapControl(*view().pauseButton());
  EXPECT_FALSE(mediator().timerRunning());
  EXPECT_EQ(countSeen(ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "botao"), 1);
  // Sent directly, as a second request to pause; with the clock already stopped it must not open
  // another pause screen.
  send(GameEvent::PAUSE_GAME);
  EXPECT_EQ(countSeen(ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS), 1) << "the clock was already stopped";
  host.advance(10);
  // The ten paused seconds are left out: three before the pause and two after it make five.
  EXPECT_EQ(status().currentTime, 3);
  send(GameEvent::RESUME_GAME);
  host.advance(2);
  EXPECT_EQ(status().currentTime, 5);
}

TEST_F(GameMediatorTest, GoingToTheBackgroundCoversTheBoardAndTheBackKeyOrContinueResumes) {
  newClassicGame();
  host.sendToBackground();
  host.bringToForeground();
  host.advance(0.1);
  EXPECT_TRUE(mediator().pauseFromAds());
  EXPECT_TRUE(view().pauseCover()->visible());
  // The cells are hidden, not just covered, so the puzzle cannot be studied while the clock stands
  // still.
  EXPECT_FALSE(view().blocksHolder()->visible());
  EXPECT_EQ(countSeen(ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS), 0);
  EXPECT_TRUE(host.pressKey(platform::app::Key::Back));
  EXPECT_FALSE(mediator().pauseFromAds());
  EXPECT_TRUE(mediator().timerRunning());
  EXPECT_TRUE(view().blocksHolder()->visible());

  // Covers the board a second time, because the back key has ended the first pause and the cover's
  // continue button needs one of its own.
  host.sendToBackground();
  host.bringToForeground();
  host.advance(0.1);
  tapControl(*view().pContrinueBtn());
  EXPECT_FALSE(view().pauseCover()->visible());
  EXPECT_TRUE(mediator().timerRunning());
  // Without the cover the back key pauses.
  EXPECT_TRUE(host.pressKey(platform::app::Key::Back));
  EXPECT_EQ(countSeen(ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS), 1);
}

TEST_F(GameMediatorTest, TheNumberANewGamePreselectsLooksSelectedOnceThePlayBegins) {
  // Starts the game directly, since newClassicGame would deselect the very number this test is
  // about.
  newGame(3, 1);
  const auto selected = mediator().selectedNumberButton();
  ASSERT_NE(selected, nullptr);
  EXPECT_DOUBLE_EQ(selected->image()->alpha(), 0.6) << "enabling the buttons must not hide the preselection";
  // Looks for a blank whose solution is the preselected number, so that the rules accept the
  // entry; null if there is none.
  const BlockPtr target = [&] {
    for (const auto& c : blanks()) {
      if (c->number == selected->number) return c;
    }
    return BlockPtr{};
  }();
  ASSERT_NE(target, nullptr);
  tapCell(target);
  EXPECT_EQ(target->putNumber, selected->number) << "a touched cell takes the number the player sees selected";
}

TEST_F(GameMediatorTest, WritingOverTheEntryOfACompleteNumberBringsItsButtonBack) {
  newGame(3, 4);
  if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
  // A number whose blanks are filled, and one of its cells where another number is accepted too.
  auto& engine = *controller().gameEngine;
  for (int n = 1; n <= 9; ++n) {
    // Gathered before anything is entered, because filling these cells takes them out of blanks().
    std::vector<BlockPtr> own;
    for (const auto& c : blanks()) {
      if (c->number == n) own.push_back(c);
    }
    // The puzzle already gives all of this number, so the player has no entry of it to write over.
    if (own.empty()) continue;
    for (const auto& c : own) {
      tapCell(c);
      tapButton(n);
    }
    // Once all its cells are filled, a number's button stops taking touches.
    ASSERT_FALSE(button(n)->image()->touchable()) << "number " << n << " is complete";
    for (const auto& c : own) {
      for (int other = 1; other <= 9; ++other) {
        // Asks the engine whether the other number fits this cell as the board stands now; a
        // refused one would leave n in place and show nothing.
        if (other == n || !engine.verificar(static_cast<unsigned>(c->indexX), static_cast<unsigned>(c->indexY),
                                            static_cast<unsigned>(other))) {
          continue;
        }
        tapCell(c);
        tapButton(other);
        ASSERT_EQ(c->putNumber, other);
        EXPECT_TRUE(button(n)->image()->touchable()) << "number " << n << " is missing again";
        EXPECT_DOUBLE_EQ(button(n)->alpha(), 1.0);
        // One cell that accepts a second number is enough. Until one is found, the numbers already
        // filled stay on the board and the search goes on with the next.
        return;
      }
    }
  }
  FAIL() << "no cell of this puzzle takes a second number";
}

TEST_F(GameMediatorTest, ANewGameSavedBeforeItsClockStartsHasPlayedNoTime) {
  newClassicGame();
  host.advance(30);
  ASSERT_EQ(status().currentTime, 30);
  tapControl(*view().homeButton());
  host.advance(1);
  // The saved 30 seconds are what must not turn up in the next game.
  ASSERT_EQ(status().board3x3.gametime(), 30);

  status().currentGameMode = 3;
  status().currentGameLevel = 1;
  // Mode and level are set before this event, and the new game is started only after the screen
  // change has been asked for.
  send(GameEvent::UPDATE_GAME_MODE);
  navigate(ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
  send(GameEvent::NEW_GAME);
  host.advance(2.6);  // started, still fading in: the clock has not run yet
  // The case depends on the clock not having started, so the test stops here if the controls
  // already answer.
  ASSERT_FALSE(mediator().controlsActive());
  // Going to the background saves the game at once, which is how a save can happen before the
  // first second is counted.
  host.sendToBackground();
  EXPECT_EQ(status().currentTime, 0);
  EXPECT_EQ(status().board3x3.gametime(), 0) << "the new game was saved with the last one's seconds";
  // The first game was level 2, so a 1 proves that the saved board is the new game's and not the
  // old one left in place.
  EXPECT_EQ(status().board3x3.level(), 1);
}

TEST_F(GameMediatorTest, LeavingFromUnderThePauseCoverEndsThatPauseForTheNextGame) {
  newClassicGame();
  host.sendToBackground();
  host.bringToForeground();
  host.advance(0.1);
  ASSERT_TRUE(mediator().pauseFromAds());
  // The home button works from under the cover too, so leaving has to end the pause that no resume
  // will end.
  tapControl(*view().homeButton());
  EXPECT_FALSE(mediator().pauseFromAds());
  host.advance(1);

  // Also clears the events, so the counts below belong to the second game alone.
  newClassicGame();
  // The back key resumes while a cover pause is on and opens the pause screen otherwise; a pause
  // left over from the first game would make this press resume.
  EXPECT_TRUE(host.pressKey(platform::app::Key::Back));
  EXPECT_EQ(countSeen(GameEvent::RESUME_GAME), 0);
  EXPECT_EQ(countSeen(ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS), 1) << "the first back key pauses";
}

}  // namespace
}  // namespace gametest
