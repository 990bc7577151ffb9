#pragma once
// Turns a relative path from the program into a path under a root folder, refusing any path
// that would name something outside it. Paths come from data files and servers too.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::io {

// `root` joined with `relative`, normalised; none (with `error` set) for an absolute path or
// for ".." steps that climb above the root. "" and "." name the root itself.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& root, std::string_view relative,
                                                   std::string& error);

// A name that stays one file in its folder: not empty, no path separator, no NUL, no "..".
// Store names are checked with it before they become file names.
bool isPlainFileName(std::string_view name);

}  // namespace platform::io
