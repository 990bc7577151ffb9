/*
 * Saves a window placement as six "key=value" lines and reads it back under strict checks. Reading
 * is all or nothing: one absent, malformed or out-of-range value rejects the whole file, and the
 * caller gets no placement. Writing goes to a neighbouring file that is then renamed over the old
 * one, so a failed write leaves the previous settings in place. A placement reaches the
 * application's configuration through applyTo.
 */
#include "platform/app/WindowSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/SystemFolders.h"

namespace platform::app {
namespace {

constexpr const char* kLog = "WindowSettings";
constexpr int kLargestSide = 16384;
constexpr int kFarthestPosition = 100000;
constexpr std::uintmax_t kLargestFile = 4096;

// The whole text must be one decimal number within the bounds, both included. "800" passes, while
// "", " 800", "+800" and "800px" give none, as does a number too large for int.
std::optional<int> intOf(const std::string& text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::filesystem::path WindowSettings::defaultFile(const std::string& folder) {
  const std::filesystem::path base = io::userConfigFolder();
  if (base.empty()) return {};
  return base / folder / "window.ini";
}

std::optional<WindowPlacement> WindowSettings::read() const {
  std::error_code ec;
  if (_file.empty() || !std::filesystem::exists(_file, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(_file, ec);
  // The size is checked before anything is read, so a huge file in this place costs no memory.
  if (ec || size > kLargestFile) {
    log::warn(kLog, "not reading " + _file.string() + ": " + (ec ? ec.message() : "too large"));
    return std::nullopt;
  }
  std::ifstream in(_file);
  if (!in) {
    log::warn(kLog, "cannot read " + _file.string());
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // A repeated key keeps its last value, and unknown keys are stored but not looked at.
    values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // A key absent from the file yields an empty string here, which intOf refuses, so it counts as
  // damage below.
  const auto width = intOf(values["width"], kMinimumWindowWidth, kLargestSide);
  const auto height = intOf(values["height"], kMinimumWindowHeight, kLargestSide);
  const auto x = intOf(values["x"], -kFarthestPosition, kFarthestPosition);
  const auto y = intOf(values["y"], -kFarthestPosition, kFarthestPosition);
  const auto maximized = intOf(values["maximized"], 0, 1);
  const auto fullScreen = intOf(values["fullscreen"], 0, 1);
  if (!width || !height || !x || !y || !maximized || !fullScreen) {
    log::warn(kLog, _file.string() + " is damaged; opening the default window");
    return std::nullopt;
  }
  return WindowPlacement{*width, *height, *x, *y, *maximized == 1, *fullScreen == 1};
}

bool WindowSettings::write(const WindowPlacement& placement, std::string& error) const {
  if (_file.empty()) {
    error = "no settings folder";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(_file.parent_path(), ec);
  if (ec) {
    error = "cannot make " + _file.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::ostringstream text;
  text << "width=" << placement.width << "\nheight=" << placement.height << "\nx=" << placement.x
       << "\ny=" << placement.y << "\nmaximized=" << (placement.maximized ? 1 : 0)
       << "\nfullscreen=" << (placement.fullScreen ? 1 : 0) << "\n";
  // The new file sits in the same folder as the old one, so the rename stays within one file
  // system.
  const std::filesystem::path fresh = _file.string() + ".new";
  {
    std::ofstream out(fresh, std::ios::trunc);
    out << text.str();
    // Flushed before the check, so that a full disk shows up here and not after the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + fresh.string();
      std::filesystem::remove(fresh, ec);
      return false;
    }
  }
  std::filesystem::rename(fresh, _file, ec);
  if (ec) {
    // The message is built before the clean-up, because remove overwrites ec.
    error = "cannot replace " + _file.string() + ": " + ec.message();
    std::filesystem::remove(fresh, ec);
    return false;
  }
  return true;
}

void WindowSettings::applyTo(const WindowPlacement& placement, AppConfig& config, bool keepSize) {
  // With keepSize the position stays as configured too; only the maximized and full-screen flags
  // are taken over.
  if (!keepSize) {
    config.windowWidth = placement.width;
    config.windowHeight = placement.height;
    config.windowPosition = Point{double(placement.x), double(placement.y)};
  }
  config.maximized = placement.maximized;
  config.fullScreen = placement.fullScreen;
}

}  // namespace platform::app
