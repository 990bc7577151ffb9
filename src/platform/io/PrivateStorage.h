#pragma once
// The application's private storage folder: the player record, stores, copied rules pages.
// Every replacement is atomic: after a crash at any moment a file holds its old or its new
// content, whole.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/AppDirectory.h"
#include "platform/io/Folder.h"

namespace platform::io {

class PrivateStorage : public Folder {
 public:
  // The folder is created on the first write, not here.
  using Folder::Folder;

  // Writes a new file beside the target, syncs it, renames it over the target and syncs the
  // folder. On failure the target keeps its old content.
  bool writeAtomic(std::string_view relative, std::span<const std::uint8_t> bytes,
                   std::string& error);
  bool writeAtomic(std::string_view relative, std::string_view text, std::string& error);

  // Removes a file or a whole folder; true when it is gone (also when it never existed).
  bool remove(std::string_view relative, std::string& error);
  // Moves a file or folder, replacing a file at the target.
  bool rename(std::string_view from, std::string_view to, std::string& error);

  // Copies the folder `source` of the application directory to `target` here. An existing
  // target is replaced whole when `overwrite` is set and left alone (an error) otherwise.
  // The copy is assembled beside the target and moved into place at the end, so an
  // interrupted copy never looks complete.
  bool copyDirectoryFrom(const AppDirectory& app, std::string_view source, std::string_view target,
                         bool overwrite, std::string& error);

  // Where writeAtomic and copyDirectoryFrom assemble the new content of `target`.
  static std::filesystem::path partialPathFor(const std::filesystem::path& target);

 private:
  std::optional<std::filesystem::path> resolveEntry(std::string_view relative,
                                                    std::string& error) const;
  bool ensureParent(const std::filesystem::path& path, std::string& error) const;
  bool replaceFolder(const std::filesystem::path& staged, const std::filesystem::path& target,
                     std::string& error) const;
};

}  // namespace platform::io
