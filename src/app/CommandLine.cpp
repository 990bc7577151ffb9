/*
 * Turns the program's arguments into a CommandLine and gives the demo a data folder of its own.
 * CommandLine::parse walks the arguments once from left to right, writes each option into the
 * caller's object as it meets it, and stops at the first bad one with a message.
 * DemoDataFolder::assign works on the options parse has filled: it puts a folder name in dataDir,
 * and the destructor removes that folder, so the object has to outlive whatever still writes
 * there.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace app {
namespace {

// Each number must use up its whole side of the first 'x': "800x600" gives 800 and 600, while
// "800x600x2" fails because the second number ends before the text does. w and h may already be
// overwritten when this returns false, as with "800x10".
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto r1 = std::from_chars(begin, begin + x, w);
  auto r2 = std::from_chars(begin + x + 1, end, h);
  return r1.ec == std::errc() && r1.ptr == begin + x && r2.ec == std::errc() && r2.ptr == end && w >= 64 && h >= 64 &&
         w <= 8192 && h <= 8192;
}

// The server's address with any trailing '/' taken off, since the game appends paths that start
// with one; none for anything but a plain http or https address with a host (no query, no
// fragment, no blanks or control characters), which would make every request fail or go astray.
// An empty value is no server, as when the option is not given.
std::optional<std::string> serverAddress(std::string text) {
  if (text.empty()) return text;
  while (!text.empty() && text.back() == '/') text.pop_back();
  // A view into text, which must not change from here on. Only the view is shortened, so the
  // returned address keeps its scheme.
  std::string_view rest(text);
  if (rest.starts_with("http://")) {
    rest.remove_prefix(7);
  } else if (rest.starts_with("https://")) {
    rest.remove_prefix(8);
  } else {
    return std::nullopt;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == ':') return std::nullopt;
  // Unsigned, because bytes above 0x7F would be negative where char is signed and would be refused
  // as control characters.
  for (const unsigned char c : rest) {
    if (c <= ' ' || c == 0x7F || c == '?' || c == '#' || c == '\\') return std::nullopt;
  }
  return text;
}

}  // namespace

std::string CommandLine::usage() {
  // The defaults 540x960 and info also stand as initial values in CommandLine; change both
  // together.
  return "usage: sudoku [options]\n"
         "  --lang CODE         language: pt es de it fr en nl sv zh ja ar ko ru tr fi pl\n"
         "                      (default: the system's preferred languages)\n"
         "  --device NAME       emulate android-phone, android-tablet, iphone or ipad\n"
         "  --window WxH        window size in pixels (default: the last one, else 540x960;\n"
         "                      F11 toggles full screen)\n"
         "  --data-dir DIR      private storage (default: the per-user data folder)\n"
         "  --server URL        the maker's web server (default: none)\n"
         "  --seed N            seed of the random source\n"
         "  --headless          run without a display, drawing into memory\n"
         "  --demo              play a scripted game by itself\n"
         "  --screenshots DIR   write a PNG of every screen shown\n"
         "  --look LOOK         light or dark for this run, whatever the setting (not remembered)\n"
         "  --log-level LEVEL   debug, info, warn, error or off (default info)\n"
         "  --help              show this text\n"
         "environment (for maintainers):\n"
         "  SUDOKU_FIRST_FRAME=1  print 'first frame presented at S' (seconds of the system's\n"
         "                      monotonic clock) once the first frame is on screen, then quit\n";
}

// A repeated option overwrites the earlier value. After a failure, out keeps what was set before
// the bad option. --help does not end the walk, so a bad option after it still fails.
bool CommandLine::parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value so the loop does not read it as an option; the next argument is taken
    // even if it starts with "--". The reference a still names the option after the move.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--demo") {
      out.demo = true;
    } else if (a == "--lang") {
      if (!value(out.language)) return false;
    } else if (a == "--device") {
      if (!value(out.device)) return false;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--server") {
      if (!value(v)) return false;
      auto address = serverAddress(v);
      if (!address) {
        error = "--server wants an http or https address such as http://127.0.0.1:8080, got '" + v + "'";
        return false;
      }
      out.server = std::move(*address);
    } else if (a == "--look") {
      if (!value(v)) return false;
      out.look = platform::parseLook(v);
      if (!out.look) {
        error = "--look wants light or dark, got '" + v + "'";
        return false;
      }
    } else if (a == "--screenshots") {
      if (!value(out.screenshotDir)) return false;
    } else if (a == "--log-level") {
      if (!value(out.logLevel)) return false;
    } else if (a == "--window") {
      if (!value(v)) return false;
      if (!parseSize(v, out.windowWidth, out.windowHeight)) {
        error = "--window wants WIDTHxHEIGHT between 64 and 8192, got '" + v + "'";
        return false;
      }
      out.windowGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      std::uint64_t seed = 0;
      // For an unsigned type from_chars takes no minus sign; an empty value or one beyond 64 bits
      // comes back as an error, and the end check refuses "12ab".
      auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        error = "--seed wants a whole number, got '" + v + "'";
        return false;
      }
      out.seed = seed;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

void DemoDataFolder::assign(CommandLine& options) {
  namespace fs = std::filesystem;
  // _path is set only past this test, which keeps the destructor away from a folder the player
  // named and makes a second call do nothing.
  if (!options.demo || !options.dataDir.empty() || !_path.empty()) return;
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    // A TMPDIR that is missing or not a folder must not stop the demo.
    platform::log::warn("Main", "no temporary folder (" + ec.message() + "); the demo's record goes under /tmp");
    base = "/tmp";
  }
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path folder = base / ("sudoku-demo-" + std::to_string(stamp));
  // Clears anything left under the same name, since a steady clock's count may repeat after a
  // restart. The folder is named here, not created.
  fs::remove_all(folder, ec);
  _path = folder.string();
  options.dataDir = _path;
}

DemoDataFolder::~DemoDataFolder() {
  if (_path.empty()) return;
  std::error_code ec;
  // The error_code form reports a failure instead of throwing it out of a destructor. A folder
  // that does not exist is no error.
  std::filesystem::remove_all(_path, ec);
  if (ec) platform::log::warn("Main", "cannot remove the demo's folder '" + _path + "': " + ec.message());
}

}  // namespace app
