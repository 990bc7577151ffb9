// Pencil marks on the game screen, through the real program: the pencil tool (its button and the
// N key), marks toggled in empty cells without the rule check, an entry clearing its number's
// marks from its row, column and block, the eraser, undo and redo, hints, the pause cover and a
// new game.

#include <algorithm>
#include <string>
#include <vector>

#include "mobile/locale/LocaleManager.h"
#include "platform/app/Key.h"
#include "sudoku/game/GameTestSupport.h"
#include "sudoku/mediator/BoardInput.h"
#include "sudoku/model/PencilMarks.h"
#include "sudoku/view/BaseView.h"

namespace gametest {
namespace {

using platform::app::Key;
using sudoku::model::PencilMarks;
using sudoku::view::BaseView;

// Makes pencil marks with real touches and keys, then checks each result in two places: the cell
// in the view and the marks in the game status, which have to agree. Most tests switch the tool on
// with setPencil, write marks with mark, and then act through an entry, the eraser, undo, a hint
// or the pause. The controller's action list serves as the measure of what counts as one step.
// Selection carries over from tap to tap, so the helpers clear it around each group of marks;
// otherwise a leftover number or cell would receive the next touch.
class PencilMarksTest : public GameFixture {
 protected:
  bool pencilOn() { return mediator().pencilOn(); }
  // The button toggles, so it is tapped just when the state differs. The tap also plays a sound,
  // which is why tests that count sounds clear the list after calling this.
  void setPencil(bool on) {
    if (pencilOn() != on) tapControl(*view().pencilButton());
    ASSERT_EQ(pencilOn(), on);
  }
  // Neither a cell nor a number chosen, so the next touch only chooses.
  void clearSelection() {
    // A second tap on a chosen button or cell releases it. The number goes first, because tapping
    // a cell while a number is chosen would write that number into it.
    if (const auto chosen = mediator().selectedNumberButton()) tapButton(chosen->number);
    if (const auto chosen = mediator().selectedBlock()) tapCell(chosen);
    ASSERT_EQ(mediator().selectedNumberButton(), nullptr);
    ASSERT_EQ(mediator().selectedBlock(), nullptr);
  }
  // With the pencil on: the cell, then each number.
  void mark(const BlockPtr& c, std::initializer_list<int> numbers) {
    // Marks toggle, so calling this twice with the same number takes the mark away again. The cell
    // stays chosen between the numbers, which lets one tap on it serve the whole list.
    clearSelection();
    tapCell(c);
    for (const int n : numbers) tapButton(n);
    clearSelection();
  }
  // Number n is held in bit n - 1, so {1, 3} sets bits 0 and 2. Numbers start at 1; a 0 would wrap
  // round to a huge index.
  static PencilMarks::Marks marksOf(std::initializer_list<int> numbers) {
    PencilMarks::Marks m;
    for (const int n : numbers) m.set(static_cast<size_t>(n - 1));
    return m;
  }
  // Reads the copy in the game status, under the mode being played, independently of the marks the
  // cell object holds for drawing.
  PencilMarks::Marks modelMarks(const BlockPtr& c) {
    return status().pencilMarks.at(status().currentGameMode, c->indexX, c->indexY);
  }
  // A mark counts as shown when its layer and its own text are both visible and the text spells
  // the number. The text may be null, so it is tested before use.
  bool markShown(const BlockPtr& c, int n) {
    const auto text = c->markText(n);
    return c->marksLayer()->visible() && text && text->visible() && text->text() == std::to_string(n);
  }
  // Integer division gives the block: on the nine board, (0,0) and (2,1) share no line but both
  // fall in block 0,0. A cell is a peer of itself, so callers that must exclude it do so
  // themselves.
  bool peers(const BlockPtr& a, const BlockPtr& b) {
    const int m = side() == 16 ? 4 : 3;
    return a->indexX == b->indexX || a->indexY == b->indexY ||
           (a->indexX / m == b->indexX / m && a->indexY / m == b->indexY / m);
  }
};

TEST_F(PencilMarksTest, TheToolComesOnAndOffByItsButtonAndByNAndLooksLitWhileOn) {
  newGame(3, 1);
  EXPECT_FALSE(pencilOn());
  EXPECT_EQ(view().pencilPicture()->texture(), BaseView::gameTexture("Inicial_BtPencil"));
  EXPECT_EQ(view().pencilLabel()->text(), mobile::locale::LocaleManager::getString("game.tool.pencil"));
  EXPECT_EQ(view().pencilLabel()->text(), "Pencil");

  tapControl(*view().pencilButton());
  EXPECT_TRUE(pencilOn());
  EXPECT_TRUE(view().pencilOn());
  EXPECT_EQ(view().pencilPicture()->texture(), BaseView::gameTexture("Inicial_BtPencilOn"));
  EXPECT_EQ(view().pencilBackground()->color(), GameView::PENCIL_LIT);
  // The whole list is compared, so the tap must make exactly one sound. It starts empty because
  // newGame clears it.
  EXPECT_EQ(sounds, std::vector<std::string>{"botao"});

  host.pressKey(Key::N);
  EXPECT_FALSE(pencilOn());
  EXPECT_EQ(view().pencilPicture()->texture(), BaseView::gameTexture("Inicial_BtPencil"));
  EXPECT_EQ(view().pencilBackground()->color(), BaseView::TINT);
  host.pressKey(Key::N);
  EXPECT_TRUE(pencilOn());

  // Behind the pause cover the key does nothing, and the tool takes no touches.
  host.sendToBackground();
  host.bringToForeground();
  ASSERT_TRUE(mediator().pauseFromAds());
  host.pressKey(Key::N);
  // The tool was on before the pause, so a key press that got through would have switched it off.
  EXPECT_TRUE(pencilOn());
  EXPECT_FALSE(view().pencilButton()->touchable());
}

TEST_F(PencilMarksTest, AMarkTogglesInAnEmptyCellWithoutTheRuleCheckAndAFilledCellTakesNone) {
  newGame(3, 2);
  const BlockPtr c = firstBlank();
  // Picks a number the rule check would refuse as an entry, so a mark of it shows that the check
  // is skipped. Zero means the line holds no given cell, and the test could prove nothing.
  const int refused = conflictingNumber(c);
  ASSERT_NE(refused, 0);
  setPencil(true);
  sounds.clear();

  mark(c, {refused});
  EXPECT_EQ(c->marks(), marksOf({refused}));
  EXPECT_EQ(modelMarks(c), marksOf({refused}));
  EXPECT_TRUE(markShown(c, refused));
  EXPECT_EQ(c->putNumber, 0);
  EXPECT_EQ(countSeen(GameEvent::MARK_NUMBER_VERIFY), 0) << "marks are not checked against the rules";
  EXPECT_EQ(countSeen(GameEvent::MARK_WRONG_NUMBER), 0);
  // Counted by name, since the other taps inside mark may add sounds of their own to the list.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "rabisco01"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "erro"), 0);
  EXPECT_EQ(controller().actionList().size(), 1u);
  EXPECT_DOUBLE_EQ(view().undoButton()->alpha(), 1) << "a mark is a step to undo";

  mark(c, {refused});
  EXPECT_TRUE(c->marks().none());
  EXPECT_TRUE(modelMarks(c).none());
  EXPECT_FALSE(c->marksLayer()->visible());
  // Taking a mark away is a step of its own and does not cancel the first, so the list grows from
  // 1 to 2.
  EXPECT_EQ(controller().actionList().size(), 2u);

  // The same cell holding an entry: a number with the pencil on changes nothing.
  setPencil(false);
  tapCell(c);
  tapButton(c->number);
  ASSERT_EQ(c->putNumber, c->number);
  setPencil(true);
  sounds.clear();
  const auto steps = controller().actionList().size();
  // Any number other than the one entered will do; the remainder keeps it within 1 to 9.
  mark(c, {c->number % 9 + 1});
  EXPECT_TRUE(c->marks().none());
  EXPECT_EQ(c->putNumber, c->number);
  EXPECT_EQ(controller().actionList().size(), steps);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "rabisco01"), 0);
}

