/*
 * Puts single board cells into their states and checks which layers show, for how long, and what
 * stays once a timed signal ends. A helper sets the cell's public numbers and then calls a show
 * method; looksOf reads the visible layers back and expectLooks compares them one by one. Wrong
 * entries and hints run for one second on the host's frame clock, so tests advance it to just
 * before and just after that second. The last tests move cells in and out of a parent layer as the
 * board changes between 9 x 9 and 16 x 16.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "platform/core/Log.h"

using boardtest::BoardFixture;
using sudoku::view::game::Block;
using sudoku::view::game::BlockPtr;
namespace scene = platform::scene;

namespace {

// What a cell shows: which layers are visible, and the texts of the visible number layers.
struct Looks {
  // The defaults describe an empty cell with nothing but its face.
  bool green = false, red = false, yellow = false, mark = false;
  std::string given;   // empty: the given text is hidden
  std::string player;  // empty: the player's text is hidden
};

// `layers` names the visible overlays among "green", "red", "yellow" and "mark".
Looks shows(const std::string& layers, std::string given = "", std::string player = "") {
  // A plain substring search, so order and separators don't matter. This works because none of the
  // four names contains another.
  Looks looks;
  looks.green = layers.find("green") != std::string::npos;
  looks.red = layers.find("red") != std::string::npos;
  looks.yellow = layers.find("yellow") != std::string::npos;
  looks.mark = layers.find("mark") != std::string::npos;
  looks.given = std::move(given);
  looks.player = std::move(player);
  return looks;
}

Looks looksOf(const Block& block) {
  Looks looks;
  looks.green = block.greenFrame()->visible();
  looks.red = block.redFrame()->visible();
  looks.yellow = block.yellowFrame()->visible();
  looks.mark = block.redMark()->visible();
  // A hidden text is left out even when it holds something; after a reset, for example, the
  // player's text is "0" but counts as empty here.
  if (block.givenText()->visible()) looks.given = block.givenText()->text();
  if (block.playerText()->visible()) looks.player = block.playerText()->text();
  return looks;
}

// Compares layer by layer so that a failure names the layer, with `when` telling the moment or
// state.
void expectLooks(const Block& block, const Looks& want, const std::string& when) {
  const Looks got = looksOf(block);
  EXPECT_EQ(got.green, want.green) << when << ": green frame";
  EXPECT_EQ(got.red, want.red) << when << ": red frame";
  EXPECT_EQ(got.yellow, want.yellow) << when << ": yellow frame";
  EXPECT_EQ(got.mark, want.mark) << when << ": red mark";
  EXPECT_EQ(got.given, want.given) << when << ": given text";
  EXPECT_EQ(got.player, want.player) << when << ": player's text";
  EXPECT_TRUE(block.base()->visible()) << when << ": the face is always shown";
}

// The numbers and isFixed go in before showFixed, so that the cell is already a given one when it
// is drawn.
void makeGiven(Block& block, int n) {
  block.number = n;
  block.putNumber = n;
  block.isFixed = true;
  block.showFixed();
}

// Only the entry is shown; the solution stays out of sight, even when the two differ. An entry of
// 0 means the cell is empty.
void makeEntered(Block& block, int solution, int entry) {
  block.number = solution;
  block.putNumber = entry;
  block.showNormal();
}

// A named state: the calls that lead to it from a fresh cell, and the layers that must then show.
struct StateCase {
  const char* name;
  std::function<void(Block&)> apply;
  Looks looks;
};

class BlockStates : public BoardFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(BlockStates, ShowExactlyTheLayersOfTheState) {
  auto block = cell(2, 3);
  host.stage().addChild(block);
  // Runs on a new cell for each case, so no state leaks from one to the next.
  GetParam().apply(*block);
  expectLooks(*block, GetParam().looks, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, BlockStates,
    ::testing::Values(StateCase{"Fresh", [](Block&) {}, shows("")},
                      StateCase{"EmptyNormal", [](Block& b) { b.showNormal(); }, shows("")},
                      StateCase{"Given", [](Block& b) { makeGiven(b, 5); }, shows("", "5")},
                      StateCase{"Entered", [](Block& b) { makeEntered(b, 4, 3); }, shows("", "", "3")},
                      StateCase{"EntryErasedBackToZero",
                                [](Block& b) {
                                  // Zero stands for no entry, so the text is hidden and not shown
                                  // as "0".
                                  makeEntered(b, 4, 3);
                                  b.putNumber = 0;
                                  b.showNormal();
                                },
                                shows("")},
                      StateCase{"Selected", [](Block& b) { b.setSelected(true); }, shows("red")},
                      StateCase{"ShowsTheSelectedNumber",
                                [](Block& b) {
                                  // The highlight adds the green frame and leaves the number's
                                  // text alone.
                                  makeEntered(b, 6, 6);
                                  b.setNumberHighlight(true);
                                },
                                shows("green", "", "6")},
                      StateCase{"InTheSelectedRow", [](Block& b) { b.setBoardHighlight(true); }, shows("mark")},
                      StateCase{"SelectedAndMarked",
                                [](Block& b) {
                                  // The two highlights are separate layers, so neither takes the
                                  // other's place.
                                  b.setBoardHighlight(true);
                                  b.setSelected(true);
                                },
                                shows("red mark")},
                      StateCase{"HighlightsOffAgain",
                                [](Block& b) {
                                  // Switched on together and off one after another, to show that
                                  // none of the three leaves its layer behind.
                                  b.setSelected(true);
                                  b.setNumberHighlight(true);
                                  b.setBoardHighlight(true);
                                  b.setSelected(false);
                                  b.setNumberHighlight(false);
                                  b.setBoardHighlight(false);
                                },
                                shows("")},
                      StateCase{"NormalClearsHighlightsButKeepsTheHint",
                                [](Block& b) {
                                  // Normal display drops the selection and both highlights, but
                                  // the hint keeps its frame until its own second is over.
                                  b.putNumber = 8;
                                  b.setSelected(true);
                                  b.setNumberHighlight(true);
                                  b.setBoardHighlight(true);
                                  b.showHint();
                                  b.showNormal();
                                },
                                shows("yellow", "", "8")},
                      StateCase{"HintedCell",
                                [](Block& b) {
                                  // The hint adds only its frame; the number stays in the given
                                  // text.
                                  makeGiven(b, 9);
                                  b.showHint();
                                },
                                shows("yellow", "9")},
                      StateCase{"WrongOnEmpty", [](Block& b) { b.showWrong(7); }, shows("red", "", "7")},
                      StateCase{"WrongOnEntry",
                                [](Block& b) {
                                  // The refused 7 takes the place of the 2 on display for the
                                  // length of the signal.
                                  makeEntered(b, 1, 2);
                                  b.showWrong(7);
                                },
                                shows("red", "", "7")},
                      StateCase{"WrongOnGiven",
                                [](Block& b) {
                                  // A given cell refuses the signal altogether: no red frame, and
                                  // its own number stays.
                                  makeGiven(b, 5);
                                  b.showWrong(7);
                                },
                                shows("", "5")},
                      StateCase{"ResetAfterEverything",
                                [](Block& b) {
                                  // Unlike showNormal, reset also takes away the hint's frame and
                                  // the given number.
                                  makeGiven(b, 5);
                                  b.setSelected(true);
                                  b.setNumberHighlight(true);
                                  b.setBoardHighlight(true);
                                  b.showHint();
                                  b.reset();
                                },
                                shows("")},
                      StateCase{"SixteenIsOneText", [](Block& b) { makeGiven(b, 16); }, shows("", "16")}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoardFixture, LayersStackFaceFramesMarkPencilMarksThenNumbers) {
  auto block = cell();
  // Child order is drawing order, so the numbers at the end of this list lie on top of frames and
  // marks.
  const std::vector<scene::DisplayObject*> bottomToTop = {
      block->base().get(),    block->greenFrame().get(), block->redFrame().get(),  block->yellowFrame().get(),
      block->redMark().get(), block->marksLayer().get(), block->givenText().get(), block->playerText().get()};
  // Must hold before the loop, which asks for a child at each of these places.
  ASSERT_EQ(block->numChildren(), static_cast<int>(bottomToTop.size()));
  for (size_t k = 0; k < bottomToTop.size(); ++k) EXPECT_EQ(block->childAt(static_cast<int>(k)).get(), bottomToTop[k]);
  EXPECT_FALSE(block->touchable());
  // The frames are larger than the face and reach 6 units past each of its edges.
  for (const auto& frame : {block->greenFrame(), block->redFrame(), block->yellowFrame()}) {
    const auto bounds = frame->getBounds(block.get());
    EXPECT_DOUBLE_EQ(bounds.x, -6);
    EXPECT_DOUBLE_EQ(bounds.y, -6);
    // 6 on each side adds 12 to the width.
    EXPECT_DOUBLE_EQ(bounds.width, block->base()->width() + 12);
  }
  // Both numbers sit in the face less 2 units on every side.
  for (const auto& text : {block->givenText(), block->playerText()}) {
    const auto bounds = text->getBounds(block.get());
    EXPECT_DOUBLE_EQ(bounds.x, 2);
    // 2 on each side takes 4 off the width, and the same goes for the height.
    EXPECT_DOUBLE_EQ(bounds.width, block->base()->width() - 4);
    EXPECT_DOUBLE_EQ(bounds.height, block->base()->height() - 4);
  }
}

TEST_F(BoardFixture, InitializeSetsTheMatrixPositionAndEmptiesTheNumbers) {
  auto block = cell(13, 4);
  // Filled in first, so that the zeros below can come only from initialize.
  block->number = 3;
  block->putNumber = 3;
  block->initialize(13, 4);
  EXPECT_EQ(block->indexX, 13);
  EXPECT_EQ(block->indexY, 4);
  EXPECT_EQ(block->number, 0);
  EXPECT_EQ(block->putNumber, 0);
  EXPECT_EQ(block->toString(), "0");
  // toString follows the solution: putNumber is still 0 here, yet the result is "12".
  block->number = 12;
  EXPECT_EQ(block->toString(), "12");
}

TEST_F(BoardFixture, WrongOnAGivenCellShowsNothingNowOrLater) {
  auto block = cell();
  makeGiven(*block, 5);
  // Compared with the count before the call and not with 0, since the juggler may hold other work.
  const int pending = host.app().juggler().size();
  block->showWrong(7);
  EXPECT_EQ(host.app().juggler().size(), pending) << "no signal is timed for a given cell";
  host.advance(1.2);
  expectLooks(*block, shows("", "5"), "a second later");
  EXPECT_EQ(block->putNumber, 5);
}

// An entry and what the cell must show again once the signal is over.
struct WrongCase {
  const char* name;
  int entry;           // 0: the cell was empty
  std::string before;  // the player's text before and after the signal
};

class WrongSignal : public BoardFixture, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongSignal, ShowsTheRefusedNumberForOneSecondThenThePreviousEntry) {
  auto block = cell();
  host.stage().addChild(block);
  makeEntered(*block, 4, GetParam().entry);
  block->showWrong(9);
  expectLooks(*block, shows("red", "", "9"), "at once");
  // 0.9 and then 1.1 seconds bracket the one second without depending on the exact frame in which
  // it ends.
  host.advance(0.9);
  expectLooks(*block, shows("red", "", "9"), "after 0.9 s");
  host.advance(0.2);
  expectLooks(*block, shows("", "", GetParam().before), "after 1.1 s");
  // showWrong changes the display only, which is how the earlier entry can come back afterwards.
  EXPECT_EQ(block->putNumber, GetParam().entry) << "a refused number leaves no trace";
}

// In the last case the entry equals the solution, and it gets no special treatment: it too is
// covered and then comes back.
INSTANTIATE_TEST_SUITE_P(Entries, WrongSignal,
                         ::testing::Values(WrongCase{"WasEmpty", 0, ""}, WrongCase{"HadAnEntry", 3, "3"},
                                           WrongCase{"HadTheSameNumberAsTheSolution", 4, "4"}),
                         [](const auto& p) { return std::string(p.param.name); });

// With calls at 0 and 0.5 seconds, the signals end at 1.0 and 1.5. The first end already removes
// the 8, although the second signal has 0.4 seconds to go at the check.
TEST_F(BoardFixture, ASecondWrongEntryWithinTheSecondDoesNotCancelTheFirstSignal) {
  auto block = cell();
  makeEntered(*block, 4, 2);
  block->showWrong(7);
  host.advance(0.5);
  block->showWrong(8);
  expectLooks(*block, shows("red", "", "8"), "after the second call");

  // The first delay still ends the signal one second after the first call...
  host.advance(0.6);
  expectLooks(*block, shows("", "", "2"), "1.1 s after the first call");

  // ...and the second one runs too, but a selection made in between keeps its frame.
  block->setSelected(true);
  host.advance(0.5);
  expectLooks(*block, shows("red", "", "2"), "1.1 s after the second call");
  EXPECT_TRUE(block->selected());
}

TEST_F(BoardFixture, ACellHintedDuringTheWrongSignalKeepsOnlyItsGivenText) {
  auto block = cell();
  block->showWrong(7);
  host.advance(0.4);
  // The cell becomes a given one 0.4 seconds into the signal. When that ends, it must not bring
  // back the player's text, although putNumber is now 5.
  makeGiven(*block, 5);
  block->showHint();
  // 1.1 seconds after the wrong entry but 0.7 after the hint, so only the first signal is over;
  // 0.4 more ends the second.
  host.advance(0.7);
  expectLooks(*block, shows("yellow", "5"), "when the wrong signal ends");
  host.advance(0.4);
  expectLooks(*block, shows("", "5"), "when the hint signal ends");
}

TEST_F(BoardFixture, HintFrameShowsForOneSecond) {
  auto block = cell();
  makeGiven(*block, 6);
  block->showHint();
  host.advance(0.9);
  EXPECT_TRUE(block->yellowFrame()->visible());
  host.advance(0.2);
  EXPECT_FALSE(block->yellowFrame()->visible());
  expectLooks(*block, shows("", "6"), "after the hint");
}

TEST_F(BoardFixture, HintTimeStandsStillInTheBackground) {
  auto block = cell();
  block->showHint();
  host.sendToBackground();
  // Five times the length of the hint, so a clock that still ran would have ended it.
  host.advance(5);
  EXPECT_TRUE(block->yellowFrame()->visible()) << "the frame clock stops in the background";
  host.bringToForeground();
  // The full second is still to come, as none of the background time counted.
  host.advance(1.1);
  EXPECT_FALSE(block->yellowFrame()->visible());
}

TEST_F(BoardFixture, ResetOnAGivenCellClearsItCompletely) {
  auto block = cell();
  makeGiven(*block, 5);
  block->setBoardHighlight(true);
  block->reset();
  EXPECT_FALSE(block->isFixed);
  EXPECT_EQ(block->number, 0);
  EXPECT_EQ(block->putNumber, 0);
  // The text object is set to "0" but hidden, which is why the looks below show no player's text.
  EXPECT_EQ(block->playerText()->text(), "0");
  expectLooks(*block, shows(""), "after reset");
  // The cell can now take an entry like any empty one.
  block->putNumber = 3;
  // Would show nothing if isFixed were still set, so this proves that the cell takes entries
  // again.
  block->showWrong(4);
  expectLooks(*block, shows("red", "", "4"), "a wrong entry after reset");
}

TEST_F(BoardFixture, ACellDestroyedDuringItsSignalIsLeftAlone) {
  host.advance(1.2);  // signals left running by earlier tests end
  auto block = cell();
  block->showWrong(7);
  block->showHint();
  // One delayed call for the wrong signal and one for the hint.
  EXPECT_EQ(host.app().juggler().size(), 2);
  // Lets go of the pointer and so of the cell; this is not the cell's own reset method.
  block.reset();
  host.advance(1.2);
  // Letting the cell go doesn't cancel the calls; they run out on time and must cope with a cell
  // that is gone.
  EXPECT_EQ(host.app().juggler().size(), 0) << "both delayed calls ran without their cell";
}

// The board layouts: cells beyond the 9 x 9 board leave the cell layer and come back.
TEST_F(BoardFixture, CellsBeyondNineAreDetachedIn3x3AndReattachedIn4x4) {
  auto layer = std::make_shared<scene::Sprite>();
  host.stage().addChild(layer);
  // A cell's matrix position and whether it belongs to the 9 x 9 board, which needs both indices
  // below 9.
  struct Placed {
    int i, j;
    bool onNineByNine;
  };
  // Covers both sides of the edge: (8, 8) is the last cell inside, and (8, 15) is outside through
  // one index alone.
  const std::vector<Placed> placed = {{0, 0, true},  {8, 8, true},   {9, 0, false},
                                      {0, 9, false}, {8, 15, false}, {15, 15, false}};
  std::vector<BlockPtr> cells;
  for (const auto& p : placed) {
    cells.push_back(cell(p.i, p.j));
    layer->addChild(cells.back());
  }

  // The second round starts from the 4 x 4 layout, so it also checks that the scale returns to 1
  // and that a cell can be detached and attached again.
  for (int round = 0; round < 2; ++round) {
    for (auto& c : cells) c->show3x3Mode();
    for (size_t k = 0; k < placed.size(); ++k) {
      const std::string which = "round " + std::to_string(round) + ", cell " + std::to_string(placed[k].i) + "," +
                                std::to_string(placed[k].j);
      EXPECT_EQ(cells[k]->parent() == layer.get(), placed[k].onNineByNine) << which;
      EXPECT_EQ(cells[k]->visible(), placed[k].onNineByNine) << which;
      EXPECT_DOUBLE_EQ(cells[k]->scaleX(), 1) << which;
    }
    // Only (0, 0) and (8, 8) are left.
    EXPECT_EQ(layer->numChildren(), 2);

    for (auto& c : cells) c->show4x4Mode();
    ASSERT_EQ(layer->numChildren(), static_cast<int>(cells.size()));
    for (size_t k = 0; k < cells.size(); ++k) {
      // The two cells that never left come first in `placed`, and the other four follow them in
      // call order.
      EXPECT_EQ(layer->childAt(static_cast<int>(k)), cells[k]) << "attached on top in the order of the calls";
      EXPECT_TRUE(cells[k]->visible());
      EXPECT_DOUBLE_EQ(cells[k]->scaleX(), Block::SCALE_4X4);
      EXPECT_DOUBLE_EQ(cells[k]->scaleY(), Block::SCALE_4X4);
    }
  }
}

TEST_F(BoardFixture, A4x4LayoutWithoutAnEarlier3x3LayoutAttachesNothing) {
  auto block = cell(12, 3);
  // The cell was never taken out of a layer, so it has none to go back to; it only becomes
  // visible.
  block->show4x4Mode();
  EXPECT_EQ(block->parent(), nullptr);
  EXPECT_TRUE(block->visible());
}

TEST_F(BoardFixture, ADetachedCellOutlivingItsLayerStaysDetached) {
  auto block = cell(10, 10);
  auto layer = std::make_shared<scene::Sprite>();
  layer->addChild(block);
  block->show3x3Mode();
  // Destroys the layer while the cell still remembers it. The cell must not own the layer, or it
  // would be attached to it again below.
  layer.reset();
  block->show4x4Mode();
  EXPECT_EQ(block->parent(), nullptr);
}

}  // namespace
