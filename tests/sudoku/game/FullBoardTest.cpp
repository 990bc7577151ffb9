// The end of a game: a full board ends it, also when a hint fills the last cell, and the
// end-of-match advertisement is asked for two seconds later; a full board that repeats a
// number (a hint beside a wrong but accepted entry) goes on until the player mends it, by
// hand or with one more hint.

#include "sudoku/game/GameTestSupport.h"

namespace gametest {
namespace {

class FullBoardTest : public GameFixture {
 protected:
  bool sameBlock(const BlockPtr& a, const BlockPtr& b, int m) {
    return a->indexX / m == b->indexX / m && a->indexY / m == b->indexY / m;
  }
  void expectEnded() {
    const auto types = seenTypes();
    const auto end = std::find(types.begin(), types.end(), GameEvent::END_GAME);
    const auto screen = std::find(types.begin(), types.end(), ScreenNavigationEvent::NAVIGATE_TO_END_GAME_SCREENS);
    EXPECT_EQ(countSeen(GameEvent::END_GAME), 1);
    EXPECT_EQ(countSeen(ScreenNavigationEvent::NAVIGATE_TO_END_GAME_SCREENS), 1);
    EXPECT_LT(screen - types.begin(), end - types.begin()) << "the end-of-game screen is asked for first";
    EXPECT_FALSE(mediator().controlsActive());
    EXPECT_FALSE(mediator().timerRunning());
  }

  // A full board that repeats a number. Level 4 leaves enough blanks for it: cells A and B
  // blank in one row and one block, and C blank in A's column where B's number stands. B's
  // number in A conflicts with nothing, so the rule check accepts it; the hints then write that
  // number into B and C as well. Returns A.
  BlockPtr fillWithARepeat() {
    newGame(3, 4);
    const int m = 3;
    BlockPtr a, b, c;
    for (const auto& first : blanks()) {
      for (const auto& second : blanks()) {
        if (second == first || second->indexX != first->indexX || !sameBlock(first, second, m)) continue;
        for (int i = 0; i < side() && !c; ++i) {
          const BlockPtr& candidate = cell(i, first->indexY);
          if (candidate->number == second->number && !candidate->isFixed && !sameBlock(candidate, first, m)) {
            c = candidate;
          }
        }
        if (c) {
          a = first;
          b = second;
          break;
        }
      }
      if (a) break;
    }
    if (!(a && b && c)) {
      ADD_FAILURE() << "no fitting cells in this puzzle";
      return nullptr;
    }
    const int repeated = b->number;

    fillBlanksExcept({a, b, c});
    tapCell(a);
    tapButton(repeated);
    EXPECT_EQ(a->putNumber, repeated) << "the wrong entry conflicts with nothing yet";
    tapControl(*view().hintButton());
    tapControl(*view().hintButton());
    EXPECT_TRUE(blanks().empty());
    EXPECT_TRUE(controller().boardHasRepeats());
    return a;
  }
};

TEST_F(FullBoardTest, TheLastEntryEndsTheGameAndTheAdvertisementFollowsTwoSecondsLater) {
  newGame(3, 1);
  fillBlanksExcept({});
  expectEnded();
  EXPECT_EQ(blanks().size(), cells().size()) << "the board is cleared for the next game";
  const std::string adLine = "[GameMediator] end-of-match advertisement requested";
  host.advance(1.9);
  EXPECT_FALSE(logged(adLine));
  host.advance(0.2);
  EXPECT_TRUE(logged(adLine));
  // The screen's controls no longer answer.
  const auto before = events.size();
  tapControl(*view().hintButton());
  EXPECT_EQ(events.size(), before);
}

TEST_F(FullBoardTest, AHintFillingTheLastEmptyCellEndsTheGame) {
  newGame(4, 1);
  const BlockPtr last = firstBlank();
  fillBlanksExcept({last});
  EXPECT_EQ(countSeen(GameEvent::END_GAME), 0);
  tapControl(*view().hintButton());
  expectEnded();
}

TEST_F(FullBoardTest, AFullBoardThatRepeatsANumberIsNoWinUntilThePlayerMendsIt) {
  const BlockPtr a = fillWithARepeat();
  ASSERT_TRUE(a);
  EXPECT_EQ(countSeen(GameEvent::END_GAME), 0) << "a board that repeats a number is no win";
  EXPECT_TRUE(mediator().controlsActive());
  EXPECT_TRUE(mediator().timerRunning());
  EXPECT_TRUE(a->redFrame()->visible()) << "the player's repeating entry is shown";
  // ...and so are the two hinted cells it repeats with, and nothing else.
  int framed = 0, framedFixed = 0;
  for (const auto& c : cells()) {
    if (!c->redFrame()->visible()) continue;
    ++framed;
    framedFixed += c->isFixed;
    EXPECT_EQ(c->putNumber, a->putNumber);
  }
  EXPECT_EQ(framed, 3);
  EXPECT_EQ(framedFixed, 2);
  EXPECT_TRUE(logged("[GameMediator] the board is full but repeats a number; the game goes on"));

  // Mending: erase the wrong entry and enter the right one.
  host.advance(1.1);
  tapCell(a);
  tapControl(*view().eraseButton());
  EXPECT_EQ(a->putNumber, 0);
  tapCell(a);
  tapButton(a->number);
  expectEnded();
}

TEST_F(FullBoardTest, AHintOnAFullBoardThatRepeatsANumberMendsTheWrongEntryAndEndsTheGame) {
  const BlockPtr a = fillWithARepeat();
  ASSERT_TRUE(a);
  const int hintsLeft = status().currentHints;
  host.advance(1.1);
  tapControl(*view().hintButton());
  EXPECT_EQ(status().currentHints, hintsLeft - 1);
  ASSERT_EQ(countSeen(GameEvent::END_GAME), 1) << "the hint took the wrong entry's place";
  expectEnded();
}
}  // namespace
}  // namespace gametest