TEST_F(PencilMarksTest, MarksGoInTheirPlacesOfAThreeByThreeGridAndTheChoiceStaysForTheNextMark) {
  newGame(3, 3);
  const auto free = blanks();
  ASSERT_GE(free.size(), 3u);
  setPencil(true);
  clearSelection();

  // Cell first: the cell stays chosen for several marks.
  tapCell(free[0]);
  for (const int n : {1, 2, 4, 9}) tapButton(n);
  EXPECT_EQ(mediator().selectedBlock(), free[0]);
  EXPECT_EQ(free[0]->marks(), marksOf({1, 2, 4, 9}));
  const auto at = [&](int n) { return free[0]->markText(n); };
  EXPECT_GT(at(2)->x(), at(1)->x());
  EXPECT_DOUBLE_EQ(at(2)->y(), at(1)->y());
  EXPECT_DOUBLE_EQ(at(4)->x(), at(1)->x()) << "4 starts the second line";
  EXPECT_GT(at(4)->y(), at(1)->y());
  EXPECT_GT(at(9)->x(), at(2)->x());
  EXPECT_GT(at(9)->y(), at(4)->y());
  // Every mark stays inside the cell's face.
  const auto face = free[0]->base()->getBounds(free[0].get());
  // 1 and 9 sit in opposite corners of the grid, so between them they test all four edges of the
  // face.
  for (const int n : {1, 9}) {
    const auto box = at(n)->getBounds(free[0].get());
    EXPECT_GE(box.x, face.x - 1e-6);
    EXPECT_GE(box.y, face.y - 1e-6);
    EXPECT_LE(box.right(), face.right() + 1e-6);
    EXPECT_LE(box.bottom(), face.bottom() + 1e-6);
  }

  // Number first: the number stays chosen for the next cells.
  clearSelection();
  tapButton(5);
  tapCell(free[1]);
  tapCell(free[2]);
  EXPECT_EQ(mediator().selectedNumberButton(), button(5));
  EXPECT_EQ(free[1]->marks(), marksOf({5}));
  EXPECT_EQ(free[2]->marks(), marksOf({5}));
}

