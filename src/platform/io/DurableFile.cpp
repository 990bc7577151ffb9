/*
 * Writes a whole file in the order write, fsync, close, and reports the first step that fails. The
 * path form only opens the file and passes the descriptor on to the other form, which closes it.
 * Syncing the folder is a separate call, left to the caller that creates or renames a file.
 */
#include "platform/io/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::io {
namespace {

std::string describe(const char* what, const std::filesystem::path& path, int errorNumber) {
  return std::string(what) + " '" + path.string() + "': " + std::strerror(errorNumber);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write() may take only part: of 10000 bytes it might accept 4096, and the next turn goes on
    // from offset 4096.
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool writeDurably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
  // Mode 0600 lets only the owner read a newly created file; an existing one keeps its mode.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = describe("cannot create", path, errno);
    return false;
  }
  return writeDurably(fd, path, bytes, error);
}

bool writeDurably(int fd, const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
  if (!writeAll(fd, bytes)) {
    // The message is built before close(), which could overwrite errno.
    error = describe("cannot write", path, errno);
    ::close(fd);
    return false;
  }
  if (::fsync(fd) != 0) {
    error = describe("cannot sync", path, errno);
    ::close(fd);
    return false;
  }
  // close() can report a late write error on some file systems; it counts as a failure.
  if (::close(fd) != 0) {
    error = describe("cannot close", path, errno);
    return false;
  }
  return true;
}

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = describe("cannot open folder", folder, errno);
    return false;
  }
  // Some file systems cannot sync a folder at all (EINVAL); nothing more can be done there.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) error = describe("cannot sync folder", folder, errno);
  ::close(fd);
  return ok;
}

}  // namespace platform::io
