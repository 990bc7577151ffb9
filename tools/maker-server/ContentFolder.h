#pragma once
// The editable folder of documents the server hands out. Names that come from a URL are only
// ever looked up inside it: they must be plain names (see isSafeName).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace maker_server {

class ContentFolder {
 public:
  explicit ContentFolder(std::filesystem::path root);

  // Letters, digits, '-' and '_', 1 to 64 of them: no dot, so no "..", and no separator.
  static bool isSafeName(std::string_view name);

  // The bytes of `relative` (a path of our own making, below the root); none when the file is
  // absent, not a regular file or unreadable.
  std::optional<std::string> read(const std::filesystem::path& relative) const;

  const std::filesystem::path& root() const { return _root; }

 private:
  std::filesystem::path _root;
};

}  // namespace maker_server
