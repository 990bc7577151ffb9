// Why an entry is refused: the cells whose number it clashes with show the wrong-entry frame
// during the same second as the refused cell, givens and the player's entries alike.

#include "sudoku/game/GameTestSupport.h"

namespace gametest {
namespace {

class RefusalReasonTest : public GameFixture, public ::testing::WithParamInterface<int> {
 protected:
  bool sharesAUnit(const BlockPtr& a, const BlockPtr& b) {
    const int m = GetParam();
    return a->indexX == b->indexX || a->indexY == b->indexY ||
           (a->indexX / m == b->indexX / m && a->indexY / m == b->indexY / m);
  }
  std::vector<BlockPtr> holding(int number, const BlockPtr& besides) {
    std::vector<BlockPtr> out;
    for (const auto& c : cells()) {
      if (c != besides && c->putNumber == number && sharesAUnit(c, besides)) out.push_back(c);
    }
    return out;
  }
  std::vector<BlockPtr> framed() {
    std::vector<BlockPtr> out;
    for (const auto& c : cells()) {
      if (c->redFrame()->visible()) out.push_back(c);
    }
    return out;
  }
  // Refuses `number` in `target` and checks that exactly the clashing cells join its signal.
  void expectClashesShown(const BlockPtr& target, int number) {
    // Without this the new game's preselected number would go into the touched cell.
    if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
    std::vector<BlockPtr> expected = holding(number, target);
    ASSERT_FALSE(expected.empty());
    tapCell(target);
    tapButton(number);
    ASSERT_EQ(target->putNumber, 0) << "the entry is refused";
    expected.push_back(target);
    auto sorted = [](const std::vector<BlockPtr>& v) {
      std::vector<std::pair<int, int>> at;
      for (const auto& c : v) at.emplace_back(c->indexX, c->indexY);
      std::sort(at.begin(), at.end());
      return at;
    };
    EXPECT_EQ(sorted(framed()), sorted(expected));
    for (const auto& c : expected) {
      if (c != target) {
        EXPECT_EQ(c->putNumber, number) << "a clashing cell keeps what it shows";
      }
    }
    host.advance(0.9);
    EXPECT_EQ(sorted(framed()), sorted(expected)) << "the same second";
    host.advance(0.2);
    EXPECT_TRUE(framed().empty()) << "the signal ends for all of them";
  }
};

TEST_P(RefusalReasonTest, TheGivenCellsAnEntryClashesWithShowTheSignal) {
  newGame(GetParam(), 1);
  const BlockPtr target = firstBlank();
  expectClashesShown(target, conflictingNumber(target));
}

TEST_P(RefusalReasonTest, TheEntriesAnEntryClashesWithShowTheSignal) {
  newGame(GetParam(), 1);
  if (const auto selected = mediator().selectedNumberButton()) tapButton(selected->number);
  const BlockPtr entered = firstBlank();
  tapCell(entered);
  tapButton(entered->number);
  ASSERT_EQ(entered->putNumber, entered->number);
  tapCell(entered);  // deselects
  BlockPtr target;
  for (const auto& c : blanks()) {
    if (c->indexX == entered->indexX) target = c;
  }
  ASSERT_TRUE(target) << "no second blank in the entry's row";
  expectClashesShown(target, entered->number);
}

INSTANTIATE_TEST_SUITE_P(Modes, RefusalReasonTest, ::testing::Values(3, 4),
                         [](const auto& p) { return p.param == 3 ? std::string("Classic") : std::string("Advanced"); });

}  // namespace
}  // namespace gametest
