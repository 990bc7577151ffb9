#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "platform/io/AppDirectory.h"
#include "platform/io/PrivateStorage.h"
#include "platform/io/TempFolder.h"

namespace fs = std::filesystem;
using namespace platform::io;
using Lock = PrivateStorage::Lock;

namespace {

class PrivateStorageLockTest : public fixtures::TempFolderTest {
 protected:
  fs::path root() const { return folder() / "data"; }
  std::string refusal() const {
    return "another instance of the game uses " + root().string() + "; nothing is saved in this session";
  }
  std::string unusableRefusal(const std::string& what) const {
    return "the instance lock '" + (root() / "instance.lock").string() + "' is unusable (" + what +
           "), so another instance of the game cannot be ruled out; nothing is saved in this session";
  }
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root())) names.insert(entry.path().filename().string());
    return names;
  }
  // Every kind of write, from a storage that does not hold the lock: all refused with the reason.
  void expectEveryWriteRefused(PrivateStorage& storage) { expectEveryWriteRefused(storage, refusal()); }
  void expectEveryWriteRefused(PrivateStorage& storage, const std::string& refusal) {
    std::string error;
    EXPECT_FALSE(storage.writeAtomic("savegame.bin", "second's record", error));
    EXPECT_EQ(error, refusal);
    error.clear();
    EXPECT_FALSE(storage.writeAtomic("other.store.json", "{}", error));
    EXPECT_EQ(error, refusal);
    error.clear();
    EXPECT_FALSE(storage.rename("savegame.bin", "savegame.bin.unreadable", error));
    EXPECT_EQ(error, refusal);
    error.clear();
    EXPECT_FALSE(storage.remove("savegame.bin", error));
    EXPECT_EQ(error, refusal);
    writeFile(folder() / "app" / "webviews" / "page.html", "<p/>");
    error.clear();
    EXPECT_FALSE(storage.copyDirectoryFrom(AppDirectory(folder() / "app"), "webviews", "webviews", true, error));
    EXPECT_EQ(error, refusal);
  }
};