TEST_F(PencilMarksTest, AnEntryClearsItsNumberFromItsRowColumnAndBlockOnlyAndUndoBringsThemBack) {
  newGame(3, 4);
  // An empty cell with empty cells in its row (outside its block), its column (outside its
  // block), its block (off both lines) and somewhere unrelated.
  BlockPtr target, inRow, inColumn, inBlock, elsewhere;
  for (const auto& t : blanks()) {
    // Cells found for the previous candidate must not carry over, or the test could mix neighbours
    // of two different targets.
    inRow = inColumn = inBlock = elsewhere = nullptr;
    for (const auto& o : blanks()) {
      if (o == t) continue;
      const bool sameBlock = o->indexX / 3 == t->indexX / 3 && o->indexY / 3 == t->indexY / 3;
      if (o->indexX == t->indexX && !sameBlock && !inRow) inRow = o;
      if (o->indexY == t->indexY && !sameBlock && !inColumn) inColumn = o;
      // Each neighbour is related to the target in one way alone. This one shares the block but
      // neither line, so if its mark goes, the block rule cleared it.
      if (sameBlock && o->indexX != t->indexX && o->indexY != t->indexY && !inBlock) inBlock = o;
      if (!peers(o, t) && !elsewhere) elsewhere = o;
    }
    if (inRow && inColumn && inBlock && elsewhere) {
      target = t;
      break;
    }
  }
  ASSERT_TRUE(target) << "no empty cell with empty cells around it";
  const int n = target->number;
  // A second number that the entry has to leave alone: 4 gives 5, and 9 wraps to 1.
  const int other = n % 9 + 1;
  setPencil(true);
  mark(target, {n, other});
  for (const auto& c : {inRow, inColumn, inBlock}) mark(c, {n, other});
  mark(elsewhere, {n});
  setPencil(false);
  // Taken after the marks are made, as each of them added a step, so that the difference below
  // belongs to the entry alone.
  const auto steps = controller().actionList().size();

  tapCell(target);
  tapButton(n);
  ASSERT_EQ(target->putNumber, n);
  EXPECT_EQ(controller().actionList().size(), steps + 1) << "the entry and the marks it cleared are one step";
  EXPECT_TRUE(target->marks().none());
  EXPECT_TRUE(modelMarks(target).none());
  EXPECT_FALSE(target->marksLayer()->visible());
  for (const auto& c : {inRow, inColumn, inBlock}) {
    EXPECT_EQ(c->marks(), marksOf({other})) << c->indexX << "," << c->indexY;
    EXPECT_EQ(modelMarks(c), marksOf({other}));
    EXPECT_FALSE(markShown(c, n));
    EXPECT_TRUE(markShown(c, other));
  }
  EXPECT_EQ(elsewhere->marks(), marksOf({n})) << "a cell outside the row, column and block keeps the mark";

  tapControl(*view().undoButton());
  EXPECT_EQ(target->putNumber, 0);
  // One undo restores the target's own marks and those of its neighbours together with the empty
  // cell, as they were recorded with the entry.
  EXPECT_EQ(target->marks(), marksOf({n, other}));
  EXPECT_TRUE(markShown(target, n));
  EXPECT_TRUE(markShown(target, other));
  for (const auto& c : {inRow, inColumn, inBlock}) EXPECT_EQ(c->marks(), marksOf({n, other}));
  EXPECT_EQ(modelMarks(inBlock), marksOf({n, other}));

  send(GameEvent::REDO);
  EXPECT_EQ(target->putNumber, n);
  EXPECT_TRUE(target->marks().none());
  for (const auto& c : {inRow, inColumn, inBlock}) EXPECT_EQ(c->marks(), marksOf({other}));
  EXPECT_EQ(elsewhere->marks(), marksOf({n}));
}

