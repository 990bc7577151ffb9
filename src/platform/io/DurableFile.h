#pragma once
// Writes that reach the disk before they are reported done, so a power cut never leaves a
// file that claims to be complete but is not.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform::io {

// Creates or truncates `path`, writes all of `bytes`, fsyncs and closes it.
bool writeDurably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);
// The same on a file already open for writing (and empty); `fd` is closed in every case.
bool writeDurably(int fd, const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);

// Fsyncs a folder so a rename or a new entry inside it survives a power cut.
bool syncFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace platform::io
