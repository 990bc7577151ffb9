// The desktop's own controls on the game screen: keys for selection, entry, erasing, undo,
// hints and pause, and the Ctrl wheel as a pinch around the pointer. They answer only while the
// game screen is the current, touchable screen.

#include <SDL.h>

#include "platform/app/Key.h"
#include "sudoku/game/GameTestSupport.h"

namespace gametest {
namespace {

using platform::app::Key;

class DesktopInputTest : public GameFixture {
 protected:
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    GameFixture::TearDown();
  }
  void press(Key key, bool ctrl = false) { host.pressKey(key, {.ctrl = ctrl}); }
  // One wheel notch over a design point, as SDL reports it.
  void wheel(platform::Point design, float notches, bool ctrl) {
    SDL_SetModState(ctrl ? KMOD_LCTRL : KMOD_NONE);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = static_cast<Sint32>(design.x * host.designScale());
    e.wheel.mouseY = static_cast<Sint32>(design.y * host.designScale());
    host.app().handleEvent(e);
    host.pump();
    SDL_SetModState(KMOD_NONE);
  }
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
  for (int i = start->indexX + 1; i < side() && !expected; ++i) {
    if (!cell(i, start->indexY)->isFixed) expected = cell(i, start->indexY);
  }
  press(Key::Right);
  EXPECT_EQ(mediator().selectedBlock(), expected ? expected : start);
  press(Key::Left);
  EXPECT_EQ(mediator().selectedBlock(), start);

  press(platform::app::digitKey(start->number));
  EXPECT_EQ(start->putNumber, start->number);
  EXPECT_EQ(countSeen(GameEvent::MARK_NUMBER_VERIFY), 1);
  EXPECT_EQ(mediator().selectedBlock(), start) << "the keyboard keeps its place";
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
  EXPECT_EQ(countSeen(GameEvent::MARK_NUMBER_VERIFY), 2) << "A enters nothing on the 9 x 9 board";

  press(Key::P);
  EXPECT_EQ(countSeen(GameEvent::PAUSE_GAME), 1);
  EXPECT_FALSE(mediator().timerRunning());
  // The pause screen is current now: the game screen's keys are silent.
  host.advance(1);
  press(Key::H);
  EXPECT_EQ(countSeen(GameEvent::HINT_NUMBER), 1);
}

TEST_F(DesktopInputTest, LettersAToGEnterTenToSixteenOnTheAdvancedBoard) {
  newGame(4, 2);
  press(Key::Down);
  const BlockPtr target = mediator().selectedBlock();
  ASSERT_TRUE(target);
  // Pick a blank whose solution is 10 or more.
  BlockPtr big;
  for (const auto& c : blanks()) {
    if (c->number >= 10) big = c;
  }
  ASSERT_TRUE(big);
  tapCell(target);  // deselect
  tapCell(big);
  press(platform::app::letterKey(static_cast<char>('a' + big->number - 10)));
  EXPECT_EQ(big->putNumber, big->number);
  press(Key::Space);
  EXPECT_EQ(countSeen(GameEvent::PAUSE_GAME), 1);
}

TEST_F(DesktopInputTest, CtrlWheelZoomsTheAdvancedBoardAroundThePointer) {
  newGame(4, 1);
  const auto& board = *view().gameHolder();
  const platform::Point pointer = centreOf(*view().boardClip());
  const platform::Point under = board.globalToLocal({pointer.x * host.designScale(), pointer.y * host.designScale()});

  wheel(pointer, 1, false);
  EXPECT_DOUBLE_EQ(board.scaleX(), 1) << "without Ctrl the wheel does nothing";
  wheel(pointer, 1, true);
  EXPECT_NEAR(board.scaleX(), 1.1, 1e-9);
  wheel(pointer, 2, true);
  EXPECT_NEAR(board.scaleX(), 1.1 * 1.21, 1e-9);
  const platform::Point stillUnder =
      board.globalToLocal({pointer.x * host.designScale(), pointer.y * host.designScale()});
  EXPECT_NEAR(stillUnder.x, under.x, 1e-6) << "the point under the pointer stays";
  EXPECT_NEAR(stillUnder.y, under.y, 1e-6);
  for (int i = 0; i < 10; ++i) wheel(pointer, 1, true);
  EXPECT_DOUBLE_EQ(board.scaleX(), 2) << "held at twice the base scale";
  EXPECT_TRUE(view().zoomOutButton()->visible());
  for (int i = 0; i < 20; ++i) wheel(pointer, -1, true);
  EXPECT_DOUBLE_EQ(board.scaleX(), 1);
  const platform::Rect b = board.getBounds(view().boardClip().get());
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
