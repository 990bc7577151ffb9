#include <gtest/gtest.h>

#include "platform/io/AppDirectory.h"
#include "platform/io/PrivateStorage.h"
#include "platform/io/TempFolder.h"

namespace fs = std::filesystem;
using namespace platform::io;

class PrivateStorageTest : public fixtures::TempFolderTest {
 protected:
  fs::path storageRoot() const { return folder() / "data"; }
  PrivateStorage storage{""};
  std::string error;

  void SetUp() override {
    TempFolderTest::SetUp();
    storage = PrivateStorage(storageRoot());
  }
};

TEST_F(PrivateStorageTest, WriteAtomicCreatesTheFolderOnDemandAndReplacesContent) {
  ASSERT_FALSE(fs::exists(storageRoot()));
  ASSERT_TRUE(storage.writeAtomic("saves/savegame.bin", "first", error)) << error;
  ASSERT_TRUE(storage.writeAtomic("saves/savegame.bin", "second, longer", error)) << error;
  EXPECT_EQ(storage.readText("saves/savegame.bin", error), "second, longer");
  const std::vector<std::uint8_t> bytes{0, 255, 10, 13};
  ASSERT_TRUE(storage.writeAtomic("saves/savegame.bin", bytes, error)) << error;
  EXPECT_EQ(storage.readBytes("saves/savegame.bin", error), bytes);
  EXPECT_FALSE(fs::exists(PrivateStorage::partialPathFor(storageRoot() / "saves/savegame.bin")));
}

TEST_F(PrivateStorageTest, CrashBeforeTheRenameLeavesTheOldFileWhole) {
  ASSERT_TRUE(storage.writeAtomic("savegame.bin", "old record", error)) << error;
  // A crash after the new file was written but before it replaced the target.
  const fs::path partial = PrivateStorage::partialPathFor(storageRoot() / "savegame.bin");
  writeFile(partial, "new rec");
  EXPECT_EQ(storage.readText("savegame.bin", error), "old record");

  // The next save recovers: it replaces the leftover and the target.
  ASSERT_TRUE(storage.writeAtomic("savegame.bin", "new record", error)) << error;
  EXPECT_EQ(storage.readText("savegame.bin", error), "new record");
  EXPECT_FALSE(fs::exists(partial));
}

TEST_F(PrivateStorageTest, FailedReplacementKeepsTheTargetAndCleansUp) {
  writeFile(storageRoot() / "busy" / "inside.txt", "kept");
  EXPECT_FALSE(storage.writeAtomic("busy", "file over a folder", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readFile(storageRoot() / "busy" / "inside.txt"), "kept");
  EXPECT_FALSE(fs::exists(PrivateStorage::partialPathFor(storageRoot() / "busy")));
}

TEST_F(PrivateStorageTest, TheRootItselfCannotBeWrittenRemovedOrMoved) {
  ASSERT_TRUE(storage.writeAtomic("keep.txt", "x", error)) << error;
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

  ASSERT_TRUE(storage.rename("a.txt", "b.txt", error)) << error;
  EXPECT_FALSE(storage.exists("a.txt"));
  EXPECT_EQ(storage.readText("b.txt", error), "A");

  ASSERT_TRUE(storage.remove("folder", error)) << error;
  EXPECT_FALSE(storage.exists("folder"));
  EXPECT_TRUE(storage.remove("never-existed", error));
  EXPECT_FALSE(storage.rename("never-existed", "x", error));
}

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
  EXPECT_FALSE(storage.exists("webviews/img"));
}

TEST_F(CopyDirectoryTest, WithOverwriteTheFolderIsReplacedWhole) {
  ASSERT_TRUE(storage.writeAtomic("webviews/como-jogar-en.html", "stale", error));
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
  ASSERT_TRUE(storage.copyDirectoryFrom(app(), "webviews", "webviews", false, error)) << error;
  EXPECT_EQ(storage.readText("webviews/como-jogar-en.html", error), "<p>rules</p>");
  EXPECT_FALSE(storage.exists("webviews.partial"));
}

TEST_F(CopyDirectoryTest, MissingOrEscapingSourceCopiesNothing) {
  for (const char* source : {"no-such-folder", "webviews/como-jogar-en.html", "../app/webviews"}) {
    SCOPED_TRACE(source);
    EXPECT_FALSE(storage.copyDirectoryFrom(app(), source, "webviews", true, error));
    EXPECT_FALSE(storage.exists("webviews"));
  }
  EXPECT_FALSE(storage.copyDirectoryFrom(app(), "webviews", "../escaped", true, error));
  EXPECT_FALSE(fs::exists(folder() / "escaped"));
}
