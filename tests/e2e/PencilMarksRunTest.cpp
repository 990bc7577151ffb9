// Pencil marks across runs of the real program over one data folder: saved with the game (home,
// background), shown again when a later run continues it, dropped with a won game, refused when
// they do not belong to the saved game; the player record stays what it was without them. And
// the pencil tool fits between the board and the footer in every window shape, in both modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "platform/codec/Amf3.h"
#include "platform/codec/Deflate.h"
#include "platform/core/Image.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/model/PencilMarks.h"
#include "sudoku/model/SavedBoard.h"
#include "sudoku/utils/PencilMarksFile.h"
#include "sudoku/utils/PlayerRecordCodec.h"
#include "sudoku/view/GameView.h"
#include "support/TempFolder.h"

namespace e2e {
namespace {

using sudoku::model::PencilMarks;
using sudoku::utils::PencilMarksFile;
using sudoku::utils::PlayerInfoStoredData;

// Binary mode hands the bytes over unchanged, which the compressed record needs. A file that
// cannot be opened gives an empty string, not an exception, so a missing file shows up in the
// caller's comparison.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// run started on the folder finds the whole text. What the file held before is replaced.
void writeAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The record file as its typed object: the class and the members by name.
platform::codec::AmfObject recordObjectIn(const fs::path& data) {
  const std::string bytes = readAll(data / "savegame.bin");
  // Two layers come off in turn: raw deflate, then the AMF3 value inside it. The span only points
  // into `bytes`, which therefore has to outlive the call.
  const auto plain =
      platform::codec::inflateRaw(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_TRUE(plain);
  // EXPECT_TRUE reports and carries on, so the null result has to be turned away here before it is
  // dereferenced below.
  if (!plain) return {};
  const auto value = platform::codec::decodeAmf3(*plain);
  EXPECT_TRUE(value && value->asObject());
  // A value that is not an object becomes an empty one: the check above has already failed the
  // test, and callers can go on comparing without a null pointer.
  return value && value->asObject() ? *value->asObject() : platform::codec::AmfObject{};
}

// Reads the same file as recordObjectIn, but through the game's own codec, for tests that want
// values and not the stored class and member names. If decoding fails, the error is reported and a
// default record is returned.
PlayerInfoStoredData recordIn(const fs::path& data) {
  const std::string bytes = readAll(data / "savegame.bin");
  std::string error;
  const auto record =
      sudoku::utils::PlayerRecordCodec::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error);
  EXPECT_TRUE(record) << error;
  return record.value_or(PlayerInfoStoredData{});
}

// A cell's position with the marks it showed just after they were noted. It is plain data, so it
// outlives the run it came from and can be held against the board of a later one.
struct Noted {
  int i, j;
  PencilMarks::Marks marks;
};

// Adds the pencil steps to a program run. They work by taps on the real controls, so they depend
// on what is selected and on whether the pencil is on; the helpers that note marks leave nothing
// selected and the pencil off. Those with ASSERT checks return early on failure, which a caller
// notices through ASSERT_NO_FATAL_FAILURE.
class PencilRun : public ProgramRun {
 public:
  using ProgramRun::ProgramRun;

