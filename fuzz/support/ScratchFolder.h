#pragma once
// The folder of its own that a fuzz target writes store files into, under the temporary
// directory, made once and removed at exit; and what the targets check in it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzz_support {

namespace fs = std::filesystem;

inline fs::path& scratchFolder() {
  static fs::path path;
  return path;
}

inline void removeScratchFolder() {
  std::error_code ec;
  if (!scratchFolder().empty()) fs::remove_all(scratchFolder(), ec);
}

// Every save syncs the file and its folder, which on a disk would make the fuzzer twenty times
// slower: a memory-backed folder is taken when there is one and TMPDIR names no other.
inline fs::path temporaryRoot() {
  std::error_code ec;
  if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// Makes "sudoku-fuzz-<name>-XXXXXX"; a target that cannot have one stops at once.
inline void makeScratchFolder(std::string_view name) {
  std::string pattern = (temporaryRoot() / ("sudoku-fuzz-" + std::string(name) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  scratchFolder() = pattern;
  std::atexit(removeScratchFolder);
}

inline void emptyScratchFolder() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(scratchFolder(), ec)) fs::remove_all(entry.path(), ec);
}

// The copies kept aside beside `file` ("<file>.unreadable-<time stamp>").
inline std::vector<fs::path> keptCopies(const fs::path& file) {
  std::vector<fs::path> copies;
  const std::string prefix = file.filename().string() + ".unreadable";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(scratchFolder(), ec)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(entry.path());
  }
  return copies;
}

inline std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzz_support
