/*
 * Reads a whole file into a vector or a string, with a size limit and a reason for each failure.
 * The three public functions share readWhole(), which opens the path, examines the open
 * descriptor, sizes the result from the reported size and then reads until the end of the file.
 * The forms with an error text pass on only the message, while the one with a ReadFailure also
 * gives the kind.
 */
#include "platform/io/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::io {
namespace {

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Closes the descriptor on each way out of readWhole(), the failures included.
struct Descriptor {
  int fd;
  ~Descriptor() { ::close(fd); }
};

template <typename Container>
std::optional<Container> readWhole(const std::filesystem::path& path, std::size_t maxBytes, ReadFailure& failure) {
  const auto fail = [&failure](ReadFailure::Kind kind, std::string message) {
    failure = ReadFailure{kind, std::move(message)};
    return std::nullopt;
  };
  // Non-blocking, so that a pipe standing at the path cannot hang the caller on open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Saved first, because building the message could change errno.
    const int reason = errno;
    const bool missing = reason == ENOENT || reason == ENOTDIR;
    return fail(missing ? ReadFailure::Kind::Missing : ReadFailure::Kind::System,
                "cannot open " + quoted(path) + ": " + std::strerror(reason));
  }
  const Descriptor closer{fd};
  struct stat info {};
  // Examining the descriptor rather than the path makes sure that the file checked is the file
  // read.
  if (::fstat(fd, &info) != 0) {
    return fail(ReadFailure::Kind::System, "cannot examine " + quoted(path) + ": " + std::strerror(errno));
  }
  if (S_ISDIR(info.st_mode)) {
    return fail(ReadFailure::Kind::NotAFile, quoted(path) + " is a folder, not a file");
  }
  if (!S_ISREG(info.st_mode)) {
    return fail(ReadFailure::Kind::NotAFile, quoted(path) + " is not a regular file");
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > maxBytes) {
    return fail(ReadFailure::Kind::TooLarge, quoted(path) + " is too large: " + std::to_string(size) + " bytes");
  }

  // Straight into the result; only a file that outgrows its reported size (one being written,
  // or a system file that reports 0) is read on in chunks.
  Container content;
  content.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  char chunk[4096];
  for (;;) {
    // A file reported at 100 bytes that has grown to 150 gives 100 straight into the result and 50
    // through the chunk. For one of steady size, the chunk takes the last read, which returns 0.
    const bool intoContent = done < content.size();
    const ssize_t n = intoContent ? ::read(fd, content.data() + done, content.size() - done)
                                  : ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFailure::Kind::System, "cannot read " + quoted(path) + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    const auto got = static_cast<std::size_t>(n);
    if (!intoContent) {
      // Written as a subtraction because done + got could wrap when maxBytes is NO_SIZE_LIMIT;
      // done never exceeds maxBytes. With a limit of 100 and 98 read, a chunk of 4 is refused.
      if (got > maxBytes - done) {
        return fail(ReadFailure::Kind::TooLarge,
                    quoted(path) + " is too large: more than " + std::to_string(maxBytes) + " bytes");
      }
      content.insert(content.end(), chunk, chunk + got);
    }
    done += got;
  }
  content.resize(done);  // it shrank while being read
  return content;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes,
                                                       ReadFailure& failure) {
  return readWhole<std::vector<std::uint8_t>>(path, maxBytes, failure);
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::string& error,
                                                       std::size_t maxBytes) {
  ReadFailure failure;
  auto bytes = readWhole<std::vector<std::uint8_t>>(path, maxBytes, failure);
  if (!bytes) error = failure.message;
  return bytes;
}

std::optional<std::string> readFileText(const std::filesystem::path& path, std::string& error, std::size_t maxBytes) {
  ReadFailure failure;
  auto text = readWhole<std::string>(path, maxBytes, failure);
  if (!text) error = failure.message;
  return text;
}

}  // namespace platform::io
