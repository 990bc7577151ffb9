#pragma once
// The desktop command line: every option is optional.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Look.h"

namespace app {

struct CommandLine {
  std::string language;   // --lang CODE; empty: the system's preferred languages
  std::string device;     // --device android-phone | android-tablet | iphone | ipad
  int windowWidth = 540;  // --window WxH
  int windowHeight = 960;
  bool windowGiven = false;            // --window was on the command line
  std::string dataDir;                 // --data-dir DIR; empty: the per-user data folder
  std::string server;                  // --server URL; empty: no server reachable
  std::optional<std::uint64_t> seed;   // --seed N
  bool headless = false;               // --headless
  bool demo = false;                   // --demo
  std::string screenshotDir;           // --screenshots DIR
  std::optional<platform::Look> look;  // --look light|dark: this run only, never remembered
  std::string logLevel = "info";       // --log-level
  bool help = false;                   // --help

  // Parses the arguments after the program name; false with `error` for a bad option.
  static bool parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static std::string usage();
};

// The demo plays on a record of its own, never on the player's. Without --data-dir it gets a
// fresh folder under the temporary directory (under /tmp when that cannot be named), which goes
// again with this object. A folder the player named is never removed.
class DemoDataFolder {
 public:
  DemoDataFolder() = default;
  ~DemoDataFolder();
  DemoDataFolder(const DemoDataFolder&) = delete;
  DemoDataFolder& operator=(const DemoDataFolder&) = delete;

  // Fills in `options.dataDir` when the demo runs without one; otherwise changes nothing.
  void assign(CommandLine& options);
  // The folder named for the demo; empty when the run needs none.
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace app
