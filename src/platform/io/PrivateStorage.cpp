#include "platform/io/PrivateStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/io/ContainedPath.h"
#include "platform/io/DurableFile.h"
#include "platform/io/FileBytes.h"

namespace fs = std::filesystem;

namespace platform::io {
namespace {

// Copies a folder file by file, each one synced, so the finished copy is on disk before it is
// moved into place.
bool copyTreeDurably(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) {
    error = "cannot create '" + to.string() + "': " + ec.message();
    return false;
  }
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it); it.increment(ec)) {
    const fs::path destination = to / fs::relative(it->path(), from);
    if (it->is_directory(ec)) {
      fs::create_directories(destination, ec);
      if (ec) break;
      continue;
    }
    const auto bytes = readFileBytes(it->path(), error);
    if (!bytes || !writeDurably(destination, *bytes, error)) return false;
  }
  if (ec) {
    error = "cannot copy '" + from.string() + "': " + ec.message();
    return false;
  }
  return true;
}

// Kept copies made within one second of each other are told apart by a counter up to this.
constexpr unsigned long kMaxCopiesPerSecond = 1000;
constexpr std::size_t kStampLength = 16;  // 20261230T132301Z

std::string utcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  char text[64] = "00000000T000000Z";
  if (::gmtime_r(&seconds, &parts) != nullptr) std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// Where a kept copy stands among the others, from what follows "<file>.unreadable-" in its name:
// its time stamp, then its counter (1 without one). None for a name keepAside never makes, so
// that such a file is never taken for a kept copy and removed.
struct CopyOrder {
  std::string stamp;
  unsigned long counter = 1;
  auto operator<=>(const CopyOrder&) const = default;
};

std::optional<CopyOrder> keptCopyOrder(std::string_view suffix) {
  if (suffix.size() < kStampLength) return std::nullopt;
  for (std::size_t i = 0; i < kStampLength; ++i) {
    const char c = suffix[i];
    const bool ok = i == 8 ? c == 'T' : i == kStampLength - 1 ? c == 'Z' : c >= '0' && c <= '9';
    if (!ok) return std::nullopt;
  }
  CopyOrder order{std::string(suffix.substr(0, kStampLength))};
  const std::string_view rest = suffix.substr(kStampLength);
  if (rest.empty()) return order;
  if (rest.size() < 2 || rest.size() > 5 || rest[0] != '-' || rest[1] == '0') return std::nullopt;
  order.counter = 0;
  for (const char c : rest.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    order.counter = order.counter * 10 + static_cast<unsigned long>(c - '0');
  }
  if (order.counter < 2) return std::nullopt;
  return order;
}

using KeptCopies = std::vector<std::pair<CopyOrder, fs::path>>;

// The copies of `original` kept beside it, in no particular order.
KeptCopies keptCopiesOf(const fs::path& original) {
  const std::string prefix = original.filename().string() + std::string(PrivateStorage::KEPT_COPY_MARK);
  KeptCopies copies;
  std::error_code ec;
  for (auto it = fs::directory_iterator(original.parent_path(), ec); !ec && it != fs::end(it); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!entry.starts_with(prefix)) continue;
    if (auto order = keptCopyOrder(std::string_view(entry).substr(prefix.size()))) {
      copies.emplace_back(std::move(*order), it->path());
    }
  }
  return copies;
}

// Renames, never replacing what stands at `to`: 0, EEXIST when something does, or the reason.
int renameWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // Without that flag (or a file system that knows it): look first; only the lock holder writes.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

PrivateStorage::LockHandle::LockHandle(LockHandle&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

PrivateStorage::LockHandle& PrivateStorage::LockHandle::operator=(LockHandle&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

PrivateStorage::LockHandle::~LockHandle() {
  if (fd >= 0) ::close(fd);
}

PrivateStorage::Lock PrivateStorage::lockForThisInstance(std::string& error) {
  if (holdsLock()) return Lock::Taken;
  std::error_code ec;
  fs::create_directories(root(), ec);
  if (ec) {
    error = "cannot create '" + root().string() + "': " + ec.message();
    return Lock::Failed;
  }
  const fs::path path = root() / LOCK_FILE_NAME;
  // Non-blocking, so that a pipe standing at the name cannot hang the start on open; no links
  // followed, so the lock is always this folder's own file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
  if (fd < 0) {
    const int reason = errno;
    // A link (ELOOP under O_NOFOLLOW), a folder, a socket: not a file this storage can lock.
    if (reason == ELOOP || reason == EISDIR || reason == ENXIO) {
      return refuseUnusableLock(path, std::strerror(reason), error);
    }
    error = "cannot open '" + path.string() + "': " + std::strerror(reason);
    return Lock::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int reason = errno;
    ::close(fd);
    error = "cannot examine '" + path.string() + "': " + std::strerror(reason);
    return Lock::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuseUnusableLock(path, "not a regular file", error);
  }
  // flock, not fcntl: its lock belongs to this open file, so it also keeps out a second
  // storage in the same process, and it is gone once the file is closed or the process ends.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) {
      _writeRefusal = "another instance of the game uses " + root().string() + "; nothing is saved in this session";
      error = _writeRefusal;
      return Lock::HeldElsewhere;
    }
    error = "cannot lock '" + path.string() + "': " + std::strerror(reason);
    return Lock::Failed;
  }
  _lock.fd = fd;
  return Lock::Taken;
}