// Two instances are two processes: the first one runs in a child that holds the lock until the
// test lets it go.
TEST_F(PrivateStorageLockTest, ASecondProcessCannotLockAndWritesNothingUntilTheFirstIsGone) {
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    PrivateStorage first(root());
    std::string error;
    const bool ok = first.lockForThisInstance(error) == Lock::Taken &&
                    first.writeAtomic("savegame.bin", "first's record", error);
    const char answer = ok ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    char ignored;
    (void)!::read(release[0], &ignored, 1);  // returns when the test closes its end
    ::_exit(0);                              // no destructor: the lock goes with the process
  }
  ::close(ready[1]);
  ::close(release[0]);
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(answer, 'y');

  PrivateStorage second(root());
  std::string error;
  EXPECT_EQ(second.lockForThisInstance(error), Lock::HeldElsewhere);
  EXPECT_EQ(error, refusal());
  EXPECT_FALSE(second.holdsLock());
  EXPECT_EQ(second.writeRefusal(), refusal());
  expectEveryWriteRefused(second);
  // Reading still works; the first one's record is untouched and nothing was left beside it.
  EXPECT_EQ(second.readText("savegame.bin", error), "first's record");
  EXPECT_EQ(entries(), (std::set<std::string>{"instance.lock", "savegame.bin"}));

  ::close(release[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  PrivateStorage next(root());
  EXPECT_EQ(next.lockForThisInstance(error), Lock::Taken) << error;
  EXPECT_TRUE(next.holdsLock());
  ASSERT_TRUE(next.writeAtomic("savegame.bin", "next's record", error)) << error;
  EXPECT_EQ(next.readText("savegame.bin", error), "next's record");
  // The refusal of the second one stays for its whole session.
  EXPECT_FALSE(second.writeAtomic("savegame.bin", "late", error));
}

// flock belongs to the open file, so a second storage in the same process is kept out too, and
// the lock goes with the storage that took it.
TEST_F(PrivateStorageLockTest, InOneProcessTheLockGoesWithTheStorageThatTookIt) {
  std::string error;
  auto first = std::make_unique<PrivateStorage>(root());
  ASSERT_EQ(first->lockForThisInstance(error), Lock::Taken) << error;
  EXPECT_EQ(first->lockForThisInstance(error), Lock::Taken);  // taking it again is harmless
  ASSERT_TRUE(first->writeAtomic("savegame.bin", "first's record", error)) << error;

  PrivateStorage second(root());
  EXPECT_EQ(second.lockForThisInstance(error), Lock::HeldElsewhere);
  expectEveryWriteRefused(second);
  EXPECT_EQ(first->readText("savegame.bin", error), "first's record");

  // A moved storage keeps the lock; the emptied one gives up nothing when it goes.
  PrivateStorage moved = std::move(*first);
  first.reset();
  PrivateStorage third(root());
  EXPECT_EQ(third.lockForThisInstance(error), Lock::HeldElsewhere);
  EXPECT_TRUE(moved.holdsLock());
  moved = PrivateStorage(root());
  PrivateStorage fourth(root());
  EXPECT_EQ(fourth.lockForThisInstance(error), Lock::Taken) << error;
}

TEST_F(PrivateStorageLockTest, TheLockFileItselfCannotBeReplaced) {
  std::string error;
  PrivateStorage storage(root());
  ASSERT_EQ(storage.lockForThisInstance(error), Lock::Taken) << error;
  EXPECT_FALSE(storage.writeAtomic("instance.lock", "x", error));
  EXPECT_FALSE(storage.remove("instance.lock", error));
  EXPECT_FALSE(storage.rename("instance.lock", "elsewhere", error));
  PrivateStorage other(root());
  EXPECT_EQ(other.lockForThisInstance(error), Lock::HeldElsewhere);
}

TEST_F(PrivateStorageLockTest, WithoutAUsableFolderTheLockFailsWithTheReason) {
  writeFile(folder() / "file", "x");
  PrivateStorage storage(folder() / "file" / "data");
  std::string error;
  EXPECT_EQ(storage.lockForThisInstance(error), Lock::Failed);
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_TRUE(storage.writeRefusal().empty());
}

// What stands at the lock file's name is no file this storage can lock: the start goes on at
// once, and since another instance cannot be ruled out, nothing is saved.
TEST_F(PrivateStorageLockTest, SomethingOtherThanAFileAtTheLocksNameRefusesEveryWrite) {
  const fs::path lock = root() / "instance.lock";
  struct Row {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Row rows[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, "not a regular file"},
      {"a folder", [&] { fs::create_directories(lock); }, "Is a directory"},
      {"a link to a file",
       [&] {
         writeFile(root() / "elsewhere", "");
         fs::create_symlink("elsewhere", lock);
       },
       "Too many levels of symbolic links"},
      {"a dangling link", [&] { fs::create_symlink("nowhere", lock); }, "Too many levels of symbolic links"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(root());
    fs::create_directories(root());
    row.make();
    writeFile(root() / "savegame.bin", "the player's record");
    const auto kind = fs::symlink_status(lock).type();

    // A start that hangs on the pipe is let go after a while, so the test fails instead of hanging.
    std::atomic<bool> returned = false;
    std::thread watchdog([&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (!returned && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (returned) return;
      const int writer = ::open(lock.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) ::close(writer);
    });
    const auto started = std::chrono::steady_clock::now();
    PrivateStorage storage(root());
    std::string error;
    const Lock lockResult = storage.lockForThisInstance(error);
    returned = true;
    watchdog.join();

    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(lockResult, Lock::Unusable);
    EXPECT_EQ(error, unusableRefusal(row.reason));
    EXPECT_FALSE(storage.holdsLock());
    EXPECT_EQ(storage.writeRefusal(), error);
    expectEveryWriteRefused(storage, error);
    EXPECT_EQ(readFile(root() / "savegame.bin"), "the player's record");
    EXPECT_EQ(fs::symlink_status(lock).type(), kind);  // left as it was
  }
}

TEST_F(PrivateStorageLockTest, AStorageToldToRefuseWritesChangesNothingAndStillReads) {
  writeFile(root() / "savegame.bin", "an older record");
  PrivateStorage storage(root());
  storage.refuseWrites("no data folder to write to");
  EXPECT_EQ(storage.writeRefusal(), "no data folder to write to");
  std::string error;
  EXPECT_FALSE(storage.writeAtomic("savegame.bin", "a new record", error));
  EXPECT_EQ(error, "no data folder to write to");
  EXPECT_FALSE(storage.rename("savegame.bin", "elsewhere", error));
  EXPECT_FALSE(storage.remove("savegame.bin", error));
  EXPECT_EQ(storage.readText("savegame.bin", error), "an older record");
  EXPECT_EQ(entries(), std::set<std::string>{"savegame.bin"});
}

// --- the files a write assembles --------------------------------------------------------------

TEST_F(PrivateStorageLockTest, EachWriteAssemblesItsOwnFileAndLeavesNoneBehind) {
  std::string error;
  PrivateStorage storage(root());
  // What an interrupted write of another writer leaves, or is still working on.
  writeFile(root() / "savegame.bin.partial-Ab3xYz", "another writer's");
  for (const char* record : {"one", "two, longer", "3"}) {
    ASSERT_TRUE(storage.writeAtomic("savegame.bin", record, error)) << error;
    EXPECT_EQ(storage.readText("savegame.bin", error), record);
  }
  // Without the lock another writer may be at work: its file is left alone.
  EXPECT_EQ(readFile(root() / "savegame.bin.partial-Ab3xYz"), "another writer's");
  EXPECT_EQ(entries(), (std::set<std::string>{"savegame.bin", "savegame.bin.partial-Ab3xYz"}));

  // With it there is no other writer, so what stands there is a crash's leftover.
  ASSERT_EQ(storage.lockForThisInstance(error), Lock::Taken) << error;
  writeFile(root() / "savegame.bin.partial", "an older build's leftover");
  writeFile(root() / "other.bin.partial-Ab3xYz", "another file's");
  ASSERT_TRUE(storage.writeAtomic("savegame.bin", "four", error)) << error;
  EXPECT_EQ(entries(), (std::set<std::string>{"instance.lock", "other.bin.partial-Ab3xYz", "savegame.bin"}));
  EXPECT_EQ(storage.readText("savegame.bin", error), "four");
}

}  // namespace