  void setPencil(bool on) {
    // The button toggles, so it is tapped only when the state differs; a tap without this check
    // would turn off a pencil that is already on.
    if (driver->gameMediator().pencilOn() != on) driver->tap(*game().pencilButton());
    ASSERT_EQ(driver->gameMediator().pencilOn(), on);
  }
  void clearSelection() {
    // A second tap on what is selected lets it go. The cell is looked up after the number's tap,
    // so it is the selection as that tap left it.
    if (const auto& b = driver->gameMediator().selectedNumberButton()) driver->tap(*b->image());
    if (const auto& c = driver->gameMediator().selectedBlock()) driver->tap(*c);
  }
  // Cell first, then the numbers, with the pencil on.
  void mark(const BlockPtr& target, std::initializer_list<int> numbers) {
    // With a number still chosen, the tap on the cell would act with that number instead of
    // selecting the cell, and the taps after it would go astray.
    clearSelection();
    driver->tap(*target);
    // Numbers count from 1 and buttons from 0: number 5 is the button at index 4.
    for (const int n : numbers) driver->tap(*game().selectButtons()[static_cast<size_t>(n - 1)]->image());
    clearSelection();
  }
  // From the lobby into the saved game of a mode (a rating prompt of a later run answered later).
  void continueGame(bool advanced) {
    ASSERT_TRUE(driver->waitFor("lobby", 10));
    host.advance(1.0);
    // The rating prompt is told from the saved game's question by its three buttons. It has to be
    // answered before the lobby button is tapped, or it could be taken for that question below.
    if (auto rate = host.alerts().pending(); rate && rate->buttons.size() == 3) host.answerAlert(2);
    auto lobby = screen<sudoku::view::LobbyView>("lobby");
    driver->tap(advanced ? *lobby->boardBt4x4() : *lobby->boardBt3x3());
    const auto alert = host.alerts().pending();
    // Without a pending question there is no saved game to go back to, and reading its buttons
    // would dereference an empty optional.
    ASSERT_TRUE(alert.has_value()) << "no saved game is offered";
    ASSERT_EQ(alert->buttons.size(), 2u);
    ASSERT_EQ(alert->buttons[1], "Continue");
    // Answers go by position: 0 is "New Game" and 1 is "Continue", whose text was checked just
    // above.
    host.answerAlert(1);
    ASSERT_TRUE(driver->waitFor("game"));
    host.advance(3.0);
  }
  // Leaves the game by its home button. Tests read the saved files after this, so it waits until
  // the lobby is shown.
  void home() {
    driver->tap(*game().homeButton());
    ASSERT_TRUE(driver->waitFor("lobby"));
  }
  // Marks in the first three empty cells, two numbers each.
  std::vector<Noted> noteSome(int size) {
    std::vector<Noted> noted;
    setPencil(true);
    // The list is taken before any mark is made and its order is kept, so the cells noted are the
    // first three of it.
    const auto free = blanks(size);
    // A complete number's button takes no touches: it has no candidates left to note.
    std::vector<int> open;
    for (const auto& button : game().selectButtons()) {
      if (button->visible() && button->image()->touchable()) open.push_back(button->number);
    }
    // Three pairs without a shared number need six open numbers. With fewer, the loop below does
    // not run and the empty list fails the caller's check or leaves it nothing to compare.
    EXPECT_GE(open.size(), 6u);
    for (size_t k = 0; k < 3 && k < free.size() && open.size() >= 6; ++k) {
      // One number comes from the front and one from the back. With 1 to 9 all open the pairs are
      // 1 and 9, 2 and 8, 3 and 7; with just six open the last pair is the third and the fourth,
      // still two different numbers.
      const int a = open[k], b = open[open.size() - 1 - k];
      mark(free[k], {a, b});
      // The marks are read back from the cell, not built from a and b, so the count below shows
      // that both taps took effect.
      noted.push_back({free[k]->indexX, free[k]->indexY, free[k]->marks()});
      EXPECT_EQ(free[k]->marks().count(), 2u);
    }
    setPencil(false);
    return noted;
  }
  // Every cell's marks on screen, as the noted list says and none elsewhere.
  void expectMarks(const std::vector<Noted>& noted, int size) {
    for (int i = 0; i < size; ++i) {
      for (int j = 0; j < size; ++j) {
        // Starts with no marks, so a cell missing from the list must be bare. An empty list
        // therefore demands a board without a single mark, and the layer's visibility has to agree
        // with that.
        PencilMarks::Marks expected;
        for (const auto& n : noted) {
          if (n.i == i && n.j == j) expected = n.marks;
        }
        EXPECT_EQ(cell(i, j)->marks(), expected) << i << "," << j;
        EXPECT_EQ(cell(i, j)->marksLayer()->visible(), expected.any()) << i << "," << j;
      }
    }
  }
};

TEST(PencilMarksRun, MarksSavedByTheHomeButtonComeBackInTheNextRunAndTheRecordIsAsWithoutThem) {
  const test_support::TempFolder withMarks("pencil-with"), without("pencil-without");
  std::vector<Noted> noted;
  {
    PencilRun first(withMarks.path());
    ASSERT_NO_FATAL_FAILURE(first.startNewGame(false, 2));
    noted = first.noteSome(9);
    ASSERT_EQ(noted.size(), 3u);
    first.home();
  }
  {
    // The same game from the same seed, saved at the same moment without a mark.
    PencilRun plain(without.path());
    ASSERT_NO_FATAL_FAILURE(plain.startNewGame(false, 2));
    // The pencil is switched on and off without a mark, so this record also shows that using the
    // tool by itself leaves nothing in it.
    plain.setPencil(true);
    plain.setPencil(false);
    plain.home();
  }
  EXPECT_TRUE(fs::exists(withMarks / PencilMarksFile::FILE_NAME));
  // The record's typed object has the same class and members, and the same values but the clock
  // (the marks took the player some seconds).
  const auto a = recordObjectIn(withMarks.path()), b = recordObjectIn(without.path());
  EXPECT_EQ(a.className, "com.oakrim.sudoku.utils::PlayerInfoStoredData");
  EXPECT_EQ(a.className, b.className);
  // Names are compared in their stored order, so a member added, dropped or moved would be noticed
  // even if the decoded values agreed.
  std::vector<std::string> namesA, namesB;
  for (const auto& m : a.sealedMembers) namesA.push_back(m.name);
  for (const auto& m : b.sealedMembers) namesB.push_back(m.name);
  EXPECT_EQ(namesA, namesB);
  EXPECT_TRUE(a.dynamicMembers.empty());
  PlayerInfoStoredData recordA = recordIn(withMarks.path()), recordB = recordIn(without.path());
  // A game time of -1 is what the record holds once a game has been won, so a larger one shows
  // that a game really was saved.
  EXPECT_GT(recordA.gametime, -1);
  // Levels out the one value that may differ, so the comparison below covers the whole of the rest
  // and needs no list of fields.
  recordB.gametime = recordA.gametime;
  EXPECT_EQ(recordA, recordB);

  // A later run continues the game with its marks where they were.
  {
    PencilRun second(withMarks.path());
    ASSERT_NO_FATAL_FAILURE(second.continueGame(false));
    second.expectMarks(noted, 9);
    EXPECT_FALSE(second.status().pencilMarks.empty(3));
    second.driver->shoot("pencil-continued-9x9");
  }
}

TEST(PencilMarksRun, TheSixteenBoardsMarksSurviveGoingToTheBackgroundAndTheEndOfTheProgram) {
  const test_support::TempFolder data("pencil-16");
  std::vector<Noted> noted;
  {
    PencilRun first(data.path());
    ASSERT_NO_FATAL_FAILURE(first.startNewGame(true, 1));
    noted = first.noteSome(16);
    // No home button here: going to the background has to be enough for the marks to be saved.
    first.host.sendToBackground();
    first.host.bringToForeground();
    first.host.advance(0.5);
    ASSERT_TRUE(first.game().pauseCover()->visible());
  }
  const std::string text = readAll(data / PencilMarksFile::FILE_NAME);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The line right after the header begins with 4, the advanced mode, so no line for mode 3
  // comes before it.
  EXPECT_EQ(text.rfind(std::string(PencilMarksFile::HEADER) + "\n4 ", 0), 0u) << text;
  PencilRun second(data.path());
  ASSERT_NO_FATAL_FAILURE(second.continueGame(true));
  second.expectMarks(noted, 16);
}

TEST(PencilMarksRun, AWonGameTakesItsMarksAlong) {
  const test_support::TempFolder data("pencil-won");
  PencilRun run(data.path());
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(false, 1));
  const auto noted = run.noteSome(9);
  run.home();
  // A line starting with 3 holds the classic game's marks. Seeing it now gives the check after the
  // win its meaning, since the line was there to be removed.
  ASSERT_NE(readAll(data / PencilMarksFile::FILE_NAME).find("\n3 "), std::string::npos);

