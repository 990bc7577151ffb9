#include "platform/io/FileBytes.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform::io {
namespace {

template <typename Container>
std::optional<Container> readWhole(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "'" + path.string() + "' is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open '" + path.string() + "'";
    return std::nullopt;
  }
  Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read '" + path.string() + "'";
    return std::nullopt;
  }
  return content;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path,
                                                       std::string& error) {
  auto text = readWhole<std::string>(path, error);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::string> readFileText(const std::filesystem::path& path, std::string& error) {
  return readWhole<std::string>(path, error);
}

}  // namespace platform::io
