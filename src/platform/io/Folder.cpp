/*
 * Reads and examines files below one root. Each relative path goes through resolve() first, and
 * only a path that resolveInside() accepts reaches the file system or the readers of FileBytes. A
 * refused path gives false or no content.
 */
#include "platform/io/Folder.h"

#include <system_error>

#include "platform/io/ContainedPath.h"
#include "platform/io/FileBytes.h"

namespace platform::io {

Folder::Folder(std::filesystem::path root) : _root(std::move(root)) {}

std::optional<std::filesystem::path> Folder::resolve(std::string_view relative, std::string& error) const {
  return resolveInside(_root, relative, error);
}

std::optional<std::filesystem::path> Folder::resolve(std::string_view relative) const {
  std::string ignored;
  return resolve(relative, ignored);
}

bool Folder::exists(std::string_view relative) const {
  const auto path = resolve(relative);
  std::error_code ec;
  // With the error_code a failed lookup gives false instead of an exception, so false can also
  // mean that the path was refused or could not be examined.
  return path && std::filesystem::exists(*path, ec);
}

bool Folder::isDirectory(std::string_view relative) const {
  const auto path = resolve(relative);
  std::error_code ec;
  return path && std::filesystem::is_directory(*path, ec);
}

std::optional<std::vector<std::uint8_t>> Folder::readBytes(std::string_view relative, std::string& error) const {
  const auto path = resolve(relative, error);
  if (!path) return std::nullopt;
  return readFileBytes(*path, error);
}

std::optional<std::vector<std::uint8_t>> Folder::readBytes(std::string_view relative, std::size_t maxBytes,
                                                           ReadFailure& failure) const {
  std::string error;
  const auto path = resolve(relative, error);
  if (!path) {
    // A refused path counts as System, not Missing, so a caller that creates missing files does
    // not take the name for a free one.
    failure = ReadFailure{ReadFailure::Kind::System, error};
    return std::nullopt;
  }
  return readFileBytes(*path, maxBytes, failure);
}

std::optional<std::string> Folder::readText(std::string_view relative, std::string& error, std::size_t maxBytes) const {
  const auto path = resolve(relative, error);
  if (!path) return std::nullopt;
  return readFileText(*path, error, maxBytes);
}

}  // namespace platform::io
