/*
 * Puts files in the storage folder, lets the player record store load them, and checks the record,
 * the files and the captured log afterwards. The store is one shared instance: store() hands it
 * out and makes it load on first use, and restart() stands for the next start of the game, so a
 * file has to be in place before either is called. Changes go through the reference from
 * getInfoData() and reach the disk with saveData(). Three outcomes are told apart: a missing or
 * empty file gives a default record written at once, a damaged file is moved aside, and a file
 * that cannot be opened or read stays put and blocks saving.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/context/Context.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "sudoku/record/RecordTestSupport.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/utils/PlayerRecordCodec.h"

namespace sudoku::utils {
namespace {

using fixtures::Bytes;
using fixtures::bytesOf;
using fixtures::recordFileOf;
using platform::codec::AmfObject;
using platform::codec::AmfValue;

constexpr std::string_view kFile = "savegame.bin";
// Serves both as a full file name, the one an older version used, and as the prefix that
// keptCopies() looks for.
constexpr std::string_view kUnreadable = "savegame.bin.unreadable";
// The name the first unusable file is kept under at the time the tests' storage tells.
constexpr std::string_view kKept = "savegame.bin.unreadable-20261230T132301Z";
// Must agree with the digits in kKept: 13 hours, 23 minutes and 1 second on that day become
// T132301Z. Changing one without the other breaks the tests on kept copies.
const auto kKeptAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours(13) +
                     std::chrono::minutes(23) + std::chrono::seconds(1);
// The text ends in a space. It is compared for equality with whole log lines, so the space counts.
const std::string kFirstRunLine =
    "[LocalFilePlayerInfo] [first run, creating PlayerInfo data - unlocking only difficulty easy, "
    "level 1 ";
const std::string kInitializedLine = "[LocalFilePlayerInfo] PlayerInfo initialized";

// A failed decode is reported with the codec's own reason but does not stop the test: the caller
// gets an empty optional, which then also differs from the record it is compared with.
std::optional<PlayerInfoStoredData> decodeFile(const Bytes& bytes) {
  std::string error;
  auto record = PlayerRecordCodec::decode(bytes, error);
  EXPECT_TRUE(record) << error;
  return record;
}

// The storage's clock stands still, so that kept copies have names a test can spell.
class StoppedClockTest : public fixtures::RecordStoreTest {
 protected:
  // The clock has to stand still before the first store() call, because loading is what names a
  // kept copy.
  void SetUp() override {
    RecordStoreTest::SetUp();
    storage().setWallClock([] { return kKeptAt; });
  }
  // Every file kept aside, by this version or an older one.
  std::set<std::string> keptCopies() const {
    // A set gives a fixed order, since a directory iterator promises none, and lets a test compare
    // the complete list of names at once.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
      const std::string name = entry.path().filename().string();
      // The prefix matches the bare older name, the name with a time, and a numbered one such as
      // the time followed by -2.
      if (name.starts_with(kUnreadable)) names.insert(name);
    }
    return names;
  }
};

class LocalFilePlayerInfoTest : public StoppedClockTest {};

// --- first start -------------------------------------------------------------------------

class LocalFilePlayerInfoFirstStart : public StoppedClockTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LocalFilePlayerInfoFirstStart, GivesADefaultRecordAndWritesItAtOnce) {
  // False leaves the folder without a file, true puts one of zero bytes there. Both must count as
  // a first run, so an empty file is neither called damaged nor kept aside.
  const bool emptyFileThere = GetParam();
  if (emptyFileThere) writeFile(kFile, {});

  // No saveData() follows, so the file found below can only come from the creation of the store
  // itself.
  auto& record = store()->getInfoData();

  EXPECT_EQ(record, PlayerInfoStoredData{});
  EXPECT_EQ(record.gametime, -1);  // no game offered for continuing
  EXPECT_EQ(record.gametime4x4, -1);
  ASSERT_TRUE(fileExists(kFile));
  EXPECT_EQ(decodeFile(readFile(kFile)), PlayerInfoStoredData{});
  // The whole log is compared, so an additional warning on a first start fails the test too.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{kFirstRunLine, kInitializedLine}));
  EXPECT_TRUE(keptCopies().empty());
}

INSTANTIATE_TEST_SUITE_P(NoFileOrEmptyFile, LocalFilePlayerInfoFirstStart, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "EmptyFile" : "NoFile"; });

// --- the record kept across starts ----------------------------------------------------------

TEST_F(LocalFilePlayerInfoTest, EveryFieldSurvivesASaveAndTheNextStart) {
  // Assigning through the reference replaces the store's live record as a whole.
  store()->getInfoData() = fixtures::everyFieldChanged();
  store()->saveData();

  // The second store has to take its record from the file. The fixture changes every field, so one
  // left out of encoding or decoding would come back as its default and show up here.
  const auto second = restart();
  EXPECT_EQ(second->getInfoData(), fixtures::everyFieldChanged());
  // The log runs on over the restart, so this line is still the one from the first start, before
  // there was a file.
  EXPECT_EQ(log.lineStartingWith("[LocalFilePlayerInfo] [first run"), kFirstRunLine);
  EXPECT_EQ(log.lines().back(), kInitializedLine);
}

TEST_F(LocalFilePlayerInfoTest, CallersChangeTheLiveRecordOfTheOneStore) {
  // The local variable hides the fixture's method of the same name, hence this-> here and further
  // down.
  const auto store = this->store();
  EXPECT_EQ(LocalFilePlayerInfo::instance(), store);
  store->getInfoData().firstTime = false;
  EXPECT_FALSE(this->store()->getInfoData().firstTime);
  // Nothing reaches the file until a save.
  EXPECT_TRUE(restart()->getInfoData().firstTime);
}

TEST_F(LocalFilePlayerInfoTest, AShorterRecordLeavesNoOldBytesBehind) {
  auto store = this->store();
  PlayerInfoStoredData longRecord = fixtures::everyFieldChanged();
  longRecord.numbers4x4 = std::string(4000, '7');
  store->getInfoData() = longRecord;
  store->saveData();
  const auto longSize = readFile(kFile).size();

  store->getInfoData() = PlayerInfoStoredData{};
  store->saveData();

  const Bytes shortFile = readFile(kFile);
  // Guards the test itself: if the second file were not shorter, bytes left over from the first
  // could not show.
  EXPECT_LT(shortFile.size(), longSize);
  // Inflating refuses any byte after the end of the stream.
  EXPECT_EQ(decodeFile(shortFile), PlayerInfoStoredData{});
  EXPECT_EQ(restart()->getInfoData(), PlayerInfoStoredData{});
}

TEST_F(LocalFilePlayerInfoTest, AHandMadeRecordWithoutFirstTimeLoadsWithFirstTimeTrue) {
  // Only four members are stored, so everything else has to come from the defaults of the record.
  writeFile(kFile, recordFileOf(AmfObject::sealed(std::string(PlayerInfoStoredData::CLASS_NAME),
                                                  {{"bestTime0", AmfValue::integer(140)},
                                                   {"bestHint0", AmfValue::integer(7)},
                                                   {"gametime", AmfValue::integer(33)},
                                                   {"numbers", AmfValue::string("5,3/6,7")}})));

  const auto& record = store()->getInfoData();

  EXPECT_TRUE(record.firstTime);
  EXPECT_EQ(record.bestTime0, 140);
  EXPECT_EQ(record.bestHint0, 7);
  EXPECT_EQ(record.gametime, 33);
  EXPECT_EQ(record.numbers, "5,3/6,7");
  // The default for a missing best time is the largest 32-bit signed integer, so any time played
  // is at least as good.
  EXPECT_EQ(record.bestTime1, 2147483647);
  // lineStartingWith() gives an empty string when no line matches. Comparing with "" therefore
  // asks whether the line was logged at all.
  EXPECT_NE(log.lineStartingWith("[PlayerInfoStoredData] the stored record has no bestTime1"), "");
  // A record that was read is not a first run, and the file is left as it was.
  EXPECT_EQ(log.lineStartingWith("[LocalFilePlayerInfo] [first run"), "");
  EXPECT_TRUE(keptCopies().empty());
}

TEST_F(LocalFilePlayerInfoTest, AHandMadeRecordWithWrongTypesKeepsDefaultsForThose) {
  // Each member tries one conversion. A string for a number and an integer for a boolean are
  // refused. A floating-point number is taken for an integer field if it is whole: 300.0 loads as
  // 300, while 2.5 is refused and level keeps -1.
  writeFile(kFile, recordFileOf(AmfObject::sealed(std::string(PlayerInfoStoredData::CLASS_NAME),
                                                  {{"bestTime0", AmfValue::string("fast")},
                                                   {"sound", AmfValue::integer(0)},
                                                   {"gametime", AmfValue::number(300.0)},
                                                   {"level", AmfValue::number(2.5)},
                                                   {"firstTime", AmfValue::boolean(false)}})));

  const auto& record = store()->getInfoData();

  EXPECT_EQ(record.bestTime0, 2147483647);
  EXPECT_TRUE(record.sound);
  EXPECT_EQ(record.gametime, 300);
  EXPECT_EQ(record.level, -1);
  EXPECT_FALSE(record.firstTime);
  // One line gathers the three refused names. gametime and firstTime are missing from it because
  // their values were accepted.
  EXPECT_EQ(log.lineStartingWith("[PlayerInfoStoredData] the stored record has a value of the wrong"),
            "[PlayerInfoStoredData] the stored record has a value of the wrong type for bestTime0, "
            "sound, level; keeping the default");
}

// --- files that cannot be read --------------------------------------------------------------

Bytes realRecordFile() { return PlayerRecordCodec::encode(fixtures::everyFieldChanged()); }

// One row of the table below: a name for the test, a maker of the file's bytes and a part of the
// reason expected in the log.
struct UnusableFile {
  const char* what;
  // A plain function pointer, which lambdas without captures convert to. The bytes are made when
  // the test calls it, not when the table is set up.
  Bytes (*bytes)();
  const char* reason;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages.
// Without it the struct would be shown as raw bytes.
void PrintTo(const UnusableFile& row, std::ostream* out) { *out << row.what; }

class LocalFilePlayerInfoUnusableFile : public StoppedClockTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(LocalFilePlayerInfoUnusableFile, IsKeptAsideAndNeverOverwritten) {
  const Bytes original = GetParam().bytes();
  writeFile(kFile, original);
  // A copy from an older version already has the bare name. It must survive, so the new copy has
  // to take the name with the time.
  writeFile(kUnreadable, bytesOf("kept by an older version"));

  const auto store = this->store();

  EXPECT_EQ(store->getInfoData(), PlayerInfoStoredData{});
  EXPECT_EQ(readFile(kKept), original);
  EXPECT_EQ(readFile(kUnreadable), bytesOf("kept by an older version"));
  // Unlike a first run, the default record is not written at once: after the move there is no
  // savegame.bin until something is saved.
  EXPECT_FALSE(fileExists(kFile));
  // The reason stands in the brackets that open here, and the name of the copy follows them, so
  // both are looked for in this one line.
  const std::string line = log.lineStartingWith("[LocalFilePlayerInfo] savegame.bin is unusable (");
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
  EXPECT_NE(line.find("kept as savegame.bin.unreadable-20261230T132301Z, starting from a default record"),
            std::string::npos)
      << line;
  EXPECT_EQ(log.lines().back(), kInitializedLine);

  store->getInfoData().bestTime2 = 200;
  store->saveData();

  // Once the damaged file is out of the way saving works again, and it must write a new
  // savegame.bin without touching the copy.
  EXPECT_EQ(readFile(kKept), original);
  EXPECT_EQ(restart()->getInfoData().bestTime2, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LocalFilePlayerInfoUnusableFile,
    ::testing::Values(UnusableFile{"NotDeflate", [] { return bytesOf("\xff\xff\xff garbage, not a stream"); },
                                   "does not inflate"},
                      UnusableFile{"Truncated",
                                   [] {
                                     Bytes bytes = realRecordFile();
                                     // Half a stream lacks its final block, so inflating runs out
                                     // of input before the end.
                                     bytes.resize(bytes.size() / 2);
                                     return bytes;
                                   },
                                   "does not inflate"},
                      UnusableFile{"TrailingBytes",
                                   [] {
                                     Bytes bytes = realRecordFile();
                                     // The record before this byte is intact. One byte too many is
                                     // still enough to refuse the file.
                                     bytes.push_back(0);
                                     return bytes;
                                   },
                                   "does not inflate"},
                      UnusableFile{"ZlibWrapped",
                                   [] {
                                     // zlib's header and checksum around the stream: not what the file holds.
                                     Bytes bytes = realRecordFile();
                                     // Read as raw deflate, the lowest three bits of 0x78 are zero
                                     // and announce a stored block. Its length, 0x9c and the byte
                                     // after it, would have to be followed by its own complement,
                                     // which the real stream does not supply.
                                     bytes.insert(bytes.begin(), {0x78, 0x9c});
                                     bytes.insert(bytes.end(), {0, 0, 0, 0});
                                     return bytes;
                                   },
                                   "does not inflate"},
                      UnusableFile{"NotAmf", [] { return platform::codec::deflateRaw(bytesOf("\x0a\x85 plain text")); },
                                   "does not decode as AMF 3"},
                      UnusableFile{"OtherClass",
                                   [] {
                                     // Takes the members of a default record and changes only the
                                     // class name, so the name alone must lead to the refusal.
                                     return recordFileOf(
                                         AmfObject::sealed("com.oakrim.sudoku.utils::OtherData",
                                                           PlayerInfoStoredData{}.toAmf().asObject()->sealedMembers));
                                   },
                                   "is not a player record: the stored object is of class "
                                   "'com.oakrim.sudoku.utils::OtherData'"},
                      UnusableFile{"NotAnObject", [] { return recordFileOf(AmfValue::integer(12)); },
                                   "is not a player record: the stored value is not an object"}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(LocalFilePlayerInfoTest, EachUnusableFileIsKeptBesideTheOnesKeptBefore) {
  const Bytes first = bytesOf("\xff\xff first garbage");
  const Bytes second = bytesOf("\xff\xff second garbage");
  writeFile(kFile, first);
  // Loads and moves the first file aside, which frees the name savegame.bin for the second one.
  store();
  writeFile(kFile, second);  // unusable again, within the same second

  restart();

  // The clock has not moved, so the plain name with the time is taken and the second copy gets -2.
  // The exact set also rules out a third copy.
  EXPECT_EQ(keptCopies(), (std::set<std::string>{std::string(kKept), std::string(kKept) + "-2"}));
  EXPECT_EQ(readFile(kKept), first);
  EXPECT_EQ(readFile(std::string(kKept) + "-2"), second);
  EXPECT_TRUE(log.contains("; kept as savegame.bin.unreadable-20261230T132301Z-2, starting from a default record"));
}

TEST_F(LocalFilePlayerInfoTest, AFileThatCannotBeReadIsKeptAsideToo) {
  // The name exists but holds no bytes to read. Moving it aside works for a folder as for a file,
  // so the copy is a folder as well.
  std::filesystem::create_directories(pathOf(kFile));  // in the way, and not a file

  EXPECT_EQ(store()->getInfoData(), PlayerInfoStoredData{});
  EXPECT_TRUE(std::filesystem::is_directory(pathOf(kKept)));
  EXPECT_NE(log.lineStartingWith("[LocalFilePlayerInfo] savegame.bin is unusable (it cannot be "
                                 "read"),
            "");
}

TEST_F(LocalFilePlayerInfoTest, AnUnusableFileThatCannotBeMovedAsideIsNeverReplaced) {
  const Bytes original = bytesOf("\xff\xff\xff garbage, not a stream");
  writeFile(kFile, original);
  // Every name for a copy kept in this second is taken: the move fails.
  writeFile(std::string(kKept) + "-1000", bytesOf("x"));

  const auto store = this->store();
  EXPECT_EQ(store->getInfoData(), PlayerInfoStoredData{});
  EXPECT_NE(log.lineStartingWith("[LocalFilePlayerInfo] savegame.bin is unusable ("), "");
  store->getInfoData().bestTime2 = 200;
  // The record in memory can be changed, but saving it would destroy the only copy of the damaged
  // file, so the save is refused and logged.
  store->saveData();

  EXPECT_EQ(readFile(kFile), original);
  EXPECT_NE(log.lineStartingWith("[LocalFilePlayerInfo] cannot save savegame.bin: the unusable file there is kept"),
            "");
}

// An intact record behind a fault that may pass: savegame.bin leads through `held.bin`, which
// for the test stands for the fault and is then replaced by the real record, as a player would
// fix the permissions.
struct UnopenedFile {
  const char* what;
  // Taken relative to the folder that holds the link. The value "held.bin" therefore makes the
  // link point to itself, and opening it ends in a loop.
  const char* heldTarget;  // where held.bin points while the fault lasts
  const char* reason;
};
void PrintTo(const UnopenedFile& row, std::ostream* out) { *out << row.what; }

class LocalFilePlayerInfoUnopenedFile : public StoppedClockTest, public ::testing::WithParamInterface<UnopenedFile> {};

TEST_P(LocalFilePlayerInfoUnopenedFile, IsLeftWhereItIsAndNothingIsSavedOverIt) {
  // The chain is savegame.bin, then held.bin, then the target of the row. Only the middle link
  // changes when the fault is mended.
  std::filesystem::create_symlink("held.bin", pathOf(kFile));
  std::filesystem::create_symlink(GetParam().heldTarget, pathOf("held.bin"));

  const auto store = this->store();

  EXPECT_EQ(store->getInfoData(), PlayerInfoStoredData{});
  // The wording differs from the "is unusable" line of damaged files: here nothing is known about
  // the content, so the file is not moved and the session does not save.
  const std::string line = log.lineStartingWith("[LocalFilePlayerInfo] savegame.bin cannot be read (");
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
  EXPECT_NE(line.find("it is left as it is, and this session starts from a default record that is "
                      "not saved"),
            std::string::npos)
      << line;
  EXPECT_EQ(log.lineStartingWith("[LocalFilePlayerInfo] [first run"), "");
  store->getInfoData().bestTime2 = 200;
  store->saveData();
  EXPECT_EQ(log.lineStartingWith("[LocalFilePlayerInfo] cannot save savegame.bin: "),
            "[LocalFilePlayerInfo] cannot save savegame.bin: the file there could not be read and "
            "is kept as it is");
  // A save that renames a new file into place would have replaced the link itself, so the link
  // still being there shows that nothing was written.
  EXPECT_TRUE(std::filesystem::is_symlink(pathOf(kFile)));
  EXPECT_EQ(std::filesystem::read_symlink(pathOf(kFile)), "held.bin");
  EXPECT_TRUE(keptCopies().empty());

  // The fault is mended: the next start reads the record.
  std::filesystem::remove(pathOf("held.bin"));
  // The remove above took the link, not what it led to. With the link still there, this write
  // would follow it to the faulty target; now it makes an ordinary file that savegame.bin leads
  // to.
  writeFile("held.bin", realRecordFile());
  EXPECT_EQ(restart()->getInfoData(), fixtures::everyFieldChanged());
}

// The reasons are the system's English texts for ELOOP and EIO, and /proc/self/mem is found on
// Linux.
INSTANTIATE_TEST_SUITE_P(Faults, LocalFilePlayerInfoUnopenedFile,
                         ::testing::Values(UnopenedFile{"CannotOpen", "held.bin", "Too many levels of symbolic links"},
                                           // Opening succeeds and the first read fails: nothing is mapped at 0.
                                           UnopenedFile{"CannotRead", "/proc/self/mem", "Input/output error"}),
                         [](const auto& row) { return std::string(row.param.what); });

TEST_F(LocalFilePlayerInfoTest, AFileTooLargeForARecordIsKeptAsideUnread) {
  writeFile(kFile, {});
  // Sparse: the size is all there is to it, and nothing is read to find out.
  const std::uintmax_t size = LocalFilePlayerInfo::MAX_FILE_BYTES + 1;
  // resize_file needs an existing file, which is why an empty one is written first. Growing it
  // leaves a hole, so hardly any disk space is used.
  std::filesystem::resize_file(pathOf(kFile), size);

  const auto store = this->store();

  EXPECT_EQ(store->getInfoData(), PlayerInfoStoredData{});
  // The same size under the new name shows a move of the file as it stood.
  EXPECT_EQ(std::filesystem::file_size(pathOf(kKept)), size);
  const std::string line = log.lineStartingWith("[LocalFilePlayerInfo] savegame.bin is unusable (");
  // 16777217 is the limit of 16777216 bytes plus one, the smallest size that is refused for being
  // too large.
  EXPECT_NE(line.find("is too large: 16777217 bytes); kept as savegame.bin.unreadable-20261230T132301Z"),
            std::string::npos)
      << line;
  store->getInfoData().bestTime2 = 200;
  store->saveData();
  EXPECT_EQ(restart()->getInfoData().bestTime2, 200);
}

// A second instance of the game on the folder: its storage is refused every write.
TEST_F(LocalFilePlayerInfoTest, UnderAnotherInstancesLockTheRecordIsReadButNothingIsWritten) {
  const std::string reason =
      "another instance of the game uses " + folder().string() + "; nothing is saved in this session";
  struct Row {
    const char* what;
    Bytes file;
    // What the store must hold after loading: reading is allowed under the lock, so an intact
    // record arrives in full and a damaged one gives the defaults.
    PlayerInfoStoredData loaded;
    std::string told;  // part of a log line
  };
  for (const Row& row : {Row{"a record", realRecordFile(), fixtures::everyFieldChanged(),
                             "[LocalFilePlayerInfo] cannot save savegame.bin: " + reason},
                         Row{"an unusable file", bytesOf("\xff\xff garbage"), PlayerInfoStoredData{},
                             "could not be kept as savegame.bin.unreadable (" + reason + ")"}}) {
    SCOPED_TRACE(row.what);
    writeFile(kFile, row.file);
    const auto holder = useStorageHeldElsewhere();
    // Otherwise a line from the row before could satisfy the check on the log.
    log.clear();

    const auto store = restart();
    EXPECT_EQ(store->getInfoData(), row.loaded);
    store->getInfoData().bestTime2 = 200;
    store->saveData();

    // For the damaged file this also means no move: keeping it aside is a write too, and the store
    // must leave it under its own name.
    EXPECT_EQ(readFile(kFile), row.file);
    EXPECT_TRUE(keptCopies().empty());
    EXPECT_TRUE(log.contains(row.told)) << row.told;
    // The store made on the refused storage is dropped before the folder gets a fresh storage for
    // the next row.
    forgetStore();
    useStorage(folder());
  }
}

// --- saving ---------------------------------------------------------------------------------

TEST_F(LocalFilePlayerInfoTest, ACrashMidSaveLeavesTheOldRecordLoadable) {
  auto store = this->store();
  store->getInfoData() = fixtures::everyFieldChanged();
  store->saveData();
  // What a crash between writing the new file and renaming it leaves behind.
  const Bytes half = PlayerRecordCodec::encode(PlayerInfoStoredData{});
  writeFile("savegame.bin.partial", Bytes(half.begin(), half.begin() + half.size() / 2));

  store = restart();

  EXPECT_EQ(store->getInfoData(), fixtures::everyFieldChanged());
  EXPECT_TRUE(keptCopies().empty());
  // The next save has to cope with the leftover: it ends with no partial file and with the new
  // value in savegame.bin.
  store->getInfoData().hint = 1;
  store->saveData();
  EXPECT_FALSE(fileExists("savegame.bin.partial"));
  EXPECT_EQ(restart()->getInfoData().hint, 1);
}

TEST_F(LocalFilePlayerInfoTest, ASaveThatFailsIsLoggedAndNeverThrows) {
  // The storage folder cannot be created: a file stands where it should be.
  const auto blocked = folder() / "blocked";
  writeFile("blocked", bytesOf("x"));
  useStorage(blocked / "data");

  // Declared outside the macro, whose statement has a scope of its own, because the test goes on
  // using it.
  std::shared_ptr<LocalFilePlayerInfo> store;
  ASSERT_NO_THROW(store = this->store());
  EXPECT_EQ(store->getInfoData(), PlayerInfoStoredData{});
  store->getInfoData().sound = false;
  EXPECT_NO_THROW(store->saveData());

  int failures = 0;
  for (const auto& line : log.lines()) {
    // rfind() with position 0 matches only at the start of the line. The comparison adds 1 or 0.
    failures += line.rfind("[LocalFilePlayerInfo] cannot save savegame.bin: ", 0) == 0;
  }
  EXPECT_EQ(failures, 2);  // the first-run save and the later one
  EXPECT_FALSE(std::filesystem::exists(blocked / "data"));
}

TEST_F(LocalFilePlayerInfoTest, TheFirstSaveThatFailsIsToldOnceWithTheFolderAndLaterOnesAreNot) {
  struct Row {
    const char* what;
    bool recordThere;  // no first-run save: the first failure comes later
  };
  for (const Row& row : {Row{"first start", false}, Row{"a record there", true}}) {
    SCOPED_TRACE(row.what);
    // Has to come before the folder is held by the other instance.
    if (row.recordThere) writeFile(kFile, realRecordFile());
    // A second instance holds the folder, so every save of this store fails.
    const auto holder = useStorageHeldElsewhere();
    log.clear();

    const auto store = restart();
    std::vector<std::string> told;
    // The listener can only be set once the store exists, and by then a first-run save may already
    // have failed. The store has to remember that and call the listener straight away.
    store->onFirstUnsavedSave([&told](const std::string& where) { told.push_back(where); });
    EXPECT_EQ(told.size(), row.recordThere ? 0u : 1u) << "a failure before the listener came is told at once";
    store->saveData();
    store->saveData();

    // On a first start three saves fail, with a record there two do. Either way the listener hears
    // of it once and is given the folder.
    EXPECT_EQ(told, std::vector<std::string>{folder().string()});
    EXPECT_EQ(log.count("[LocalFilePlayerInfo] progress is not being saved in " + folder().string()), 1);
    forgetStore();
    useStorage(folder());
    // Harmless when there is no file, as after the first row: remove() then just returns false.
    std::filesystem::remove(pathOf(kFile));
  }
}

TEST_F(LocalFilePlayerInfoTest, SavesThatWorkTellNothing) {
  const auto store = this->store();
  bool told = false;
  store->onFirstUnsavedSave([&told](const std::string&) { told = true; });
  // The save of the first run has already worked before the listener was set, so this covers a
  // good first save and a good later one.
  store->getInfoData().hint = 3;
  store->saveData();
  EXPECT_FALSE(told);
  EXPECT_EQ(log.countContaining("not being saved"), 0);
}

// --- the one instance -----------------------------------------------------------------------

TEST_F(LocalFilePlayerInfoTest, CreatingASecondStoreFailsWithTheSingletonMessage) {
  // Makes the instance exist, so that the direct call below is the second creation.
  const auto first = store();
  try {
    LocalFilePlayerInfo::create(storage());
    // Reached only if nothing was thrown. An exception of another type is not caught here and
    // fails the test as well.
    FAIL() << "a second store was created";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(),
                 "LocalFilePlayerInfo is a singleton; use LocalFilePlayerInfo.instance instead of "
                 "creating it manually");
  }
  // The refused creation must leave the existing instance in place.
  EXPECT_EQ(LocalFilePlayerInfo::instance(), first);
}

TEST_F(LocalFilePlayerInfoTest, CreatingTheFirstStoreByHandMakesItTheInstance) {
  // Called before any store(), so this is the first creation. It loads like any other start, as
  // the closing log line shows.
  const auto created = LocalFilePlayerInfo::create(storage());
  EXPECT_EQ(LocalFilePlayerInfo::instance(), created);
  EXPECT_EQ(log.lines().back(), kInitializedLine);
}

TEST_F(LocalFilePlayerInfoTest, WiringKeepsTheBusOfTheContainer) {
  platform::scene::Sprite root;
  platform::context::Context context(root, {}, [](const platform::scene::DisplayObject&) { return false; });
  const auto store = this->store();
  // A store works without a container: until it is added to one it has no dispatcher.
  EXPECT_EQ(store->dispatcher(), nullptr);
  context.add(store);
  context.start();
  // Compares addresses: the store must use the context's own dispatcher, not one of its own or a
  // copy.
  EXPECT_EQ(store->dispatcher(), &context.dispatcher());
}

}  // namespace
}  // namespace sudoku::utils
