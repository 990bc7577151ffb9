/*
 * Plays single moves on a started Sudoku game (entering, erasing, undo, redo, hints) and checks
 * what they leave behind. A test starts a game, picks cells from emptyCells() and sends events,
 * then reads the result from places that must agree: the events recorded in screen->sent, the
 * engine's grids, and the cell's own putNumber and texts. Recorded events pile up, so a test
 * clears them just before a step whose announcements it counts. Numbers come from the generated
 * board, not from constants, which is why suitable cells are searched for at run time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"

using namespace gamectltest;

namespace {

using Grid = GameEngine::Grid;

// Where the refused number comes from.
enum class Conflict { Row, Column, BlockOnly, CellItself };

// The name is used twice: as the suffix of the generated test's name, so it must be unique and
// made of letters, digits or underscores, and as the printed form of the parameter.
struct RefusalCase {
  const char* name;
  Conflict conflict;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in its
// reports instead of the struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public ControllerTest, public ::testing::WithParamInterface<RefusalCase> {
 public:
  // Scans row by row and returns the number of the first given that `inPlace` accepts. `target`
  // serves the failure message alone. ADD_FAILURE does not stop the test, so a search without a
  // hit marks it failed and goes on with 0.
  int givenWhere(const BlockPtr& target, const std::function<bool(int, int)>& inPlace) {
    for (int i = 0; i < side(); ++i) {
      for (int j = 0; j < side(); ++j) {
        if (inPlace(i, j) && cell(i, j)->isFixed) return cell(i, j)->number;
      }
    }
    ADD_FAILURE() << "no given found near " << target->indexX << "," << target->indexY;
    return 0;
  }

  // A number the rules refuse in `b`; for the cell itself, first enters its solution.
  int refusedNumber(const BlockPtr& b) {
    const int row = b->indexX, column = b->indexY;
    switch (GetParam().conflict) {
      case Conflict::Row: return givenWhere(b, [&](int i, int) { return i == row; });
      case Conflict::Column: return givenWhere(b, [&](int, int j) { return j == column; });
      case Conflict::BlockOnly:
        // Leaves out the target's own row and column, so the given found shares nothing but the 3
        // x 3 block with it. For a target at row 4, column 7 the block spans rows 3 to 5 and
        // columns 6 to 8, and the candidates are (3,6), (3,8), (5,6) and (5,8).
        return givenWhere(
            b, [&](int i, int j) { return i / 3 == row / 3 && j / 3 == column / 3 && i != row && j != column; });
      // This case changes the board: the cell is no longer empty afterwards, and entering the same
      // number again is what gets refused.
      case Conflict::CellItself: enter(b, b->number); return b->number;
    }
    return 0;
  }
};

TEST_P(Refusals, ShowTheNumberInRedForASecondAndLeaveNoTrace) {
  startNewGame(3, 3);
  const BlockPtr target = emptyCells().front();
  const int refused = refusedNumber(target);
  // The snapshots must follow refusedNumber(), because in the CellItself case it makes an entry
  // that changes putNumber, the action list and the used grid. Taken earlier, they would blame
  // that change on the refusal.
  const int shownBefore = target->putNumber;
  const int stepsBefore = static_cast<int>(world->controller->actionList().size());
  const Grid usedBefore = world->engine->used;
  world->screen->sent.clear();

  enter(target, refused);

  const auto& sent = world->screen->sent;
  // Fatal on purpose: the lines below index sent[0] and sent[1], which must exist.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0].type, GameEvent::MARK_WRONG_NUMBER);
  EXPECT_EQ(sent[0].block, target);
  EXPECT_EQ(sent[0].number, refused);
  EXPECT_EQ(sent[1].number, target->number) << "the availability of the cell's own number follows";
  EXPECT_EQ(world->screen->count(GameEvent::MARK_NUMBER), 0);
  EXPECT_EQ(world->screen->count(GameEvent::UNDO_ENABLED), 0);
  EXPECT_EQ(static_cast<int>(world->controller->actionList().size()), stepsBefore);
  EXPECT_EQ(world->engine->used, usedBefore);
  EXPECT_EQ(target->putNumber, shownBefore);
  EXPECT_TRUE(target->redFrame()->visible());
  EXPECT_TRUE(target->playerText()->visible());
  EXPECT_EQ(target->playerText()->text(), std::to_string(refused));

  // The two advances straddle the one-second limit: at 0.9 the frame must still show, at 0.9 +
  // 0.15 = 1.05 it must be gone.
  host.advance(0.9);
  EXPECT_TRUE(target->redFrame()->visible()) << "the signal lasts a second";
  host.advance(0.15);
  EXPECT_FALSE(target->redFrame()->visible());
  // The player text was borrowed for the refused number. It goes back to hidden for a cell that
  // was empty, and to the cell's own number in the CellItself case.
  EXPECT_EQ(target->playerText()->visible(), shownBefore != 0);
  if (shownBefore != 0) {
    EXPECT_EQ(target->playerText()->text(), std::to_string(shownBefore));
  }
}

INSTANTIATE_TEST_SUITE_P(Conflicts, Refusals,
                         ::testing::Values(RefusalCase{"GivenOfTheRow", Conflict::Row},
                                           RefusalCase{"GivenOfTheColumn", Conflict::Column},
                                           RefusalCase{"GivenOfTheBlockOnly", Conflict::BlockOnly},
                                           RefusalCase{"TheNumberTheCellShows", Conflict::CellItself}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ControllerTest, ANumberThatConflictsWithNothingIsAcceptedEvenWhenItIsNotTheSolution) {
  startNewGame(3, 4);
  BlockPtr target;
  int accepted = 0;
  for (const auto& candidate : emptyCells()) {
    // `!target` ends this loop at the first accepted number; the check after it ends the outer
    // loop, so the first fitting pair is kept.
    for (int v = 1; v <= 9 && !target; ++v) {
      if (v == candidate->number) continue;
      if (world->engine->verificar(candidate->indexX, candidate->indexY, v)) {
        target = candidate;
        accepted = v;
      }
    }
    if (target) break;
  }
  ASSERT_TRUE(target) << "a hard game leaves some cell open to a wrong number";

  enter(target, accepted);

  // The controller applies the entry before the screen hears of it, so what the controller
  // announces while applying it arrives first.
  const auto& sent = world->screen->sent;
  // Nothing clears the list in this test, so the exact size also requires that starting the game
  // leaves no events behind.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].type, GameEvent::UNDO_ENABLED);
  EXPECT_EQ(sent[1].type, GameEvent::REDO_DISABLED);
  EXPECT_EQ(sent[2].type, GameEvent::NUMBER_ENABLED) << "a wrong entry completes nothing";
  EXPECT_EQ(sent[2].number, accepted);
  EXPECT_EQ(sent[3].type, GameEvent::MARK_NUMBER);
  EXPECT_EQ(sent[3].block, target);
  EXPECT_EQ(sent[3].number, accepted);
  EXPECT_EQ(target->putNumber, accepted);
  EXPECT_EQ(target->playerText()->text(), std::to_string(accepted));
  EXPECT_TRUE(target->playerText()->visible());
  EXPECT_EQ(world->engine->used[target->indexX][target->indexY], accepted);

  // The wrong entry sits in the very cell where target->number belongs, so that number is still to
  // be placed and its button has to remain enabled.
  send(GameEvent::VERIFY_DISABLED_NUMBERS);
  EXPECT_EQ(world->screen->availability(target->number), "enabled") << "the solution's button stays usable";
}

TEST_F(ControllerTest, UndoingEveryEntryRestoresTheBoardAndDisablesUndo) {
  startNewGame(3, 2);
  const Grid usedBefore = world->engine->used;
  const auto open = emptyCells();
  for (int k = 0; k < 3; ++k) enter(open[k], open[k]->number);
  ASSERT_EQ(world->controller->actionList().size(), 3u);

  // Undo runs backwards through the entries, so k counts down from 2. UNDO_DISABLED is expected
  // just once, when k reaches 0 and the history is used up.
  for (int k = 2; k >= 0; --k) {
    world->screen->sent.clear();
    send(GameEvent::UNDO);
    EXPECT_EQ(open[k]->putNumber, 0);
    EXPECT_FALSE(open[k]->playerText()->visible());
    EXPECT_EQ(world->screen->count(GameEvent::UNDO_DISABLED), k == 0 ? 1 : 0) << "after undo " << 3 - k;
    // A number is announced as either enabled or disabled, so the two counts together must make 9,
    // whatever the split.
    EXPECT_EQ(world->screen->count(GameEvent::NUMBER_ENABLED) + world->screen->count(GameEvent::NUMBER_DISABLED), 9)
        << "every number's availability follows an undo";
  }
  EXPECT_EQ(world->engine->used, usedBefore);

  world->screen->sent.clear();
  send(GameEvent::UNDO);
  EXPECT_EQ(world->screen->count(GameEvent::UNDO_DISABLED), 1) << "a further undo says so again";
  EXPECT_EQ(world->engine->used, usedBefore);
  // With everything undone the position stands before the first action, at -1; the extra undo must
  // not push it lower.
  EXPECT_EQ(world->controller->index(), -1);
}

TEST_F(ControllerTest, RedoReappliesAnUndoneEntryUntilANewEntryCutsTheTail) {
  startNewGame(3, 2);
  const auto open = emptyCells();
  const BlockPtr a = open[0], b = open[1], c = open[2];
  enter(a, a->number);
  enter(b, b->number);
  send(GameEvent::UNDO);
  ASSERT_EQ(b->putNumber, 0);

  world->screen->sent.clear();
  send(GameEvent::REDO);
  EXPECT_EQ(b->putNumber, b->number);
  EXPECT_EQ(world->engine->used[b->indexX][b->indexY], b->number);
  // Comparing the whole list, not a count, also proves that no other event was sent.
  EXPECT_EQ(world->screen->types(), std::vector<std::string>{GameEvent::REDO_DISABLED})
      << "a redo announces no availability";

  // Leaves the entry in `a` applied and the one in `b` undone. Entering `c` then replaces the
  // undone step, so the list holds two actions, `a` and `c`.
  send(GameEvent::UNDO);
  enter(c, c->number);
  EXPECT_EQ(world->controller->actionList().size(), 2u) << "the undone entry is dropped";
  send(GameEvent::REDO);
  EXPECT_EQ(b->putNumber, 0) << "nothing is left to redo";
  EXPECT_EQ(c->putNumber, c->number);
  // The first undo takes back `c`, the second `a`. If the entry of `b` were still in the list, one
  // of these two would be left standing.
  send(GameEvent::UNDO);
  send(GameEvent::UNDO);
  EXPECT_EQ(a->putNumber, 0);
  EXPECT_EQ(c->putNumber, 0);
  EXPECT_EQ(b->putNumber, 0);
}

TEST_F(ControllerTest, ErasingTakesBackAnEntryAndEvenAnEmptyCellAddsAnUndoStep) {
  startNewGame(3, 1);
  const auto open = emptyCells();
  const BlockPtr entered = open[0], empty = open[1];
  enter(entered, entered->number);
  world->screen->sent.clear();

  sendCell(GameEvent::UNMARK_NUMBER, entered);
  EXPECT_EQ(entered->putNumber, 0);
  EXPECT_EQ(world->engine->used[entered->indexX][entered->indexY], 0);
  EXPECT_EQ(world->screen->availability(entered->number), "enabled");

  sendCell(GameEvent::UNMARK_NUMBER, empty);
  // The three steps are the entry, its erasing and the erasing of the empty cell. Two UNDO_ENABLED
  // events follow below because the list was cleared after the first step.
  EXPECT_EQ(world->controller->actionList().size(), 3u);
  EXPECT_EQ(world->screen->count(GameEvent::UNDO_ENABLED), 2);
  EXPECT_EQ(empty->putNumber, 0);

  // Steps come back in reverse, so the first undo meets the erasing of the empty cell and the
  // second restores the erased entry.
  send(GameEvent::UNDO);
  EXPECT_EQ(empty->putNumber, 0) << "the step changes nothing";
  send(GameEvent::UNDO);
  EXPECT_EQ(entered->putNumber, entered->number) << "the erased entry comes back";
  EXPECT_EQ(world->engine->used[entered->indexX][entered->indexY], entered->number);
}

TEST_F(ControllerTest, TenHintsFillTenEmptyCellsWithTheirSolutionAndThenNoMore) {
  startNewGame(3, 1);
  for (int k = 1; k <= 10; ++k) {
    world->screen->sent.clear();
    sendBoard(GameEvent::HINT_NUMBER, *blocks);
    EXPECT_EQ(world->status->currentHints, 10 - k);
    // A hint announces exactly two events, availability first and the filled cell second; the
    // fatal check protects the indexing that follows.
    ASSERT_EQ(world->screen->sent.size(), 2u);
    const Sent hint = world->screen->sent[1];
    ASSERT_EQ(hint.type, GameEvent::MARK_HINT_NUMBER);
    EXPECT_EQ(hint.number, hint.block->number);
    EXPECT_EQ(world->engine->used[hint.block->indexX][hint.block->indexY], hint.block->number);
    // The value 2 tells a hinted cell from a blank one (0) and from an original given (1).
    EXPECT_EQ(world->engine->espacos[hint.block->indexX][hint.block->indexY], 2);
    EXPECT_EQ(world->screen->sent[0].number, hint.number) << "the hinted number's availability comes first";
    // The level starts with 18 empty cells, so after hint k there are 18 - k: 17 after the first,
    // 8 after the tenth.
    EXPECT_EQ(emptyCells().size(), 18u - k) << "each hint fills a cell that was empty";
  }
  EXPECT_EQ(emptyCells().size(), 8u);

  const Grid usedBefore = world->engine->used;
  world->screen->sent.clear();
  sendBoard(GameEvent::HINT_NUMBER, *blocks);
  EXPECT_TRUE(world->screen->sent.empty());
  EXPECT_EQ(world->status->currentHints, 0);
  EXPECT_EQ(world->engine->used, usedBefore);
}

TEST_F(ControllerTest, UndoLeavesACellThatAHintFilledSinceAlone) {
  startNewGame(3, 1);
  auto open = emptyCells();
  const BlockPtr last = open.back();
  for (const auto& block : open) enter(block, block->number);
  // With the rest of the board filled, erasing one cell leaves the hint no choice, so the test
  // knows in advance which cell it takes.
  sendCell(GameEvent::UNMARK_NUMBER, last);
  ASSERT_EQ(emptyCells().size(), 1u);
  sendBoard(GameEvent::HINT_NUMBER, *blocks);
  ASSERT_TRUE(last->isFixed) << "the only empty cell took the hint";

  // Takes back the erasing, then the entry of that cell: the hinted cell must keep its number,
  // or it would stay empty and locked for good.
  send(GameEvent::UNDO);
  send(GameEvent::UNDO);
  EXPECT_EQ(last->putNumber, last->number);
  EXPECT_EQ(world->engine->used[last->indexX][last->indexY], last->number);
  // A hinted number moves to the text used for givens; the undo must not switch the cell back to
  // the player's text.
  EXPECT_TRUE(last->givenText()->visible());
  EXPECT_FALSE(last->playerText()->visible());
  send(GameEvent::REDO);
  EXPECT_EQ(last->putNumber, last->number);
}

TEST_F(ControllerTest, AHintCanRepeatAWrongEntryAndTheBoardSaysSo) {
  startNewGame(3, 4);
  // A wrong entry W in a cell whose row has W's own place still empty.
  BlockPtr wrong, place;
  int w = 0;
  for (const auto& candidate : emptyCells()) {
    for (const auto& other : emptyCells()) {
      if (other == candidate || other->indexX != candidate->indexX) continue;
      // Numbers within a solved row differ, so the other cell's solution is surely wrong for the
      // candidate. verificar() must accept it, or the entry would be refused and no repeat could
      // arise.
      if (world->engine->verificar(candidate->indexX, candidate->indexY, other->number)) {
        wrong = candidate;
        place = other;
        w = other->number;
        break;
      }
    }
    if (wrong) break;
  }
  ASSERT_TRUE(wrong) << "a hard game has such a pair";
  enter(wrong, w);
  // Fills the rest with solutions through the normal rule check. Cells whose solution is W and
  // which share a row, column or block with the wrong entry refuse it and stay empty for the
  // hints.
  for (const auto& block : emptyCells()) enter(block, block->number);
  EXPECT_FALSE(world->controller->boardHasRepeats()) << "entries pass the rule check";
  EXPECT_EQ(place->putNumber, 0) << "W's own place refuses W";
  while (!boardIsFull() && world->status->currentHints > 0) sendBoard(GameEvent::HINT_NUMBER, *blocks);
  // The loop above also ends when the hints run out. Without a full board the hint may not have
  // reached W's place, and the check for repeats would prove nothing.
  ASSERT_TRUE(boardIsFull());
  EXPECT_TRUE(world->controller->boardHasRepeats()) << "the hint wrote " << w << " a second time into its row";
}

}  // namespace