PrivateStorage::Lock PrivateStorage::refuseUnusableLock(const fs::path& path, const std::string& what,
                                                        std::string& error) {
  _writeRefusal = "the instance lock '" + path.string() + "' is unusable (" + what +
                  "), so another instance of the game cannot be ruled out; nothing is saved in this session";
  error = _writeRefusal;
  return Lock::Unusable;
}

bool PrivateStorage::refuseWrite(std::string& error) const {
  if (_writeRefusal.empty()) return false;
  error = _writeRefusal;
  return true;
}

fs::path PrivateStorage::partialPathFor(const fs::path& target) {
  fs::path partial = target;
  partial += ".partial";
  return partial;
}

std::optional<fs::path> PrivateStorage::resolveEntry(std::string_view relative, std::string& error) const {
  auto path = resolve(relative, error);
  if (path && *path == root()) {
    error = "the storage folder itself cannot be replaced, moved or removed";
    return std::nullopt;
  }
  // Replacing the lock file would let a second instance lock a new file beside our lock.
  if (path && *path == root() / LOCK_FILE_NAME) {
    error = "the instance lock file cannot be replaced, moved or removed";
    return std::nullopt;
  }
  return path;
}

bool PrivateStorage::ensureParent(const fs::path& path, std::string& error) const {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    error = "cannot create '" + path.parent_path().string() + "': " + ec.message();
    return false;
  }
  return true;
}

bool PrivateStorage::writeAtomic(std::string_view relative, std::span<const std::uint8_t> bytes, std::string& error) {
  if (refuseWrite(error)) return false;
  const auto target = resolveEntry(relative, error);
  if (!target || !ensureParent(*target, error)) return false;
  // A name of its own, so that no other write can truncate or rename this one's file.
  std::string name = partialPathFor(*target).string() + "-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot create a file beside '" + target->string() + "': " + std::strerror(errno);
    return false;
  }
  const fs::path partial(name);
  std::error_code ec;
  if (!writeDurably(fd, partial, bytes, error)) {
    fs::remove(partial, ec);
    return false;
  }
  fs::rename(partial, *target, ec);
  if (ec) {
    error = "cannot replace '" + target->string() + "': " + ec.message();
    fs::remove(partial, ec);
    return false;
  }
  removePartialLeftovers(*target);
  return syncFolder(target->parent_path(), error);
}

void PrivateStorage::removePartialLeftovers(const fs::path& target) const {
  std::error_code ec;
  // Files are never written under the plain name any more: a file there is an old crash's.
  const fs::path plain = partialPathFor(target);
  if (fs::is_regular_file(fs::symlink_status(plain, ec))) fs::remove(plain, ec);
  // A unique name may be another writer's work in progress; only the lock holder knows that
  // there is no other writer.
  if (!holdsLock()) return;
  const std::string prefix = plain.filename().string() + "-";
  const std::size_t uniqueLength = prefix.size() + 6;
  for (auto it = fs::directory_iterator(target.parent_path(), ec); !ec && it != fs::end(it); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    std::error_code entryError;
    if (entry.size() == uniqueLength && entry.compare(0, prefix.size(), prefix) == 0 &&
        it->is_regular_file(entryError)) {
      fs::remove(it->path(), entryError);
    }
  }
}

bool PrivateStorage::writeAtomic(std::string_view relative, std::string_view text, std::string& error) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return writeAtomic(relative, std::span<const std::uint8_t>(data, text.size()), error);
}

bool PrivateStorage::remove(std::string_view relative, std::string& error) {
  if (refuseWrite(error)) return false;
  const auto path = resolveEntry(relative, error);
  if (!path) return false;
  std::error_code ec;
  fs::remove_all(*path, ec);
  if (ec) {
    error = "cannot remove '" + path->string() + "': " + ec.message();
    return false;
  }
  return true;
}

