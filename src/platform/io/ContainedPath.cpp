/*
 * Judges paths and names by their text alone, without looking at the disk.
 */
#include "platform/io/ContainedPath.h"

namespace platform::io {

std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& root, std::string_view relative,
                                                   std::string& error) {
  // A system call would stop at the NUL and open a shorter path than the one checked here.
  if (relative.find('\0') != std::string_view::npos) {
    error = "path contains a NUL character";
    return std::nullopt;
  }
  const std::filesystem::path given{std::string(relative)};
  if (given.has_root_path()) {
    error = "absolute path refused: '" + std::string(relative) + "'";
    return std::nullopt;
  }
  // Walk the steps ourselves: a ".." is fine while it stays below the root.
  std::filesystem::path inside;
  int depth = 0;
  for (const auto& step : given) {
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      // "a/../b" goes through depths 1, 0, 1 and gives b under the root; "a/../../b" meets its
      // second ".." at depth 0 and is refused.
      if (depth == 0) {
        error = "path leaves its folder: '" + std::string(relative) + "'";
        return std::nullopt;
      }
      inside = inside.parent_path();
      --depth;
      continue;
    }
    inside /= step;
    ++depth;
  }
  return depth == 0 ? root : root / inside;
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  // The length is given because the literal would otherwise end at its NUL.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace platform::io