  ASSERT_NO_FATAL_FAILURE(run.continueGame(false));
  run.expectMarks(noted, 9);
  run.clearSelection();
  // Each blank gets the number the cell itself holds as its solution. The list is made once,
  // before the first entry, so filling cells does not disturb the loop.
  for (const auto& target : run.blanks(9)) run.enter(target, target->number);
  ASSERT_TRUE(run.driver->waitFor("endgame"));
  // The file stays, with its header alone: the marks are gone but the text is still a valid, empty
  // one.
  EXPECT_EQ(readAll(data / PencilMarksFile::FILE_NAME), std::string(PencilMarksFile::HEADER) + "\n");
  EXPECT_TRUE(run.status().pencilMarks.empty(3));
  EXPECT_EQ(recordIn(data.path()).gametime, -1);
}

TEST(PencilMarksRun, ANewGameOverTheSavedOneLeavesItsMarksBehindOnceItIsSaved) {
  const test_support::TempFolder data("pencil-new-over");
  {
    PencilRun first(data.path());
    ASSERT_NO_FATAL_FAILURE(first.startNewGame(false, 2));
    first.noteSome(9);
    first.home();
  }
  ASSERT_NE(readAll(data / PencilMarksFile::FILE_NAME).find("\n3 "), std::string::npos);
  {
    PencilRun second(data.path());
    ASSERT_TRUE(second.driver->waitFor("lobby", 10));
    second.host.advance(1.0);
    if (auto rate = second.host.alerts().pending(); rate && rate->buttons.size() == 3) second.host.answerAlert(2);
    second.driver->tap(*second.screen<sudoku::view::LobbyView>("lobby")->boardBt3x3());
    const auto alert = second.host.alerts().pending();
    ASSERT_TRUE(alert.has_value());
    ASSERT_EQ(alert->buttons[0], "New Game");
    second.host.answerAlert(0);
    ASSERT_TRUE(second.driver->waitFor("level"));
    second.host.advance(1.0);
    // Level 3 is what the third run looks for at the end to tell the new game from the one it
    // replaced.
    second.driver->tap(*second.screen<sudoku::view::LevelView>("level")->levelBtn(3));
    ASSERT_TRUE(second.driver->waitFor("game"));
    second.host.advance(4.0);
    // The new board must start bare although the old game's marks were loaded from the folder or
    // still lie in it.
    for (const auto& c : second.blanks(9)) EXPECT_TRUE(c->marks().none());
    second.home();
  }
  // After the new game is saved no line for mode 3 is left, so the old marks cannot turn up on the
  // new board in the run below.
  EXPECT_EQ(readAll(data / PencilMarksFile::FILE_NAME), std::string(PencilMarksFile::HEADER) + "\n");
  PencilRun third(data.path());
  ASSERT_NO_FATAL_FAILURE(third.continueGame(false));
  third.expectMarks({}, 9);
  EXPECT_EQ(third.status().currentGameLevel, 3) << "the game continued is the new one";
}

TEST(PencilMarksRun, MarksOfAnotherGameOrOnFilledCellsAreDroppedWithALogLineAndTheGameGoesOn) {
  const test_support::TempFolder data("pencil-mismatch");
  std::vector<Noted> noted;
  std::string solution;
  {
    PencilRun first(data.path());
    ASSERT_NO_FATAL_FAILURE(first.startNewGame(false, 2));
    noted = first.noteSome(9);
    first.home();
    solution = recordIn(data.path()).numbers;
  }
  const std::string good = readAll(data / PencilMarksFile::FILE_NAME);
  std::string error;
  // The variants below are made from the decoded content and encoded again, so they are well
  // formed and get past the decoder to the checks against the saved game.
  auto content = PencilMarksFile::decode(good, error);
  ASSERT_TRUE(content) << error;

  // A mark in a given cell, one off the 9 x 9 board, and number 12 in a noted cell.
  const auto record = recordIn(data.path());
  // The matrix is parsed with side 16 though the game is 9 x 9, so the search below keeps to the
  // first nine rows and columns.
  const auto spaces = sudoku::model::SavedBoard::parseMatrix(record.spaces, 16, "spaces");
  int gi = -1, gj = -1;
  // Both loops stop as soon as gi is set, which leaves the first given cell in row order. If there
  // were none, gi would stay -1 and the assertion below would end the test before it is used as an
  // index.
  for (int i = 0; i < 9 && gi < 0; ++i)
    for (int j = 0; j < 9 && gi < 0; ++j)
      if (spaces[static_cast<size_t>(i)][static_cast<size_t>(j)] == 1) gi = i, gj = j;
  ASSERT_GE(gi, 0);
  auto misfit = *content;
  // Bits count from 0, so bit 0 is number 1, bit 2 number 3 and bit 11 number 12. One bit is added
  // in each of three places, which makes the 3 in the expected log line; the two good marks of the
  // noted cell stay.
  misfit.p3x3.grid[static_cast<size_t>(gi)][static_cast<size_t>(gj)].set(0);
  misfit.p3x3.grid[12][3].set(2);
  misfit.p3x3.grid[static_cast<size_t>(noted[0].i)][static_cast<size_t>(noted[0].j)].set(11);

  // One bad file: what is written, the start of the log line it must cause, and whether the noted
  // marks survive. Damage or a wrong fingerprint costs all the marks, while misfits cost just
  // themselves.
  struct Row {
    const char* what;
    std::string file;
    const char* line;
    bool marksKept;
  };
  auto otherGame = *content;
  // Flipping one bit always gives a different value, so the marks cannot match the saved game
  // whatever its fingerprint is.
  otherGame.p3x3.fingerprint ^= 1;
  const Row rows[] = {
      {"damaged", good.substr(0, good.size() - 40), "[PencilMarks] pencil-marks.txt is damaged (", false},
      {"another game's", PencilMarksFile::encode(otherGame),
       "[GameController] the pencil marks of mode 3 belong to another game than the saved one; dropped", false},
      {"misfits", PencilMarksFile::encode(misfit),
       "[GameController] 3 pencil marks of mode 3 do not fit the saved board (a filled cell or off the board); "
       "dropped",
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Written anew on each pass, because the run before it ended with the home button and saved
    // its own marks over the file.
    writeAll(data / PencilMarksFile::FILE_NAME, row.file);
    // Capturing starts before the program does, so lines logged while it starts up are caught too.
    platform::testing::LogCapture log;
    PencilRun again(data.path());
    ASSERT_NO_FATAL_FAILURE(again.continueGame(false));
    EXPECT_TRUE(log.contains(row.line)) << row.line;
    again.expectMarks(row.marksKept ? noted : std::vector<Noted>{}, 9);
    EXPECT_GT(again.status().currentTime, 0) << "the game itself is continued";
    again.home();
  }
}

// Pixels of the frame inside `area` (stage pixels) dark enough to be ink on a cell's face.
int inkIn(const platform::Image& frame, const platform::Rect& area) {
  int ink = 0;
  // The area is cut to the frame, so a box partly outside reads no pixel beyond it. Edges are
  // truncated to whole pixels: 10.7 to 20.2 covers columns 10 to 19.
  for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(frame.height, static_cast<int>(area.bottom()));
       ++y) {
    for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(frame.width, static_cast<int>(area.right()));
         ++x) {
      const auto* p = frame.at(x, y);
      // The comparison adds 1 or 0. All three channels must be dark: (100, 120, 150) counts, (100,
      // 170, 150) does not because of its green.
      ink += p[0] < 150 && p[1] < 160 && p[2] < 190;
    }
  }
  return ink;
}