bool PrivateStorage::rename(std::string_view from, std::string_view to, std::string& error) {
  if (refuseWrite(error)) return false;
  const auto source = resolveEntry(from, error);
  const auto target = source ? resolveEntry(to, error) : std::nullopt;
  if (!target || !ensureParent(*target, error)) return false;
  std::error_code ec;
  fs::rename(*source, *target, ec);
  if (ec) {
    error = "cannot move '" + source->string() + "' to '" + target->string() + "': " + ec.message();
    return false;
  }
  return syncFolder(target->parent_path(), error);
}

std::optional<std::string> PrivateStorage::keepAside(std::string_view relative, std::string& error) {
  if (refuseWrite(error)) return std::nullopt;
  const auto source = resolveEntry(relative, error);
  if (!source) return std::nullopt;
  const std::string stamp = utcStamp(_wallClock ? _wallClock() : std::chrono::system_clock::now());
  const std::string base = std::string(relative) + std::string(KEPT_COPY_MARK) + stamp;
  // Counting on after the last copy of this second, so that a name freed by a removed old copy
  // is never given to a newer one.
  unsigned long first = 1;
  for (const auto& [order, path] : keptCopiesOf(*source)) {
    if (order.stamp == stamp) first = std::max(first, order.counter + 1);
  }
  for (unsigned long n = first; n <= kMaxCopiesPerSecond; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    const auto target = resolveEntry(name, error);
    if (!target) return std::nullopt;
    const int reason = renameWithoutReplacing(*source, *target);
    if (reason == EEXIST) continue;
    if (reason != 0) {
      error = "cannot move '" + source->string() + "' to '" + target->string() + "': " + std::strerror(reason);
      return std::nullopt;
    }
    // The copy is kept whether or not the folder syncs; a later start finds it either way.
    std::string ignored;
    syncFolder(target->parent_path(), ignored);
    removeOldKeptCopies(*source, *target);
    return name;
  }
  error = "every name for a kept copy of '" + source->string() + "' in this second is taken";
  return std::nullopt;
}

void PrivateStorage::removeOldKeptCopies(const fs::path& original, const fs::path& justKept) const {
  KeptCopies others = keptCopiesOf(original);
  std::erase_if(others, [&justKept](const auto& copy) { return copy.second == justKept; });
  // The copy just kept stays whatever its time says (a clock set back), with the newest others.
  if (others.size() < KEPT_COPIES) return;
  std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = KEPT_COPIES - 1; i < others.size(); ++i) {
    std::error_code removal;
    fs::remove_all(others[i].second, removal);
    if (removal) {
      log::warn("PrivateStorage",
                "cannot remove the old kept copy '" + others[i].second.string() + "': " + removal.message());
    } else {
      log::info("PrivateStorage", "removed the old kept copy '" + others[i].second.string() + "'; the " +
                                      std::to_string(KEPT_COPIES) + " newest are kept");
    }
  }
}

bool PrivateStorage::copyDirectoryFrom(const AppDirectory& app, std::string_view source, std::string_view target,
                                       bool overwrite, std::string& error) {
  if (refuseWrite(error)) return false;
  const auto from = app.resolve(source, error);
  if (!from) return false;
  std::error_code ec;
  if (!fs::is_directory(*from, ec)) {
    error = "no folder '" + std::string(source) + "' in the application directory";
    return false;
  }
  const auto to = resolveEntry(target, error);
  if (!to) return false;
  const bool targetExists = fs::exists(*to, ec);
  if (targetExists && !overwrite) {
    error = "'" + std::string(target) + "' exists already";
    return false;
  }
  const fs::path staged = partialPathFor(*to);
  fs::remove_all(staged, ec);  // leftovers of an interrupted copy
  if (!copyTreeDurably(*from, staged, error)) {
    fs::remove_all(staged, ec);
    return false;
  }
  return replaceFolder(staged, *to, error);
}

bool PrivateStorage::replaceFolder(const fs::path& staged, const fs::path& target, std::string& error) const {
  std::error_code ec;
  // A folder cannot be renamed over a non-empty one: move the old one aside first.
  fs::path old = target;
  old += ".old";
  fs::remove_all(old, ec);
  const bool hadOld = fs::exists(target, ec);
  if (hadOld) {
    fs::rename(target, old, ec);
    if (ec) {
      error = "cannot move '" + target.string() + "' aside: " + ec.message();
      fs::remove_all(staged, ec);
      return false;
    }
  }
  fs::rename(staged, target, ec);
  if (ec) {
    error = "cannot move the copy into '" + target.string() + "': " + ec.message();
    if (hadOld) fs::rename(old, target, ec);
    fs::remove_all(staged, ec);
    return false;
  }
  fs::remove_all(old, ec);
  return syncFolder(target.parent_path(), error);
}

}  // namespace platform::io
