#pragma once
// The application's private storage folder: the player record, stores, copied rules pages.
// Every replacement is atomic: after a crash at any moment a file holds its old or its new
// content, whole.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/io/AppDirectory.h"
#include "platform/io/Folder.h"

namespace platform::io {

class PrivateStorage : public Folder {
 public:
  // The file in the folder that instances of the game lock, so only one of them writes.
  static constexpr std::string_view LOCK_FILE_NAME = "instance.lock";

  enum class Lock {
    Taken,          // this storage holds the lock until it goes away
    HeldElsewhere,  // another instance holds it: this storage refuses every write from now on
    Failed,         // the lock could not be taken at all (see the error); writes go on unguarded
    // Something other than a regular file stands at LOCK_FILE_NAME (a pipe, a folder, a link...):
    // whether another instance runs cannot be told, so this storage refuses every write from now on.
    Unusable,
  };

  // The folder is created on the first write, not here.
  using Folder::Folder;

  // Takes an exclusive advisory lock (flock) on LOCK_FILE_NAME, creating the folder and the
  // file when needed, without waiting, also not on a pipe standing there. Each instance saves
  // its whole record from memory, so a second writer would silently undo the first one's saves.
  Lock lockForThisInstance(std::string& error);
  bool holdsLock() const { return _lock.fd >= 0; }
  // From now on every write fails with `reason`; reading goes on. For a run with no folder it
  // may write to.
  void refuseWrites(std::string reason) { _writeRefusal = std::move(reason); }
  // Why every write fails; empty while writes are allowed.
  const std::string& writeRefusal() const { return _writeRefusal; }

  // Writes a new file beside the target (under a name no other write uses), syncs it, renames
  // it over the target and syncs the folder. On failure the target keeps its old content.
  bool writeAtomic(std::string_view relative, std::span<const std::uint8_t> bytes, std::string& error);
  bool writeAtomic(std::string_view relative, std::string_view text, std::string& error);

  // Removes a file or a whole folder; true when it is gone (also when it never existed).
  bool remove(std::string_view relative, std::string& error);
  // Moves a file or folder, replacing a file at the target.
  bool rename(std::string_view from, std::string_view to, std::string& error);

  // Moves the unusable `relative` (a file, or whatever stands there) out of the way under a name
  // of its own: "<relative>.unreadable-<UTC time>", e.g. "savegame.bin.unreadable-20261230T132301Z",
  // with "-2", "-3"... after a time already taken, so that nothing kept earlier is ever replaced.
  // Then the oldest kept copies of the same file beyond KEPT_COPIES go. Gives the kept name, given
  // as `relative` is; none, with the reason, when nothing was moved.
  std::optional<std::string> keepAside(std::string_view relative, std::string& error);
  static constexpr std::string_view KEPT_COPY_MARK = ".unreadable-";
  static constexpr std::size_t KEPT_COPIES = 5;

  // The time the names of kept copies tell; the system's clock unless one is set.
  using WallClock = std::function<std::chrono::system_clock::time_point()>;
  void setWallClock(WallClock clock) { _wallClock = std::move(clock); }

  // Copies the folder `source` of the application directory to `target` here. An existing
  // target is replaced whole when `overwrite` is set and left alone (an error) otherwise.
  // The copy is assembled beside the target and moved into place at the end, so an
  // interrupted copy never looks complete.
  bool copyDirectoryFrom(const AppDirectory& app, std::string_view source, std::string_view target, bool overwrite,
                         std::string& error);

  // Where copyDirectoryFrom assembles the new content of `target`; writeAtomic's files are
  // this name with a unique suffix ("-XXXXXX").
  static std::filesystem::path partialPathFor(const std::filesystem::path& target);

 private:
  // The open lock file; closing it releases the lock. Moves with the storage, never copied.
  struct LockHandle {
    int fd = -1;
    LockHandle() = default;
    LockHandle(LockHandle&& other) noexcept;
    LockHandle& operator=(LockHandle&& other) noexcept;
    ~LockHandle();
  };

  Lock refuseUnusableLock(const std::filesystem::path& path, const std::string& what, std::string& error);
  bool refuseWrite(std::string& error) const;
  void removePartialLeftovers(const std::filesystem::path& target) const;
  void removeOldKeptCopies(const std::filesystem::path& original, const std::filesystem::path& justKept) const;
  std::optional<std::filesystem::path> resolveEntry(std::string_view relative, std::string& error) const;
  bool ensureParent(const std::filesystem::path& path, std::string& error) const;
  bool replaceFolder(const std::filesystem::path& staged, const std::filesystem::path& target,
                     std::string& error) const;

  LockHandle _lock;
  std::string _writeRefusal;
  WallClock _wallClock;
};

}  // namespace platform::io