TEST(PencilMarksRun, MarksAreDrawnLegiblyInANineAndASixteenCellAtTheSmallestZoom) {
  for (const bool advanced : {false, true}) {
    SCOPED_TRACE(advanced ? "16" : "9");
    const test_support::TempFolder data("pencil-pixels");
    PencilRun run(data.path(), 5, "en", "", 540, 960);
    ASSERT_NO_FATAL_FAILURE(run.startNewGame(advanced, 1));
    const int size = advanced ? 16 : 9;
    // The size limits below hold for the board's base scale, so the test first makes sure that
    // nothing has zoomed it.
    ASSERT_DOUBLE_EQ(run.game().gameHolder()->scaleX(), sudoku::view::GameView::BOARD_BASE_SCALE);
    const BlockPtr target = run.blanks(size).front();
    run.setPencil(true);
    run.clearSelection();
    run.host.advance(0.2);
    // Taken with nothing selected, as the later frame is, so a selection's highlight does not
    // count as a difference between the two.
    const platform::Image before = run.host.frame();
    const std::vector<int> numbers = advanced ? std::vector<int>{1, 8, 11, 16} : std::vector<int>{1, 5, 9};
    run.driver->tap(*target);
    for (const int n : numbers) run.driver->tap(*run.game().selectButtons()[static_cast<size_t>(n - 1)]->image());
    run.clearSelection();
    run.host.advance(0.2);
    const platform::Image after = run.host.frame();
    run.driver->shoot(std::string("pencil-marks-") + (advanced ? "16x16" : "9x9"));

    auto* stage = &run.host.stage();
    const auto face = target->base()->getBounds(stage);
    // Each mark is a small dark number inside its place, at least a few pixels tall.
    for (const int n : numbers) {
      const auto text = target->markText(n);
      ASSERT_TRUE(text);
      const auto box = text->getBounds(stage);
      EXPECT_GE(box.height, advanced ? 7.0 : 12.0) << n;
      // Ink already there in the earlier frame is subtracted, so a border or a dark background
      // inside the box cannot pass for a drawn number.
      EXPECT_GE(inkIn(after, box) - inkIn(before, box), advanced ? 8 : 12) << n;
      EXPECT_GE(box.x, face.x - 0.5);
      EXPECT_LE(box.right(), face.right() + 0.5);
    }
    // Nothing is drawn where no mark is noted: the places of 2 and 3 (between 1 and the next).
    const auto one = target->markText(1)->getBounds(stage);
    // The face less 2 is shared among the columns: a face 50 wide gives 16 for each of three
    // columns, or 12 for each of four.
    const double step = (face.width - 2) / (advanced ? 4 : 3);
    // The band of the first line's glyphs only: a line's box reaches into the next.
    const double middle = one.y + one.height / 2;
    // The strip starts just right of the 1 and spans nearly two columns. With a step of 16 it is
    // 29 wide and 9.6 high, centred on the 1, and so covers the places of 2 and 3 but not the line
    // below.
    const platform::Rect gap{one.right() + 1, middle - 0.3 * step, 2 * step - 3, 0.6 * step};
    EXPECT_EQ(inkIn(after, gap), inkIn(before, gap));
  }
}

