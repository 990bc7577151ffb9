#pragma once
// A folder on disk whose files are reached by relative paths that may not leave it. The reading
// side shared by the application directory and the private storage.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/FileBytes.h"

namespace platform::io {

class Folder {
 public:
  explicit Folder(std::filesystem::path root);

  const std::filesystem::path& root() const { return _root; }

  // The native path of `relative` under the root; none for absolute paths or escapes.
  std::optional<std::filesystem::path> resolve(std::string_view relative, std::string& error) const;
  std::optional<std::filesystem::path> resolve(std::string_view relative) const;

  bool exists(std::string_view relative) const;
  bool isDirectory(std::string_view relative) const;
  std::optional<std::vector<std::uint8_t>> readBytes(std::string_view relative, std::string& error) const;
  // A file larger than `maxBytes` is refused unread, with the reason in `error`.
  std::optional<std::string> readText(std::string_view relative, std::string& error,
                                      std::size_t maxBytes = NO_SIZE_LIMIT) const;
  // A file larger than `maxBytes` is refused unread; `failure` tells why nothing was read.
  std::optional<std::vector<std::uint8_t>> readBytes(std::string_view relative, std::size_t maxBytes,
                                                     ReadFailure& failure) const;

 private:
  std::filesystem::path _root;
};

}  // namespace platform::io
