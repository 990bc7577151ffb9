#include "ContentFolder.h"

#include <fstream>
#include <iterator>

namespace maker_server {
namespace {

// The content folder holds documents and pictures of a few hundred KiB; anything far larger
// is a mistake and is not served.
constexpr std::uintmax_t MAX_FILE_BYTES = 16u << 20;

}  // namespace

ContentFolder::ContentFolder(std::filesystem::path root) : _root(std::move(root)) {}

bool ContentFolder::isSafeName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> ContentFolder::read(const std::filesystem::path& relative) const {
  const std::filesystem::path path = _root / relative;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > MAX_FILE_BYTES) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace maker_server