// Whether two rectangles share any area.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
  // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x =
  // 10 and one starting there share no area.
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The pencil shares no area with the board, the number buttons, the eraser or the hint.
void expectPencilFits(sudoku::view::GameView& view, const platform::scene::DisplayObject& space, double width) {
  // All bounds are taken in the one space the caller passes, and `width` has to be that space's
  // width; mixing spaces would make the comparisons meaningless.
  const auto pencil = view.pencilButton()->getBounds(&space);
  EXPECT_GT(pencil.width, 0);
  EXPECT_GE(pencil.x, 0);
  EXPECT_LE(pencil.right(), width + 1e-6);
  const auto board = view.boardClip()->getBounds(&space);
  EXPECT_FALSE(overlap(pencil, board)) << "over the board";
  // Stricter than the overlap check: the board has to end above the pencil's top, so a pencil
  // placed beside the board would fail here.
  EXPECT_LE(board.bottom(), pencil.y);
  EXPECT_FALSE(overlap(pencil, view.eraseButton()->getBounds(&space))) << "over the eraser";
  EXPECT_FALSE(overlap(pencil, view.hintButton()->getBounds(&space))) << "over the hint";
  for (const auto& button : view.selectButtons()) {
    // Hidden number buttons are passed over, since they take up no room on the screen.
    if (button->visible()) {
      EXPECT_FALSE(overlap(pencil, button->getBounds(&space))) << button->number;
    }
  }
}