TEST_F(PencilMarksTest, UndoAndRedoTakeAMarkBackAndForthAndTheEraserClearsMarksInOneStep) {
  newGame(3, 2);
  const BlockPtr c = firstBlank();
  EXPECT_DOUBLE_EQ(view().undoButton()->alpha(), GameView::DISABLED_CHILD_ALPHA);
  setPencil(true);
  mark(c, {3});
  mark(c, {7});
  ASSERT_EQ(c->marks(), marksOf({3, 7}));

  tapControl(*view().undoButton());
  EXPECT_EQ(c->marks(), marksOf({3}));
  EXPECT_EQ(modelMarks(c), marksOf({3}));
  EXPECT_FALSE(markShown(c, 7));
  send(GameEvent::REDO);
  EXPECT_EQ(c->marks(), marksOf({3, 7}));
  EXPECT_TRUE(markShown(c, 7));

  // The eraser, pencil on or off, clears every mark of the chosen cell as one step.
  const auto steps = controller().actionList().size();
  clearSelection();
  tapCell(c);
  // The eraser acts on the chosen cell, so the cell is tapped just before. Both marks, 3 and 7, go
  // in a single step.
  tapControl(*view().eraseButton());
  EXPECT_TRUE(c->marks().none());
  EXPECT_TRUE(modelMarks(c).none());
  EXPECT_EQ(controller().actionList().size(), steps + 1);
  tapControl(*view().undoButton());
  EXPECT_EQ(c->marks(), marksOf({3, 7}));
  EXPECT_TRUE(markShown(c, 3));

  // The erasing is already undone, which leaves the two marking steps. The first undo removes 7,
  // the second 3, and the button then dims as it was at the start.
  tapControl(*view().undoButton());
  tapControl(*view().undoButton());
  EXPECT_TRUE(c->marks().none());
  EXPECT_DOUBLE_EQ(view().undoButton()->alpha(), GameView::DISABLED_CHILD_ALPHA) << "nothing is left to undo";
}

TEST_F(PencilMarksTest, AHintClearsTheMarksOfItsCellAndItsNumberAroundIt) {
  newGame(3, 3);
  // Taken before the hint and kept, because blanks() leaves out fixed cells and would no longer
  // return the hinted one.
  const auto free = blanks();
  // Every empty cell notes every number, straight through the controller.
  for (const auto& c : free) {
    // Each call flips one mark, so an empty cell without marks ends with all nine. The calls also
    // fill the action list, which is why its size is read afterwards.
    for (int n = 1; n <= 9; ++n) controller().toggleMark(c, n);
  }
  const auto steps = controller().actionList().size();
  tapControl(*view().hintButton());
  BlockPtr hinted;
  for (const auto& c : free) {
    // A hint turns its cell into a fixed one. None of these cells was fixed before, so the one
    // that is now must be the hinted cell.
    if (c->isFixed) hinted = c;
  }
  ASSERT_TRUE(hinted) << "no cell got the hint";
  EXPECT_TRUE(hinted->marks().none());
  EXPECT_TRUE(modelMarks(hinted).none());
  EXPECT_FALSE(hinted->marksLayer()->visible());
  const int n = hinted->number;
  int around = 0, apart = 0;
  for (const auto& c : free) {
    if (c == hinted) continue;
    PencilMarks::Marks expected = marksOf({1, 2, 3, 4, 5, 6, 7, 8, 9});
    if (peers(c, hinted)) {
      expected.reset(static_cast<size_t>(n - 1));
      ++around;
    } else {
      ++apart;
    }
    EXPECT_EQ(c->marks(), expected) << c->indexX << "," << c->indexY;
    EXPECT_EQ(modelMarks(c), expected);
  }
  // Without these two counts the loop could pass while one of its branches had not run, leaving
  // either the clearing or the keeping of marks untested.
  EXPECT_GT(around, 0);
  EXPECT_GT(apart, 0);
  EXPECT_EQ(controller().actionList().size(), steps) << "a hint is no step to undo";
}

