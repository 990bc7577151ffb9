#pragma once
// The desktop window's size, place and full-screen state, kept between runs in the user's
// settings folder ($XDG_CONFIG_HOME, else ~/.config) as a few "key=value" lines. A missing or
// damaged file only means the default window; it is replaced whole (new file, rename).

#include <filesystem>
#include <optional>
#include <string>

#include "platform/app/Application.h"

namespace platform::app {

class WindowSettings {
 public:
  explicit WindowSettings(std::filesystem::path file) : _file(std::move(file)) {}
  // <settings folder>/<folder>/window.ini; empty when neither XDG_CONFIG_HOME nor HOME is set.
  static std::filesystem::path defaultFile(const std::string& folder);

  const std::filesystem::path& file() const { return _file; }
  // The remembered window; none when there is no file or it cannot be read (logged).
  std::optional<WindowPlacement> read() const;
  bool write(const WindowPlacement& placement, std::string& error) const;

  // Into the application's window settings: the size only when `keepSize` is false (a size
  // given on the command line wins).
  static void applyTo(const WindowPlacement& placement, AppConfig& config, bool keepSize);

 private:
  std::filesystem::path _file;
};

}  // namespace platform::app
