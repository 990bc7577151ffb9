/*
 * Follows whole games from start to end, through pausing, saving, restarting and continuing, and
 * checks that memory and disk tell the same story. Events make the controller update the status
 * and the engine and write the record; recordOnDisk() reads that record back, and restart() brings
 * up a new world from it. Classic games (mode 3) and advanced ones (mode 4) have a slot each, in
 * which a game time of -1 means that no saved game is offered. Levels count from 1, while the
 * arrays and fields of best results count from 0.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "sudoku/model/SavedBoard.h"

using namespace gamectltest;

namespace {

using Grid = GameEngine::Grid;
using sudoku::model::SavedBoard;
using sudoku::model::SavePoint;
using sudoku::utils::PlayerInfoStoredData;

// Copies the engine's grid row by row into the matrix type that SavedBoard::toText() takes, so
// live grids can be compared with the text stored in the record.
SavedBoard::Matrix rowsOf(const Grid& grid) {
  SavedBoard::Matrix rows;
  for (const auto& row : grid) rows.emplace_back(row.begin(), row.end());
  return rows;
}

TEST_F(ControllerTest, AWholeClassicGamePlayedByEventsRecordsTheBestTimeAndDropsTheSavedGame) {
  startNewGame(3, 1);
  const auto open = emptyCells();
  ASSERT_EQ(open.size(), 18u);
  // A reference, so it keeps showing the events added by later moves; `before` marks where an
  // entry's own events begin.
  const auto& sent = world->screen->sent;
  for (std::size_t k = 0; k < open.size(); ++k) {
    const std::size_t before = sent.size();
    const int number = open[k]->number;
    enter(open[k], number);
    // Ensures that back() below exists and belongs to this entry rather than to an earlier one.
    ASSERT_GT(sent.size(), before);
    ASSERT_EQ(sent.back().type, GameEvent::MARK_NUMBER) << "entry " << k;
    int shown = 0;
    for (int i = 0; i < 9; ++i) {
      // The comparison adds 1 for a cell that belongs to this number and shows it. A button goes
      // dark when all nine places are filled, so at 8 it must still be enabled.
      for (int j = 0; j < 9; ++j) shown += cell(i, j)->number == number && cell(i, j)->putNumber == number;
    }
    EXPECT_EQ(world->screen->availability(number), shown == 9 ? "disabled" : "enabled") << "entry " << k;
    // Saves in the middle of the game, after the ninth entry. Without a saved game on disk, the
    // later check that the end removes it would pass for nothing.
    if (k == 8) {
      world->status->currentTime = 60;
      send(GameEvent::PAUSE_GAME);
      ASSERT_EQ(recordOnDisk().gametime, 60) << "the paused game was saved";
    }
  }
  ASSERT_TRUE(boardIsFull());
  EXPECT_FALSE(world->controller->boardHasRepeats());
  send(GameEvent::VERIFY_DISABLED_NUMBERS);
  for (int number = 1; number <= 9; ++number) {
    EXPECT_EQ(world->screen->availability(number), "disabled") << "number " << number << " is complete";
  }

  world->status->currentTime = 321;
  send(GameEvent::END_GAME);

  EXPECT_FALSE(world->controller->inGame());
  // The three values are time, points and hints left. No hint was used, so the full 10 remain.
  EXPECT_EQ(world->status->savePoints3x3[0], SavePoint(321, 0, 10));
  EXPECT_EQ(world->status->board3x3.gametime(), -1);
  const PlayerInfoStoredData onDisk = recordOnDisk();
  EXPECT_EQ(onDisk.bestTime0, 321);
  EXPECT_EQ(onDisk.bestPoint0, 0);
  EXPECT_EQ(onDisk.bestHint0, 10);
  EXPECT_EQ(onDisk.gametime, -1) << "the finished game is no longer offered";
  EXPECT_EQ(onDisk.bestTime1, PlayerInfoStoredData::NONE_YET) << "other levels keep theirs";

  // Saving now would bring the finished game back as one to continue, so going to the background
  // must stay silent.
  world->screen->sent.clear();
  host.sendToBackground();
  EXPECT_TRUE(world->screen->sent.empty()) << "after the end nothing is paused or saved";
  EXPECT_EQ(recordOnDisk().gametime, -1);
}

// Counts the writes of the record file into a folder as they land: each save ends in a new file
// moved over savegame.bin (or, written in place, closed after writing).
class RecordWrites {
 public:
  // Non-blocking mode makes read() return an error once the queue is empty, which ends the loop in
  // count(); otherwise the test would hang there.
  explicit RecordWrites(const std::filesystem::path& folder) : _fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // The folder is watched rather than the file, because a watch on the file would stay with the
    // old one when a new file is moved over it.
    if (_fd >= 0) _watch = ::inotify_add_watch(_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  // Closing the descriptor also removes its watch.
  ~RecordWrites() {
    if (_fd >= 0) ::close(_fd);
  }
  // The object owns the descriptor; a copy would close the same number a second time.
  RecordWrites(const RecordWrites&) = delete;
  RecordWrites& operator=(const RecordWrites&) = delete;

  // Must be checked before counting: if setting up failed, count() would report 0 writes just as
  // if nothing had been saved.
  bool watching() const { return _fd >= 0 && _watch >= 0; }
  // The writes since the last call.
  int count() {
    int writes = 0;
    // The bytes are read in place as inotify_event, so the buffer needs that type's alignment.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(_fd, buffer, sizeof buffer)) > 0;) {
      // One read can deliver several events packed one after another, so the inner loop walks
      // through them until the bytes received are used up.
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // An event about the folder itself carries no name and has len 0. Other files, such as a
        // temporary one written before the move, are not counted.
        if (event->len > 0 && std::string(event->name) == "savegame.bin") ++writes;
        // Events vary in size: `len` covers the name with its padding. For savegame.bin the 12
        // letters and the closing zero are padded to 16 bytes, which with the 16-byte header gives
        // a step of 32.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return writes;
  }

 private:
  int _fd;
  int _watch = -1;
};

TEST_F(ControllerTest, TheEndOfAGameWithANewBestWritesTheRecordOnce) {
  startNewGame(3, 2);
  world->status->currentTime = 90;
  // Puts a saved game on disk, so that the end has two things to change: the new best and the
  // dropped game.
  send(GameEvent::SAVE_GAME);
  // Watching starts after that save; created earlier, the counter would include it and report one
  // write too many.
  RecordWrites writes(folder.path());
  ASSERT_TRUE(writes.watching());

  world->status->currentTime = 200;
  send(GameEvent::END_GAME);

  // Killed after that one write, the game keeps the new best and offers the won game no more.
  EXPECT_EQ(writes.count(), 1);
  const PlayerInfoStoredData onDisk = recordOnDisk();
  EXPECT_EQ(onDisk.bestTime1, 200);
  EXPECT_EQ(onDisk.gametime, -1);
}

// `storedBest` is put into the record before the game, and `expectedBest` must be there after it.
// Where the two are equal, the test takes it that nothing was replaced.
struct BestTimeCase {
  const char* name;
  int mode;
  int level;
  int storedBest;
  int finishTime;
  int expectedBest;
};

void PrintTo(const BestTimeCase& c, std::ostream* os) { *os << c.name; }

class BestTimes : public ControllerTest, public ::testing::WithParamInterface<BestTimeCase> {};

TEST_P(BestTimes, OnlyAStrictlyShorterTimeReplacesTheBest) {
  const auto& c = GetParam();
  const int n = c.level - 1;
  const bool classic = c.mode == 3;
  // Finds the best time and hint fields of the tested mode and level. The pointers lead into `r`,
  // so they are valid only as long as that record is.
  auto fieldsOf = [&](PlayerInfoStoredData& r) {
    int* times[] = {&r.bestTime0,   &r.bestTime1,   &r.bestTime2,   &r.bestTime3,
                    &r.bestTime4_0, &r.bestTime4_1, &r.bestTime4_2, &r.bestTime4_3};
    int* hints[] = {&r.bestHint0,   &r.bestHint1,   &r.bestHint2,   &r.bestHint3,
                    &r.bestHint4_0, &r.bestHint4_1, &r.bestHint4_2, &r.bestHint4_3};
    // Classic fields take places 0 to 3, advanced ones 4 to 7. Mode 4, level 2 gives n = 1 and
    // place 5, bestTime4_1.
    const int at = (classic ? 0 : 4) + n;
    return std::pair<int*, int*>{times[at], hints[at]};
  };
  {
    // Edits the store's own record through the reference and writes it out; the restart then reads
    // it as if an earlier session had left it. The 7 hints are a marker that this game cannot
    // produce.
    auto& record = world->store->getInfoData();
    *fieldsOf(record).first = c.storedBest;
    *fieldsOf(record).second = 7;
    world->store->saveData();
  }
  restart();
  startNewGame(c.mode, c.level);
  // Uses one hint, which leaves 9. A 9 afterwards means that the new result was stored, a 7 that
  // the old one was kept.
  sendBoard(GameEvent::HINT_NUMBER, *blocks);
  world->status->currentTime = c.finishTime;
  send(GameEvent::END_GAME);

  // Time and hints must change together: 299 against 300 replaces both, while an equal 300 keeps
  // both, even though 9 hints are more than 7.
  const bool improved = c.expectedBest != c.storedBest;
  const SavePoint& point = (classic ? world->status->savePoints3x3 : world->status->savePoints4x4)[n];
  EXPECT_EQ(point.bestTime, c.expectedBest);
  EXPECT_EQ(point.bestHint, improved ? 9 : 7);
  PlayerInfoStoredData onDisk = recordOnDisk();
  EXPECT_EQ(*fieldsOf(onDisk).first, c.expectedBest);
  EXPECT_EQ(*fieldsOf(onDisk).second, improved ? 9 : 7);
  // The saved game is gone whether or not the time was a new best.
  EXPECT_EQ(classic ? onDisk.gametime : onDisk.gametime4x4, -1);
}

INSTANTIATE_TEST_SUITE_P(Finishes, BestTimes,
                         ::testing::Values(BestTimeCase{"FirstFinishOfALevel", 3, 1, PlayerInfoStoredData::NONE_YET,
                                                        500, 500},
                                           BestTimeCase{"EqualTimeChangesNothing", 3, 4, 300, 300, 300},
                                           // Read as no best at all, so it blocks no later one.
                                           BestTimeCase{"NegativeStoredBest", 3, 2, -5, 500, 500},
                                           BestTimeCase{"ShorterTimeAdvanced", 4, 2, 300, 299, 299},
                                           BestTimeCase{"LongerTimeAdvanced", 4, 3, 300, 301, 300}),
                         [](const auto& param) { return std::string(param.param.name); });

enum class Trigger { Background, Pause };

// `before` brings the game to the moment under test, and `saves` tells whether the trigger must
// write a saved game then.
struct SavingCase {
  const char* name;
  std::function<void(ControllerTest&)> before;
  Trigger trigger;
  bool saves;
};

void PrintTo(const SavingCase& c, std::ostream* os) { *os << c.name; }

class Saving : public ControllerTest, public ::testing::WithParamInterface<SavingCase> {};

TEST_P(Saving, HappensOnlyWhileAGameIsOnTheBoard) {
  const auto& c = GetParam();
  c.before(*this);
  // Set after the preparation, so a 42 on disk can only come from the save caused by this trigger.
  world->status->currentTime = 42;
  world->screen->sent.clear();
  if (c.trigger == Trigger::Background) {
    host.sendToBackground();
  } else {
    send(GameEvent::PAUSE_GAME);
  }
  // The controller's save runs inside the pause, before the screen hears of the pause.
  std::vector<std::string> expected;
  // The order depends on the trigger. Going to the background gives the pause event and then the
  // save; a pause by event gives the save and then the pause. Without a game a pause is still
  // heard alone, while the background brings nothing.
  if (c.saves && c.trigger == Trigger::Background) expected.push_back(GameEvent::PAUSE_GAME_FROM_AD);
  if (c.saves) expected.push_back(GameEvent::SAVE_GAME);
  if (c.trigger == Trigger::Pause) expected.push_back(GameEvent::PAUSE_GAME);
  EXPECT_EQ(world->screen->types(), expected);

  const PlayerInfoStoredData onDisk = recordOnDisk();
  if (c.saves) {
    EXPECT_EQ(onDisk.gametime, 42);
    EXPECT_EQ(onDisk.gamemode, 3);
    EXPECT_EQ(onDisk.level, 2);
    EXPECT_EQ(onDisk.hint, world->status->currentHints);
    EXPECT_EQ(onDisk.usednumbers, SavedBoard::toText(rowsOf(world->engine->used)));
    EXPECT_EQ(onDisk.spaces, SavedBoard::toText(rowsOf(world->engine->espacos)));
    EXPECT_EQ(onDisk.numbers, SavedBoard::toText(rowsOf(world->engine->numeros)));
    EXPECT_EQ(world->status->board3x3.gametime(), 42);
  } else {
    // Still the value of a record without a saved game, so the trigger did not write one.
    EXPECT_EQ(onDisk.gametime, -1);
  }
  if (c.trigger == Trigger::Background) {
    world->screen->sent.clear();
    host.bringToForeground();
    EXPECT_TRUE(world->screen->sent.empty()) << "coming back does nothing by itself";
  }
}

// Declared ahead because the list of cases below names these functions before their bodies appear.
void playing(ControllerTest& t);
void loading(ControllerTest& t);
void left(ControllerTest& t);
void disposed(ControllerTest& t);

INSTANTIATE_TEST_SUITE_P(Moments, Saving,
                         ::testing::Values(SavingCase{"BackgroundDuringAGame", playing, Trigger::Background, true},
                                           SavingCase{"PauseDuringAGame", playing, Trigger::Pause, true},
                                           SavingCase{"BackgroundWhileLoading", loading, Trigger::Background, false},
                                           SavingCase{"PauseWhileLoading", loading, Trigger::Pause, false},
                                           SavingCase{"BackgroundAfterLeaving", left, Trigger::Background, false},
                                           SavingCase{"PauseAfterLeaving", left, Trigger::Pause, false},
                                           SavingCase{"BackgroundAfterDisposal", disposed, Trigger::Background, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// An entry and a hint make the shown numbers, the cell kinds and the hints left differ from a
// fresh game, so a save that wrote starting values would be noticed.
void playing(ControllerTest& t) {
  t.startNewGame(3, 2);
  const auto open = t.emptyCells();
  t.enter(open[0], open[0]->number);
  t.sendBoard(GameEvent::HINT_NUMBER, *t.blocks);
}
// Sends CREATE_GAME by hand instead of calling startNewGame() and advances the clock by just 1.5,
// so the trigger comes while the game is still being prepared.
void loading(ControllerTest& t) {
  t.world->status->currentGameMode = 3;
  t.world->status->currentGameLevel = 2;
  t.sendBoard(GameEvent::CREATE_GAME, *t.blocks);
  t.host.advance(1.5);
}
// Leaves a running game, so a board has been in play but no longer is. The expected -1 also shows
// that leaving does not save by itself.
void left(ControllerTest& t) {
  t.startNewGame(3, 2);
  t.send(GameEvent::LEAVE_GAME);
}
void disposed(ControllerTest& t) {
  t.startNewGame(3, 2);
  t.send(GameEvent::DISPOSE_GAME);
}

TEST_F(ControllerTest, ASavedAdvancedGameComesBackAfterARestartAndPlaysOn) {
  startNewGame(4, 2);
  auto open = emptyCells();
  ASSERT_EQ(open.size(), 48u);
  enter(open[0], open[0]->number);
  enter(open[1], open[1]->number);
  // A wrong number that conflicts with nothing is kept as the player's entry too.
  BlockPtr wrong;
  // Starts at the third open cell, since the first two are taken. The search may find nothing, so
  // the later check on `wrong` is conditional.
  for (std::size_t k = 2; k < open.size() && !wrong; ++k) {
    for (int v = 1; v <= 16; ++v) {
      if (v != open[k]->number && world->engine->verificar(open[k]->indexX, open[k]->indexY, v)) {
        enter(open[k], v);
        wrong = open[k];
        break;
      }
    }
  }
  sendBoard(GameEvent::HINT_NUMBER, *blocks);
  world->status->currentTime = 125;
  send(GameEvent::PAUSE_GAME);
  // Copies, taken before the restart replaces the world they are read from.
  const Grid used = world->engine->used, spaces = world->engine->espacos, solution = world->engine->numeros;

  // Another seed keeps a newly generated board from matching the old one by repeating the same
  // random sequence; equal grids must then come from the record.
  restart(SEED + 1);
  ASSERT_EQ(world->status->board4x4.gametime(), 125) << "offered for continuing";
  // The lobby's part of continuing.
  world->status->currentGameMode = 4;
  world->status->currentGameLevel = world->status->board4x4.level();
  world->status->currentTime = world->status->board4x4.gametime();
  // The new world needs a board of its own. The cells of the old one still hold the numbers from
  // before and would hide a failed restore.
  auto secondLayer = std::make_shared<platform::scene::Sprite>();
  host.stage().addChild(secondLayer);
  blocks = makeBoard(*secondLayer, host.app().juggler());
  // CONTINUE_GAME comes first and SHOW_GAME then hands over the new cells, whose contents the loop
  // below compares with the grids copied earlier.
  send(GameEvent::CONTINUE_GAME);
  sendBoard(GameEvent::SHOW_GAME, *blocks);

  EXPECT_TRUE(world->controller->inGame());
  EXPECT_EQ(world->status->currentHints, 9);
  EXPECT_EQ(world->status->currentGameLevel, 2);
  EXPECT_EQ(world->engine->used, used);
  EXPECT_EQ(world->engine->espacos, spaces);
  EXPECT_EQ(world->engine->numeros, solution);
  int hinted = 0;
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 16; ++j) {
      const auto& block = cell(i, j);
      EXPECT_EQ(block->number, solution[i][j]);
      EXPECT_EQ(block->putNumber, used[i][j]) << i << "," << j;
      // Kinds 1 and 2 both count as given, so a hinted cell comes back locked and in the given
      // text. Just kind 0 with a number uses the player text.
      EXPECT_EQ(block->isFixed, spaces[i][j] != 0) << "given and hinted cells alike are given";
      EXPECT_EQ(block->givenText()->visible(), spaces[i][j] != 0);
      EXPECT_EQ(block->playerText()->visible(), spaces[i][j] == 0 && used[i][j] != 0);
      hinted += spaces[i][j] == 2;
    }
  }
  EXPECT_EQ(hinted, 1);
  if (wrong) {
    // `wrong` is a cell of the old board; its position is used to find the new cell. The wrong
    // number must come back as an entry that the player can still change.
    EXPECT_FALSE(cell(wrong->indexX, wrong->indexY)->isFixed);
  }

  // The entries made before the restart are on the board but not in the history, so an undo must
  // change nothing and report itself disabled.
  world->screen->sent.clear();
  send(GameEvent::UNDO);
  EXPECT_EQ(world->engine->used, used) << "the undo list starts empty";
  EXPECT_EQ(world->screen->count(GameEvent::UNDO_DISABLED), 1);

  const auto stillOpen = emptyCells();
  ASSERT_FALSE(stillOpen.empty());
  const BlockPtr next = stillOpen.front();
  enter(next, next->number);
  EXPECT_EQ(next->putNumber, next->number);
  // A time other than the stored 125 shows that the continued game writes its slot anew.
  world->status->currentTime = 130;
  send(GameEvent::SAVE_GAME);
  const PlayerInfoStoredData onDisk = recordOnDisk();
  EXPECT_EQ(onDisk.gametime4x4, 130);
  EXPECT_EQ(onDisk.hint4x4, 9);
  EXPECT_EQ(onDisk.level4x4, 2);
  EXPECT_EQ(onDisk.gamemode4x4, 4);
  EXPECT_EQ(onDisk.usednumbers4x4, SavedBoard::toText(rowsOf(world->engine->used)));
  EXPECT_EQ(onDisk.gametime, -1) << "the classic slot is untouched";
}

// Changes the 9 x 9 board of the record in its text form; `change` gets the solution, the cell
// kinds and the shown numbers.
void editClassicBoard(
    PlayerInfoStoredData& r,
    const std::function<void(SavedBoard::Matrix&, SavedBoard::Matrix&, SavedBoard::Matrix&)>& change) {
  SavedBoard::Matrix numbers = SavedBoard::parseMatrix(r.numbers, 16, "numbers");
  SavedBoard::Matrix spaces = SavedBoard::parseMatrix(r.spaces, 2, "spaces");
  SavedBoard::Matrix used = SavedBoard::parseMatrix(r.usednumbers, 16, "usednumbers");
  // The callback edits the three matrices in place, and the record receives the new text only
  // after it returns. This keeps the damage to chosen cells while the stored text stays well
  // formed.
  change(numbers, spaces, used);
  r.numbers = SavedBoard::toText(numbers);
  r.spaces = SavedBoard::toText(spaces);
  r.usednumbers = SavedBoard::toText(used);
}

// The first cell of row 0 of that kind (1 given, 0 blank).
std::size_t firstInRowZero(const SavedBoard::Matrix& spaces, int kind) {
  // The bound is tested before the cell is read. Without a match the result is 9, one past the
  // row, so callers that index with it rely on row 0 having such a cell.
  std::size_t c = 0;
  while (c < 9 && spaces[0][c] != kind) ++c;
  return c;
}

// `change` damages a record that was saved properly, so a refusal can be put down to that one
// change; `offered` is the expected answer after the restart.
struct StoredSlotCase {
  const char* name;
  std::function<void(PlayerInfoStoredData&)> change;
  bool offered;
};

void PrintTo(const StoredSlotCase& c, std::ostream* os) { *os << c.name; }

class StoredSlots : public ControllerTest, public ::testing::WithParamInterface<StoredSlotCase> {};

// A record from an older or damaged build may hold values no game of ours writes.
TEST_P(StoredSlots, OnlyAPlayableSavedGameIsOffered) {
  startNewGame(3, 2);
  world->status->currentTime = 100;
  send(GameEvent::SAVE_GAME);
  {
    // Changes the record after the valid save and writes it again, so the restart meets the
    // altered values on disk.
    auto& record = world->store->getInfoData();
    GetParam().change(record);
    world->store->saveData();
  }
  restart();
  // A slot counts as offered when its game time is above -1, the mark of an empty one.
  EXPECT_EQ(world->status->board3x3.gametime() > -1, GetParam().offered);
  // The classic slot is still saved into as the player goes on.
  startNewGame(3, 1);
  // Different from the 100 saved earlier, so reading 7 back proves that even a refused slot
  // accepts new games.
  world->status->currentTime = 7;
  send(GameEvent::SAVE_GAME);
  EXPECT_EQ(recordOnDisk().gametime, 7);
  EXPECT_EQ(recordOnDisk().gamemode, 3);
}

// AsSaved is the control: it shows that an unchanged record passes. The two time cases enclose the
// limit: 360000 is kept, while 2147483647, the largest 32-bit signed number, could not be counted
// one further.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredSlots,
    ::testing::Values(StoredSlotCase{"AsSaved", [](PlayerInfoStoredData&) {}, true},
                      StoredSlotCase{"ModeOfTheOtherSlot", [](PlayerInfoStoredData& r) { r.gamemode = 4; }, false},
                      StoredSlotCase{"NoLevel", [](PlayerInfoStoredData& r) { r.level = -1; }, false},
                      StoredSlotCase{"LevelAboveFour", [](PlayerInfoStoredData& r) { r.level = 5; }, false},
                      StoredSlotCase{"TimeAboutToOverflow", [](PlayerInfoStoredData& r) { r.gametime = 2147483647; },
                                     false},
                      StoredSlotCase{"LongButPossibleTime", [](PlayerInfoStoredData& r) { r.gametime = 360000; }, true},
                      StoredSlotCase{"SolutionNoGrid",
                                     [](PlayerInfoStoredData& r) {
                                       // Copies a neighbour's number, so row 4 of the solution
                                       // holds it twice and lacks another.
                                       editClassicBoard(
                                           r, [](auto& numbers, auto&, auto&) { numbers[4][4] = numbers[4][5]; });
                                     },
                                     false},
                      StoredSlotCase{"GivenOffItsSolution",
                                     [](PlayerInfoStoredData& r) {
                                       editClassicBoard(r, [](auto& numbers, auto& spaces, auto& used) {
                                         const std::size_t c = firstInRowZero(spaces, 1);
                                         // Picks a number from 1 to 9 that surely differs from the
                                         // solution: 4 becomes 5, and 9 becomes 9 % 9 + 1 = 1.
                                         used[0][c] = numbers[0][c] % 9 + 1;
                                       });
                                     },
                                     false},
                      StoredSlotCase{"NumberAboveNine",
                                     [](PlayerInfoStoredData& r) {
                                       editClassicBoard(r, [](auto&, auto& spaces, auto& used) {
                                         // A blank cell is chosen so that the number's size is at
                                         // fault, not a given that departs from its solution.
                                         used[0][firstInRowZero(spaces, 0)] = 12;
                                       });
                                     },
                                     false},
                      StoredSlotCase{"EntryRepeatsAGiven",
                                     [](PlayerInfoStoredData& r) {
                                       editClassicBoard(r, [](auto&, auto& spaces, auto& used) {
                                         // Puts a given's number into a blank cell of the same
                                         // row. The number itself is in range, so the record fails
                                         // by the repeat.
                                         used[0][firstInRowZero(spaces, 0)] = used[0][firstInRowZero(spaces, 1)];
                                       });
                                     },
                                     false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ControllerTest, TheSoundSettingIsStoredAndReadBackAtTheNextStart) {
  EXPECT_TRUE(world->config->sound) << "a new record has sound on";
  // Starts with false because a new record has sound on: a setting that was not stored would come
  // back as true. Each later value differs from the one before it for the same reason.
  for (bool sound : {false, true, false}) {
    world->config->sound = sound;
    sendSoundSetting();
    restart();
    EXPECT_EQ(world->config->sound, sound);
    EXPECT_EQ(recordOnDisk().sound, sound);
  }
}

TEST_F(ControllerTest, SavingOutsideAModeKeepsTheSavedGames) {
  startNewGame(4, 1);
  world->status->currentTime = 10;
  send(GameEvent::SAVE_GAME);
  // Copies for comparison, taken while the 4 x 4 slot holds a game and the 3 x 3 slot has none.
  const SavedBoard::Matrix saved4x4 = world->status->board4x4.usednumbers();
  const SavedBoard::Matrix saved3x3 = world->status->board3x3.usednumbers();
  // The lobby is showing: no mode.
  world->status->currentGameMode = 0;
  // The engine still holds the 16 x 16 grid, but mode 0 names no slot, so this save must leave
  // both as they were: -1 for the classic one, 10 for the advanced one.
  send(GameEvent::SAVE_GAME);
  EXPECT_EQ(world->status->board3x3.usednumbers(), saved3x3) << "the 16 x 16 grid must not land in the 9 x 9 slot";
  EXPECT_EQ(world->status->board4x4.usednumbers(), saved4x4);
  EXPECT_EQ(recordOnDisk().gametime, -1);
  EXPECT_EQ(recordOnDisk().gametime4x4, 10);
}

}  // namespace
