#pragma once
// Whole-file reads shared by the application directory and the private storage.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::io {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path,
                                                       std::string& error);
std::optional<std::string> readFileText(const std::filesystem::path& path, std::string& error);

}  // namespace platform::io
