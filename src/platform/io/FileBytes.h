#pragma once
// Whole-file reads shared by the application directory and the private storage.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform::io {

// Why a read gave nothing, for callers that treat a missing file, a thing that is no file, an
// oversized file and a failing disk differently.
struct ReadFailure {
  enum class Kind {
    Missing,   // nothing at the path (also when a folder on the way is a file)
    NotAFile,  // a folder, a pipe, a device...: no file content to speak of
    TooLarge,  // larger than the caller's limit; nothing was read
    System,    // the file is there but could not be opened or read (permissions, I/O...)
  };
  Kind kind = Kind::System;
  std::string message;  // names the path and, for system errors, the OS reason
};

inline constexpr std::size_t NO_SIZE_LIMIT = std::numeric_limits<std::size_t>::max();

// Files larger than `maxBytes` are refused before any byte is read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes,
                                                       ReadFailure& failure);
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::string& error,
                                                       std::size_t maxBytes = NO_SIZE_LIMIT);
std::optional<std::string> readFileText(const std::filesystem::path& path, std::string& error,
                                        std::size_t maxBytes = NO_SIZE_LIMIT);

}  // namespace platform::io
