/*
 * Exercises how PrivateStorage changes files on disk: atomic writes, removal, renaming, keeping
 * unreadable files aside and copying folders in from an AppDirectory. A base fixture gives each
 * test a storage whose root does not exist yet, and two derived fixtures add a settable clock or a
 * small source tree. Tests often write files directly, past the storage, to set up states such as
 * an interrupted write, and then check what the next call makes of them. Most calls report through
 * the shared error string.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/AppDirectory.h"
#include "platform/io/PrivateStorage.h"
#include "platform/io/TempFolder.h"
#include "platform/testing/LogCapture.h"

namespace fs = std::filesystem;
using namespace platform::io;
using namespace std::chrono_literals;

class PrivateStorageTest : public fixtures::TempFolderTest {
 protected:
  fs::path storageRoot() const { return folder() / "data"; }
  // A placeholder until SetUp assigns the storage with the real root, so a derived fixture has to
  // run this SetUp before it touches storage.
  PrivateStorage storage{""};
  std::string error;

  void SetUp() override {
    TempFolderTest::SetUp();
    storage = PrivateStorage(storageRoot());
  }
};

// Constructing the storage creates nothing; the first write makes both the root and the "saves"
// folder below it.
TEST_F(PrivateStorageTest, WriteAtomicCreatesTheFolderOnDemandAndReplacesContent) {
  ASSERT_FALSE(fs::exists(storageRoot()));
  ASSERT_TRUE(storage.writeAtomic("saves/savegame.bin", "first", error)) << error;
  ASSERT_TRUE(storage.writeAtomic("saves/savegame.bin", "second, longer", error)) << error;
  EXPECT_EQ(storage.readText("saves/savegame.bin", error), "second, longer");
  // A zero byte, 255, a line feed and a carriage return: values that would be lost or changed if
  // the content were handled as a C string or as translated text.
  const std::vector<std::uint8_t> bytes{0, 255, 10, 13};
  ASSERT_TRUE(storage.writeAtomic("saves/savegame.bin", bytes, error)) << error;
  EXPECT_EQ(storage.readBytes("saves/savegame.bin", error), bytes);
  EXPECT_FALSE(fs::exists(PrivateStorage::partialPathFor(storageRoot() / "saves/savegame.bin")));
}

TEST_F(PrivateStorageTest, CrashBeforeTheRenameLeavesTheOldFileWhole) {
  ASSERT_TRUE(storage.writeAtomic("savegame.bin", "old record", error)) << error;
  // A crash after the new file was written but before it replaced the target.
  const fs::path partial = PrivateStorage::partialPathFor(storageRoot() / "savegame.bin");
  // The content breaks off in the middle of "new record", as an interrupted write would. Reading
  // must look at the target alone and never pick up the partial file.
  writeFile(partial, "new rec");
  EXPECT_EQ(storage.readText("savegame.bin", error), "old record");

  // The next save recovers: it replaces the leftover and the target.
  ASSERT_TRUE(storage.writeAtomic("savegame.bin", "new record", error)) << error;
  EXPECT_EQ(storage.readText("savegame.bin", error), "new record");
  EXPECT_FALSE(fs::exists(partial));
}

TEST_F(PrivateStorageTest, FailedReplacementKeepsTheTargetAndCleansUp) {
  // A file cannot be renamed over a folder, so the replacement is bound to fail. The file inside
  // shows that the storage does not clear the folder away to make room.
  writeFile(storageRoot() / "busy" / "inside.txt", "kept");
  EXPECT_FALSE(storage.writeAtomic("busy", "file over a folder", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readFile(storageRoot() / "busy" / "inside.txt"), "kept");
  EXPECT_FALSE(fs::exists(PrivateStorage::partialPathFor(storageRoot() / "busy")));
}

TEST_F(PrivateStorageTest, TheRootItselfCannotBeWrittenRemovedOrMoved) {
  ASSERT_TRUE(storage.writeAtomic("keep.txt", "x", error)) << error;
  // Three spellings of the root; "a/.." becomes the root by normalization although no folder "a"
  // exists. If remove accepted one of them, it would take the whole storage with it, which
  // keep.txt would show.
  for (const char* root : {"", ".", "a/.."}) {
    SCOPED_TRACE(root);
    EXPECT_FALSE(storage.writeAtomic(root, "x", error));
    EXPECT_FALSE(storage.remove(root, error));
    EXPECT_FALSE(storage.rename(root, "elsewhere", error));
  }
  EXPECT_TRUE(storage.exists("keep.txt"));
}

TEST_F(PrivateStorageTest, RemoveAndRename) {
  ASSERT_TRUE(storage.writeAtomic("a.txt", "A", error));
  ASSERT_TRUE(storage.writeAtomic("b.txt", "B", error));
  ASSERT_TRUE(storage.writeAtomic("folder/c.txt", "C", error));

  // The target exists already: rename replaces it, so b.txt changes from "B" to "A".
  ASSERT_TRUE(storage.rename("a.txt", "b.txt", error)) << error;
  EXPECT_FALSE(storage.exists("a.txt"));
  EXPECT_EQ(storage.readText("b.txt", error), "A");

  // The folder still holds c.txt, so remove has to work recursively.
  ASSERT_TRUE(storage.remove("folder", error)) << error;
  EXPECT_FALSE(storage.exists("folder"));
  // Removing something absent counts as success because the wanted state is already reached, while
  // renaming needs a source and fails.
  EXPECT_TRUE(storage.remove("never-existed", error));
  EXPECT_FALSE(storage.rename("never-existed", "x", error));
}

// Unusable files are kept aside at times the test sets.
class KeepAsideTest : public PrivateStorageTest {
 protected:
  void SetUp() override {
    PrivateStorageTest::SetUp();
    // Set after the base SetUp, which assigns a whole new storage and would drop a clock set
    // earlier. The lambda reads the member at each call, so a test moves time just by changing
    // now.
    storage.setWallClock([this] { return now; });
  }
  // Lists the root's direct entries, folders included, without descending. The root must exist, or
  // the iterator throws.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(storageRoot())) names.insert(entry.path().filename().string());
    return names;
  }
  // Puts `content` at savegame.bin and keeps it aside; the name it was kept under.
  std::string keep(const std::string& content) {
    writeFile(storageRoot() / "savegame.bin", content);
    const auto kept = storage.keepAside("savegame.bin", error);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded here
    // and an empty name goes back to the caller.
    EXPECT_TRUE(kept) << error;
    return kept.value_or("");
  }

  // 13:23:01 UTC on 30 December 2026, which appears in the kept names as 20261230T132301Z.
  std::chrono::system_clock::time_point now =
      std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + 13h + 23min + 1s;
  platform::testing::LogCapture logs;
};

// The first copy in a second gets the bare time stamp and later ones a counter from 2. A name
// already taken is skipped, so the third copy becomes "-4", and a new second starts again without
// a counter.
TEST_F(KeepAsideTest, EveryCopyGetsANameOfItsOwnAndNothingKeptIsReplaced) {
  writeFile(storageRoot() / "savegame.bin.unreadable", "kept by an older version");
  EXPECT_EQ(keep("first"), "savegame.bin.unreadable-20261230T132301Z");
  EXPECT_EQ(keep("second"), "savegame.bin.unreadable-20261230T132301Z-2");
  writeFile(storageRoot() / "savegame.bin.unreadable-20261230T132301Z-3", "standing there already");
  EXPECT_EQ(keep("third"), "savegame.bin.unreadable-20261230T132301Z-4");
  now += 1s;
  EXPECT_EQ(keep("fourth"), "savegame.bin.unreadable-20261230T132302Z");

  EXPECT_EQ(entries(), (std::set<std::string>{
                           "savegame.bin.unreadable", "savegame.bin.unreadable-20261230T132301Z",
                           "savegame.bin.unreadable-20261230T132301Z-2", "savegame.bin.unreadable-20261230T132301Z-3",
                           "savegame.bin.unreadable-20261230T132301Z-4", "savegame.bin.unreadable-20261230T132302Z"}));
  EXPECT_EQ(readFile(storageRoot() / "savegame.bin.unreadable"), "kept by an older version");
  EXPECT_EQ(readFile(storageRoot() / "savegame.bin.unreadable-20261230T132301Z"), "first");
  EXPECT_EQ(readFile(storageRoot() / "savegame.bin.unreadable-20261230T132301Z-2"), "second");
  EXPECT_EQ(readFile(storageRoot() / "savegame.bin.unreadable-20261230T132301Z-3"), "standing there already");
  EXPECT_EQ(readFile(storageRoot() / "savegame.bin.unreadable-20261230T132301Z-4"), "third");
  EXPECT_EQ(readFile(storageRoot() / "savegame.bin.unreadable-20261230T132302Z"), "fourth");
  // Five stamped copies stand here, exactly the number that is kept, and the unstamped name does
  // not count towards it. So nothing is removed and nothing is logged.
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(KeepAsideTest, OnlyTheNewestCopiesOfTheFileStay) {
  // Not copies this storage keeps, or copies of another file: never removed.
  const std::set<std::string> others{"savegame.bin.unreadable", "savegame.bin.unreadable-notes.txt",
                                     "savegame.bin.unreadable-20261230T132301Z-02",
                                     "other.bin.unreadable-20200101T000000Z"};
  // The stamp in the "-02" name matches, but the storage writes its counters without a leading
  // zero, so the file is not taken for one of its copies. The one for other.bin is the oldest by
  // stamp and would go first if copies of different files were counted together.
  for (const auto& name : others) writeFile(storageRoot() / name, name);
  // Eleven in one second: the counter counts as a number, so "-10" is newer than "-9".
  for (int i = 1; i <= 11; ++i) keep("copy " + std::to_string(i));

  std::set<std::string> expected = others;
  // From the second copy on, the counter equals i, so the five newest of eleven are "-7" to "-11".
  for (int i = 7; i <= 11; ++i) expected.insert("savegame.bin.unreadable-20261230T132301Z-" + std::to_string(i));
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(readFile(storageRoot() / "savegame.bin.unreadable-20261230T132301Z-11"), "copy 11");
  // Copies 6 to 11 each push out one older copy, which makes six lines. The first to go is copy 1,
  // the one without a counter.
  EXPECT_EQ(logs.lines().size(), 6u);
  EXPECT_EQ(logs.lines().front(), "[PrivateStorage] removed the old kept copy '" +
                                      (storageRoot() / "savegame.bin.unreadable-20261230T132301Z").string() +
                                      "'; the 5 newest are kept");
}

// Five copies fill the limit, stamped 13:23 to 17:23 in 2026. The sixth is stamped 2020 and so
// looks like the oldest, yet the copy just made must survive; the 13:23 one goes instead. Pruning
// by stamp alone would delete the file that was only now kept.
TEST_F(KeepAsideTest, ACopyKeptAfterTheClockWasSetBackStays) {
  for (int i = 1; i <= 5; ++i) {
    keep("copy " + std::to_string(i));
    now += 1h;
  }
  now = std::chrono::sys_days{std::chrono::year{2020} / 1 / 1};
  EXPECT_EQ(keep("after the clock went back"), "savegame.bin.unreadable-20200101T000000Z");

  EXPECT_EQ(entries(), (std::set<std::string>{
                           "savegame.bin.unreadable-20200101T000000Z", "savegame.bin.unreadable-20261230T142301Z",
                           "savegame.bin.unreadable-20261230T152301Z", "savegame.bin.unreadable-20261230T162301Z",
                           "savegame.bin.unreadable-20261230T172301Z"}));
}

TEST_F(KeepAsideTest, NothingMovesWhenTheStorageMayNotWriteOrThereIsNothingToKeep) {
  EXPECT_FALSE(storage.keepAside("savegame.bin", error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

  // A folder at the lock file's name cannot be locked, which makes the storage refuse writes from
  // here on.
  fs::create_directories(storageRoot() / "instance.lock");
  ASSERT_EQ(storage.lockForThisInstance(error), PrivateStorage::Lock::Unusable);
  writeFile(storageRoot() / "savegame.bin", "the record");
  // The failed lock has already put the refusal into error; without clearing it, the comparison
  // below would pass even if keepAside set nothing.
  error.clear();
  EXPECT_FALSE(storage.keepAside("savegame.bin", error));
  EXPECT_EQ(error, storage.writeRefusal());
  EXPECT_EQ(entries(), (std::set<std::string>{"instance.lock", "savegame.bin"}));
}

// The source holds a page and a nested folder, so a copy that stopped at the top level would be
// noticed.
class CopyDirectoryTest : public PrivateStorageTest {
 protected:
  void SetUp() override {
    PrivateStorageTest::SetUp();
    writeFile(folder() / "app" / "webviews" / "como-jogar-en.html", "<p>rules</p>");
    writeFile(folder() / "app" / "webviews" / "img" / "board.svg", "<svg/>");
  }
  AppDirectory app() const { return AppDirectory(folder() / "app"); }
};

TEST_F(CopyDirectoryTest, CopiesAWholeTreeIntoAFreshFolder) {
  ASSERT_TRUE(storage.copyDirectoryFrom(app(), "./webviews", "./webviews", false, error)) << error;
  EXPECT_EQ(storage.readText("webviews/como-jogar-en.html", error), "<p>rules</p>");
  EXPECT_EQ(storage.readText("webviews/img/board.svg", error), "<svg/>");
}

TEST_F(CopyDirectoryTest, WithoutOverwriteAnExistingFolderIsLeftAlone) {
  ASSERT_TRUE(storage.writeAtomic("webviews/como-jogar-en.html", "player's copy", error));
  EXPECT_FALSE(storage.copyDirectoryFrom(app(), "webviews", "webviews", false, error));
  EXPECT_NE(error.find("exists"), std::string::npos);
  EXPECT_EQ(storage.readText("webviews/como-jogar-en.html", error), "player's copy");
  // Only the source has img, so its absence shows that nothing was merged into the existing
  // folder.
  EXPECT_FALSE(storage.exists("webviews/img"));
}

TEST_F(CopyDirectoryTest, WithOverwriteTheFolderIsReplacedWhole) {
  ASSERT_TRUE(storage.writeAtomic("webviews/como-jogar-en.html", "stale", error));
  // This page is missing from the source; it would survive if the copy merged into the old folder
  // instead of replacing it.
  ASSERT_TRUE(storage.writeAtomic("webviews/removed-page.html", "stale", error));
  ASSERT_TRUE(storage.copyDirectoryFrom(app(), "webviews", "webviews", true, error)) << error;
  EXPECT_EQ(storage.readText("webviews/como-jogar-en.html", error), "<p>rules</p>");
  EXPECT_TRUE(storage.exists("webviews/img/board.svg"));
  EXPECT_FALSE(storage.exists("webviews/removed-page.html"));
  EXPECT_FALSE(storage.exists("webviews.partial"));
  EXPECT_FALSE(storage.exists("webviews.old"));
}

TEST_F(CopyDirectoryTest, LeftoversOfAnInterruptedCopyAreNotTakenForTheFolder) {
  writeFile(storageRoot() / "webviews.partial" / "como-jogar-en.html", "<p>ru");
  EXPECT_FALSE(storage.exists("webviews"));
  // Overwriting is off, so success shows that the leftover folder is not mistaken for an existing
  // target. Its cut-off page must not end up in the result either.
  ASSERT_TRUE(storage.copyDirectoryFrom(app(), "webviews", "webviews", false, error)) << error;
  EXPECT_EQ(storage.readText("webviews/como-jogar-en.html", error), "<p>rules</p>");
  EXPECT_FALSE(storage.exists("webviews.partial"));
}

TEST_F(CopyDirectoryTest, MissingOrEscapingSourceCopiesNothing) {
  // A missing folder, a file in place of a folder, and a path that leads back to the real source
  // but leaves the app's root on the way. Overwriting is on, so an existing target cannot be the
  // reason for a refusal.
  for (const char* source : {"no-such-folder", "webviews/como-jogar-en.html", "../app/webviews"}) {
    SCOPED_TRACE(source);
    EXPECT_FALSE(storage.copyDirectoryFrom(app(), source, "webviews", true, error));
    EXPECT_FALSE(storage.exists("webviews"));
  }
  // Here the source is good and the target leaves the storage root; unchecked, it would land
  // beside "data" in the test's folder.
  EXPECT_FALSE(storage.copyDirectoryFrom(app(), "webviews", "../escaped", true, error));
  EXPECT_FALSE(fs::exists(folder() / "escaped"));
}