TEST_F(PencilMarksTest, ThePauseCoverHidesTheMarksAndANewGameStartsWithNone) {
  newGame(3, 2);
  const BlockPtr c = firstBlank();
  setPencil(true);
  mark(c, {1, 2});
  host.sendToBackground();
  host.bringToForeground();
  host.advance(0.1);
  ASSERT_TRUE(mediator().pauseFromAds());
  EXPECT_FALSE(view().blocksHolder()->visible()) << "the cells and their marks are hidden under the cover";
  EXPECT_TRUE(view().pauseCover()->visible());
  tapControl(*view().pContrinueBtn());
  EXPECT_TRUE(view().blocksHolder()->visible());
  EXPECT_TRUE(markShown(c, 1));

  tapControl(*view().homeButton());
  EXPECT_FALSE(pencilOn()) << "the next game starts with numbers";
  // Has to be checked before the next newGame, which empties the marks of this mode. Going home
  // switches the pencil off but leaves the marks in the status.
  EXPECT_FALSE(status().pencilMarks.empty(3)) << "the saved game keeps its marks";
  newGame(3, 2);
  EXPECT_TRUE(status().pencilMarks.empty(3));
  for (const auto& cell : cells()) EXPECT_TRUE(cell->marks().none());
  EXPECT_FALSE(pencilOn());
}

TEST_F(PencilMarksTest, OnTheSixteenBoardMarksFillAFourByFourGridAndTypedNumbersUpToSixteenMarkToo) {
  newGame(4, 1);
  const BlockPtr c = firstBlank();
  ASSERT_EQ(c->marksGrid(), 4);
  setPencil(true);
  clearSelection();
  tapCell(c);
  // A 1 may begin a number from 10 to 16, so it waits for a second digit, and the 6 completes 16.
  // Neither 4 nor 5 can begin a two-digit number on this board.
  host.pressKey(platform::app::digitKey(1));
  host.pressKey(platform::app::digitKey(6));  // 16
  host.pressKey(platform::app::digitKey(4));
  host.pressKey(platform::app::digitKey(5));
  host.pressKey(platform::app::digitKey(1));
  // The last 1 has no digit after it, so it becomes a mark once the wait has run out. Checking
  // sooner would find it missing.
  host.advance(sudoku::mediator::BoardInput::SECOND_DIGIT_WAIT + 0.1);  // a lone 1
  EXPECT_EQ(c->marks(), marksOf({1, 4, 5, 16}));
  EXPECT_EQ(c->putNumber, 0);
  const auto at = [&](int n) { return c->markText(n); };
  EXPECT_DOUBLE_EQ(at(4)->y(), at(1)->y()) << "1 to 4 make the first line";
  EXPECT_GT(at(4)->x(), at(1)->x());
  EXPECT_DOUBLE_EQ(at(5)->x(), at(1)->x()) << "5 starts the second";
  EXPECT_GT(at(16)->y(), at(5)->y());
  EXPECT_DOUBLE_EQ(at(16)->x(), at(4)->x());
  const auto face = c->base()->getBounds(c.get());
  const auto last = at(16)->getBounds(c.get());
  EXPECT_LE(last.right(), face.right() + 1e-6);
  EXPECT_LE(last.bottom(), face.bottom() + 1e-6);
}

}  // namespace
}  // namespace gametest