TEST(PencilMarksRun, ThePencilToolFitsBesideTheOtherToolsInEveryStageShape) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{640, 960}, Shape{540, 960}, Shape{960, 1440}}) {
    for (const bool advanced : {false, true}) {
      SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + (advanced ? " 16" : " 9"));
      const test_support::TempFolder data("pencil-shape");
      PencilRun run(data.path(), 5, "en", "", shape.width, shape.height);
      ASSERT_NO_FATAL_FAILURE(run.startNewGame(advanced, 1));
      // The width is asked of the stage and not taken from the shape, as the bounds are in stage
      // units.
      expectPencilFits(run.game(), run.host.stage(), run.host.stage().stageWidth());
      run.driver->shoot("pencil-tool-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                        (advanced ? "-16" : "-9"));
    }
  }
}

TEST(PencilMarksRun, ThePencilToolFitsInAWideWindowWhereThePageIsCentred) {
  for (const bool advanced : {false, true}) {
    SCOPED_TRACE(advanced ? "16" : "9");
    test_support::ProgramOptions options;
    options.window = platform::testing::TestHost::Window{1440, 960, 1};
    options.seed = 5;
    test_support::ProgramHarness run(options);
    run.start();
    ASSERT_TRUE(run.runUntilShown("lobby", 10));
    // Mode and level are set in the status first, because no lobby or level button is tapped here;
    // the events that follow then start the game with them. Mode 4 is the 16 x 16 board and 3 the
    // classic one.
    run.status().currentGameMode = advanced ? 4 : 3;
    run.status().currentGameLevel = 1;
    run.dispatch<sudoku::events::GameEvent>(sudoku::events::GameEvent::UPDATE_GAME_MODE);
    run.navigate(sudoku::events::ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
    run.dispatch<sudoku::events::GameEvent>(sudoku::events::GameEvent::NEW_GAME);
    run.host.advance(4.4);
    auto& view = static_cast<sudoku::view::GameView&>(*run.navigation().screen("game"));
    // A pencil that takes touches shows that the game is under way before its place is measured.
    ASSERT_TRUE(view.pencilButton()->touchable());
    // In the page's own space: the page is 640 wide, centred in the window.
    expectPencilFits(view, view, 640);
    // The frame is saved straight to a path here, so the folder is created first.
    std::filesystem::create_directories(kShots);
    run.host.saveFrame(kShots + std::string("/pencil-tool-window-1440x960-") + (advanced ? "16" : "9") + ".png");
  }
}

}  // namespace
}  // namespace e2e
