// The desktop's own controls on the game screen: keys for selection, entry, erasing, undo,
// hints and pause, and the Ctrl wheel as a pinch around the pointer. They answer only while the
// game screen is the current, touchable screen.

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/app/Key.h"
#include "sudoku/game/GameTestSupport.h"
#include "sudoku/mediator/BoardInput.h"
#include "sudoku/mediator/PauseGameMediator.h"

namespace gametest {
namespace {

using platform::app::Key;

// Drives a running game with simulated key presses and wheel events and judges the result by three
// things: the mediator's selection, the numbers in the cells and the list of recorded events. That
// list keeps growing during a test, so a step that needs a fresh count clears it first. Time moves
// only when a test advances the host, which lets it stop inside the wait for a second digit or
// before a screen change has finished. Cells are taken from the puzzle that was dealt, so
// expectations are worked out from the board rather than written down as positions.
class DesktopInputTest : public GameFixture {
 protected:
  // SDL's modifier state belongs to the whole process, so a Ctrl left down here would still be
  // held in the next test.
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    GameFixture::TearDown();
  }
  void press(Key key, bool ctrl = false) { host.pressKey(key, {.ctrl = ctrl}); }
  // One wheel notch over a design point, as SDL reports it.
  void wheel(platform::Point design, float notches, bool ctrl) {
    // SDL's wheel event has no modifier field, so Ctrl has to be put into SDL's global state
    // before the event is handled.
    SDL_SetModState(ctrl ? KMOD_LCTRL : KMOD_NONE);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-number field drops any fraction and preciseY keeps it; the two agree for the whole
    // notches used here.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // Mouse positions are in window units, so the design point is scaled first and then cut to a
    // whole number.
    e.wheel.mouseX = static_cast<Sint32>(design.x * host.designScale());
    e.wheel.mouseY = static_cast<Sint32>(design.y * host.designScale());
    host.app().handleEvent(e);
    host.pump();
    // Ctrl is released only after the pump, so it counts as held both while the event is handled
    // and during the frame that follows.
    SDL_SetModState(KMOD_NONE);
  }
  // Walks the screen line by line, with indexX running fastest. Free means not given, so a cell
  // the player has already filled counts too, unlike in blanks(). Returns null if no cell is free.
  BlockPtr firstFreeOnScreen() {
    for (int j = 0; j < side(); ++j) {
      for (int i = 0; i < side(); ++i) {
        if (!cell(i, j)->isFixed) return cell(i, j);
      }
    }
    return nullptr;
  }
};

TEST_F(DesktopInputTest, ArrowsMoveOverFreeCellsAndDigitsEnterThroughTheRuleCheck) {
  newGame(3, 2);
  press(Key::Right);
  const BlockPtr start = firstFreeOnScreen();
  ASSERT_EQ(mediator().selectedBlock(), start) << "the first arrow selects the first free cell";
  EXPECT_EQ(mediator().selectedNumberButton(), nullptr) << "the preselected number gives way";

  // Right moves across the screen (the row index) to the next free cell, skipping given ones.
  BlockPtr expected;
  // Stops at the first free cell to the right; expected stays null when there is none, and then
  // the cursor has to stay on start.
  for (int i = start->indexX + 1; i < side() && !expected; ++i) {
    if (!cell(i, start->indexY)->isFixed) expected = cell(i, start->indexY);
  }
  press(Key::Right);
  EXPECT_EQ(mediator().selectedBlock(), expected ? expected : start);
  // This holds in both cases: start is the first free cell of its line, so if Right could not
  // move, Left finds nothing to move to either.
  press(Key::Left);
  EXPECT_EQ(mediator().selectedBlock(), start);

  press(platform::app::digitKey(start->number));
  EXPECT_EQ(start->putNumber, start->number);
  EXPECT_EQ(countSeen(GameEvent::MARK_NUMBER_VERIFY), 1);
  EXPECT_EQ(mediator().selectedBlock(), start) << "the keyboard keeps its place";
  // A number the rules refuse at this cell. The refused entry must leave the right number from the
  // step before in place.
  const int wrong = conflictingNumber(start);
  press(platform::app::digitKey(wrong));
  EXPECT_EQ(countSeen(GameEvent::MARK_WRONG_NUMBER), 1);
  EXPECT_EQ(start->putNumber, start->number);

  press(Key::Backspace);
  EXPECT_EQ(start->putNumber, 0);
  EXPECT_EQ(countSeen(GameEvent::UNMARK_NUMBER), 1);
  press(Key::Z, true);
  EXPECT_EQ(start->putNumber, start->number) << "Ctrl+Z undoes the erasing";
  EXPECT_EQ(countSeen(GameEvent::UNDO), 1);

  press(Key::H);
  EXPECT_EQ(countSeen(GameEvent::HINT_NUMBER), 1);
  press(Key::A);
  // Nothing has cleared the events, so the two requests are the right number and the refused one
  // above; a third would mean that A had entered something.
  EXPECT_EQ(countSeen(GameEvent::MARK_NUMBER_VERIFY), 2) << "A enters nothing on the 9 x 9 board";

  press(Key::P);
  EXPECT_EQ(countSeen(GameEvent::PAUSE_GAME), 1);
  EXPECT_FALSE(mediator().timerRunning());
  // The pause screen is current now: the game screen's keys are silent.
  host.advance(1);
  press(Key::H);
  // The total is still the 1 from before the pause, so this second H placed no hint.
  EXPECT_EQ(countSeen(GameEvent::HINT_NUMBER), 1);
}

TEST_F(DesktopInputTest, LettersAToGEnterTenToSixteenOnTheAdvancedBoard) {
  newGame(4, 2);
  press(Key::Down);
  const BlockPtr target = mediator().selectedBlock();
  ASSERT_TRUE(target);
  // Pick a blank whose solution is 10 or more.
  BlockPtr big;
  // There is no break, so this ends with the last fitting blank. It may be the target itself: the
  // two taps below then deselect it and select it again.
  for (const auto& c : blanks()) {
    if (c->number >= 10) big = c;
  }
  ASSERT_TRUE(big);
  tapCell(target);  // deselect
  tapCell(big);
  // Letters go on where the digits stop: a solution of 12 gives 'a' + 2, the C key, and 16 gives
  // G.
  press(platform::app::letterKey(static_cast<char>('a' + big->number - 10)));
  EXPECT_EQ(big->putNumber, big->number);
  press(Key::Space);
  EXPECT_EQ(countSeen(GameEvent::PAUSE_GAME), 1);
}

TEST_F(DesktopInputTest, BackspaceAndDeleteEraseAndKeepTheCursorOnTheErasedCell) {
  newGame(3, 2);
  // The second pass starts with the cursor where the first one left it, so its first Down moves on
  // from there instead of selecting the first free cell.
  for (const Key erase : {Key::Backspace, Key::Delete}) {
    press(Key::Down);
    const BlockPtr target = mediator().selectedBlock();
    ASSERT_TRUE(target);
    press(platform::app::digitKey(target->number));
    ASSERT_EQ(target->putNumber, target->number);
    // Drops the events of the entry, so the count below covers the erasing alone.
    events.clear();
    press(erase);
    EXPECT_EQ(target->putNumber, 0);
    EXPECT_EQ(countSeen(GameEvent::UNMARK_NUMBER), 1);
    EXPECT_EQ(mediator().selectedBlock(), target) << "the cursor stays on the erased cell";
    // The mediator's cursor and the cell's own selected look are separate, so both are checked.
    EXPECT_TRUE(target->selected());
    // The next arrow moves on from the erased cell, not from the first free cell.
    BlockPtr below;
    for (int j = target->indexY + 1; j < side() && !below; ++j) {
      if (!cell(target->indexX, j)->isFixed) below = cell(target->indexX, j);
    }
    press(Key::Down);
    // With no free cell further down the column, the cursor stays where it is.
    EXPECT_EQ(mediator().selectedBlock(), below ? below : target);
  }
}

TEST_F(DesktopInputTest, PAndSpaceResumeFromThePauseScreenAsItsContinueButtonDoes) {
  newGame(3, 1);
  auto& pauseView = *harness.mediators().pause->view;
  // Each key is tried for both jobs, first pausing on the game screen and then resuming on the
  // pause screen.
  for (const Key key : {Key::P, Key::Space}) {
    press(key);
    EXPECT_EQ(countSeen(GameEvent::PAUSE_GAME), 1);
    EXPECT_EQ(countSeen(GameEvent::RESUME_GAME), 0) << "the key that paused does not resume at once";
    // Gives the pause screen time to become the current one, which the next press depends on.
    host.advance(1);
    ASSERT_EQ(nav().currentView().get(), &pauseView);
    events.clear();
    press(key);
    // Comparing the whole list also shows that the same press did not reach the game screen and
    // pause again.
    EXPECT_EQ(seenTypes(), std::vector<std::string>{GameEvent::RESUME_GAME});
    EXPECT_TRUE(mediator().timerRunning());
    host.advance(1);
    EXPECT_FALSE(pauseView.visible());
    EXPECT_EQ(nav().currentView().get(), &view());
    press(Key::H);
    EXPECT_EQ(countSeen(GameEvent::HINT_NUMBER), 1) << "the board's keys answer again";
    // The next pass expects its counts to start from zero.
    events.clear();
  }
}

// What a typed 1 does on the 16 x 16 board, with the cursor on a free cell `a`; `b` is another
// free cell. Entries are (number, cell) in the order they were asked for.
TEST_F(DesktopInputTest, OnTheAdvancedBoardAOneWaitsForASecondDigit) {
  newGame(4, 2);
  // The number the new game preselected would go into the first touched cell.
  if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
  const auto free = blanks();
  ASSERT_GE(free.size(), 20u);
  using Act = std::function<void(const BlockPtr& b)>;
  const double wait = sudoku::mediator::BoardInput::SECOND_DIGIT_WAIT;
  const struct Case {
    const char* name;
    Act act;
    std::vector<std::pair<int, char>> entries;  // 'a' or 'b'
    char cursorAfter;                           // where the cursor is afterwards
  } cases[] = {
      {"1 6",
       [this](const BlockPtr&) {
         // The 1 is held back and the 6 completes it: 10 + 6 = 16.
         press(Key::Digit1);
         press(Key::Digit6);
       },
       {{16, 'a'}},
       'a'},
      {"1 0",
       [this](const BlockPtr&) {
         // A 0 is no number of its own, but after a waiting 1 it makes 10.
         press(Key::Digit1);
         press(Key::Digit0);
       },
       {{10, 'a'}},
       'a'},
      {"1 1",
       [this](const BlockPtr&) {
         // Two separate presses make 11, unlike the held key further down, whose further presses
         // are marked as repeats.
         press(Key::Digit1);
         press(Key::Digit1);
       },
       {{11, 'a'}},
       'a'},
      {"1 then the moment passes",
       [this, wait](const BlockPtr&) {
         // Nothing follows within the wait, so the 1 is entered alone.
         press(Key::Digit1);
         host.advance(wait + 0.1);
       },
       {{1, 'a'}},
       'a'},
      {"1 held down",
       [this](const BlockPtr&) {
         press(Key::Digit1);
         // Repeats from a held key must not count as the second digit, or holding 1 would enter
         // 11.
         host.pressKey(Key::Digit1, {.repeat = true});
         host.pressKey(Key::Digit1, {.repeat = true});
       },
       {{1, 'a'}},
       'a'},
      {"1 7",
       [this](const BlockPtr&) {
         // 17 is more than the board's 16, so the 1 is entered by itself and the 7 follows as its
         // own number.
         press(Key::Digit1);
         press(Key::Digit7);
       },
       {{1, 'a'}, {7, 'a'}},
       'a'},
      {"1 and a letter",
       [this](const BlockPtr&) {
         // C already stands for 12 and cannot complete a 1, so the 1 goes in first and the 12
         // after it.
         press(Key::Digit1);
         press(Key::C);
       },
       {{1, 'a'}, {12, 'a'}},
       'a'},
      {"digits 2-9 at once", [this](const BlockPtr&) { press(Key::Digit2); }, {{2, 'a'}}, 'a'},
      {"1 then a touch on another cell",
       [this](const BlockPtr& b) {
         // The 1 belongs to the cell that was selected when it was typed, so it must be entered
         // before the cursor moves to b.
         press(Key::Digit1);
         tapCell(b);
       },
       {{1, 'a'}},
       'b'},
      {"1 then Backspace",
       [this](const BlockPtr&) {
         // The 1 is still asked for before it is erased, so it is listed although the cell ends up
         // empty.
         press(Key::Digit1);
         press(Key::Backspace);
       },
       {{1, 'a'}},
       'a'},
      {"1 then the eraser",
       [this](const BlockPtr&) {
         // The same order as with Backspace, but the eraser button also drops the selection, hence
         // '-'.
         press(Key::Digit1);
         tapControl(*view().eraseButton());
       },
       {{1, 'a'}},
       '-'},
  };
  std::size_t next = 0;
  for (const auto& c : cases) {
    const BlockPtr a = free[next++], b = free[next++];
    tapCell(a);
    ASSERT_EQ(mediator().selectedBlock(), a) << c.name;
    events.clear();
    c.act(b);
    // Whatever happened, nothing more is on its way.
    host.advance(wait + 0.1);
    std::vector<std::pair<int, char>> entries;
    for (const auto& e : events) {
      // This event is the request, sent whether or not the rules accept the number, so the cases
      // need not choose numbers that fit the cell.
      if (e.type == GameEvent::MARK_NUMBER_VERIFY) entries.emplace_back(e.number, e.block == a ? 'a' : 'b');
    }
    EXPECT_EQ(entries, c.entries) << c.name;
    // Any other mark, such as '-', means that no cell is selected.
    const BlockPtr cursor = c.cursorAfter == 'a' ? a : c.cursorAfter == 'b' ? b : nullptr;
    EXPECT_EQ(mediator().selectedBlock(), cursor) << c.name;
    // The next case must start without a cursor, and so must the check after the loop.
    if (mediator().selectedBlock()) tapCell(mediator().selectedBlock());  // deselect
  }

  // Without a cursor two digits choose the number button.
  ASSERT_EQ(mediator().selectedBlock(), nullptr);
  press(Key::Digit1);
  EXPECT_EQ(mediator().selectedNumberButton(), nullptr) << "the 1 still waits";
  press(Key::Digit3);
  ASSERT_TRUE(mediator().selectedNumberButton());
  // The 1 and the 3 together choose button 13.
  EXPECT_EQ(mediator().selectedNumberButton()->number, 13);
}

TEST_F(DesktopInputTest, PausingEntersAWaitingOneBeforeTheSaveAndTheBackgroundDropsIt) {
  newGame(4, 2);
  if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
  const double wait = sudoku::mediator::BoardInput::SECOND_DIGIT_WAIT;
  const struct {
    const char* name;
    std::function<void()> pause;
  } ways[] = {
      {"P", [this] { press(Key::P); }},
      {"the back key", [this] { press(Key::Back); }},
      {"the pause button", [this] { tapControl(*view().pauseButton()); }},
  };
  const auto free = blanks();
  std::size_t next = 0;
  for (const auto& way : ways) {
    const BlockPtr a = free[next++];
    tapCell(a);
    events.clear();
    press(Key::Digit1);
    way.pause();
    const auto types = seenTypes();
    // Positions in the list of types are used below as positions in events, so the two must run in
    // step.
    const auto entry = std::find(types.begin(), types.end(), GameEvent::MARK_NUMBER_VERIFY);
    const auto save = std::find(types.begin(), types.end(), GameEvent::SAVE_GAME);
    ASSERT_NE(entry, types.end()) << way.name << ": the 1 is entered";
    EXPECT_EQ(events[static_cast<std::size_t>(entry - types.begin())].number, 1) << way.name;
    EXPECT_EQ(events[static_cast<std::size_t>(entry - types.begin())].block, a) << way.name;
    EXPECT_LT(entry, save) << way.name << ": before the pause saves the game";
    host.advance(1);
    press(Key::Space);  // resume from the pause screen
    // Passes the whole wait after the resume: a 1 that was entered at the pause but still held as
    // waiting would show up as a second request.
    host.advance(wait + 0.1);
    EXPECT_EQ(countSeen(GameEvent::MARK_NUMBER_VERIFY), 1) << way.name;
    ASSERT_TRUE(mediator().timerRunning()) << way.name;
    if (mediator().selectedBlock()) tapCell(mediator().selectedBlock());
  }

  // Going to the background saves at once; the 1 is not entered under the cover, then or later.
  const BlockPtr a = free[next++];
  tapCell(a);
  events.clear();
  press(Key::Digit1);
  // No time has passed since the key press, so the 1 is still waiting when the game is covered.
  host.sendToBackground();
  host.bringToForeground();
  ASSERT_TRUE(mediator().pauseFromAds());
  host.advance(wait + 0.1);
  EXPECT_EQ(countSeen(GameEvent::MARK_NUMBER_VERIFY), 0) << "under the cover";
  press(Key::P);  // resume from the cover
  ASSERT_TRUE(mediator().timerRunning());
  // The wait is passed twice, once under the cover and once here, because a 1 that was merely held
  // back could surface after the resume.
  host.advance(wait + 0.1);
  EXPECT_EQ(countSeen(GameEvent::MARK_NUMBER_VERIFY), 0) << "after the return";
  EXPECT_EQ(mediator().selectedBlock(), a) << "the cursor is where it was";
}

TEST_F(DesktopInputTest, OnTheClassicBoardAOneIsEnteredAtOnce) {
  newGame(3, 2);
  press(Key::Down);
  const BlockPtr target = mediator().selectedBlock();
  ASSERT_TRUE(target);
  press(Key::Digit1);
  press(Key::Digit2);
  std::vector<int> entered;
  for (const auto& e : events) {
    // Requests are collected whether accepted or not, so both digits are listed although they go
    // to the same cell.
    if (e.type == GameEvent::MARK_NUMBER_VERIFY) entered.push_back(e.number);
  }
  EXPECT_EQ(entered, (std::vector<int>{1, 2})) << "no wait and no 12 on the 9 x 9 board";
}

TEST_F(DesktopInputTest, CtrlWheelZoomsTheAdvancedBoardAroundThePointer) {
  newGame(4, 1);
  const auto& board = *view().gameHolder();
  const platform::Point pointer = centreOf(*view().boardClip());
  // Remembers which spot of the board lies under the pointer before any zoom; globalToLocal takes
  // scaled coordinates, not design ones.
  const platform::Point under = board.globalToLocal({pointer.x * host.designScale(), pointer.y * host.designScale()});

  wheel(pointer, 1, false);
  EXPECT_DOUBLE_EQ(board.scaleX(), 1) << "without Ctrl the wheel does nothing";
  wheel(pointer, 1, true);
  EXPECT_NEAR(board.scaleX(), 1.1, 1e-9);
  wheel(pointer, 2, true);
  // Each notch multiplies the scale by 1.1, so two more give 1.21 on top of the first 1.1, about
  // 1.331 in all.
  EXPECT_NEAR(board.scaleX(), 1.1 * 1.21, 1e-9);
  const platform::Point stillUnder =
      board.globalToLocal({pointer.x * host.designScale(), pointer.y * host.designScale()});
  EXPECT_NEAR(stillUnder.x, under.x, 1e-6) << "the point under the pointer stays";
  EXPECT_NEAR(stillUnder.y, under.y, 1e-6);
  // Ten more notches would reach about 3.45, well past the limit.
  for (int i = 0; i < 10; ++i) wheel(pointer, 1, true);
  EXPECT_DOUBLE_EQ(board.scaleX(), 2) << "held at twice the base scale";
  EXPECT_TRUE(view().zoomOutButton()->visible());
  // Twenty notches back from 2 would end near 0.3, so the lower limit has to hold the scale at 1.
  for (int i = 0; i < 20; ++i) wheel(pointer, -1, true);
  EXPECT_DOUBLE_EQ(board.scaleX(), 1);
  const platform::Rect b = board.getBounds(view().boardClip().get());
  // Measured in the clip's own coordinates: neither the left nor the top edge of the board may lie
  // inside the clip and leave a gap there.
  EXPECT_LE(b.x, 1e-6);
  EXPECT_LE(b.y, 1e-6);

  // Outside the board, and on the classic board, the wheel changes nothing.
  wheel({20, 920}, 1, true);
  EXPECT_DOUBLE_EQ(board.scaleX(), 1);
  send(GameEvent::LEAVE_GAME);
  newGame(3, 1);
  wheel(centreOf(*view().boardClip()), 1, true);
  EXPECT_DOUBLE_EQ(view().gameHolder()->scaleX(), 1);
}

}  // namespace
}  // namespace gametest
