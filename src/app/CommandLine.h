#pragma once
// The desktop command line: every option is optional.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::string language;     // --lang CODE; empty: the system's preferred languages
  std::string device;       // --device android-phone | android-tablet | iphone | ipad
  int windowWidth = 540;    // --window WxH
  int windowHeight = 960;
  std::string dataDir;      // --data-dir DIR; empty: the per-user data folder
  std::string server;       // --server URL; empty: no server reachable
  std::optional<std::uint64_t> seed;  // --seed N
  bool headless = false;    // --headless
  bool demo = false;        // --demo
  std::string screenshotDir;  // --screenshots DIR
  std::string logLevel = "info";  // --log-level
  bool help = false;        // --help

  // Parses the arguments after the program name; false with `error` for a bad option.
  static bool parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static std::string usage();
};

}  // namespace app
