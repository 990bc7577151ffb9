/*
 * Lists the folders that may hold the game's files, in order of preference, and settles on the
 * first one containing the marker file. The order matters twice: it ranks the matches, and its
 * first entry is the fallback when none matches.
 */
#include "app/AssetLocation.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/SystemFolders.h"

namespace app {

namespace log = platform::log;

std::string findAssetDirectory() {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  // Without a known executable directory both relative candidates are left out, and the list may
  // end up empty.
  if (const std::string base = platform::io::executableDirectory(); !base.empty()) {
    const fs::path exe(base);
    candidates.push_back(exe / "assets");
    candidates.push_back(exe / ".." / "share" / "sudoku" / "assets");
  }
#ifdef SUDOKU_BUILD_ASSET_DIR
  candidates.emplace_back(SUDOKU_BUILD_ASSET_DIR);
#endif
  return chooseAssetDirectory(candidates);
}

std::string chooseAssetDirectory(const std::vector<std::filesystem::path>& candidates) {
  namespace fs = std::filesystem;
  const char* const marker = "Sudoku_Game.xml";
  for (const auto& c : candidates) {
    std::error_code ec;
    if (fs::exists(c / marker, ec)) {
      // Resolves the ".." of the installed candidate: /usr/bin/../share/sudoku/assets becomes
      // /usr/share/sudoku/assets. If that fails, the path is kept as given.
      const fs::path chosen = fs::weakly_canonical(c, ec);
      const std::string path = ec ? c.string() : chosen.string();
      log::info("Program", "application directory " + path);
      return path;
    }
    // A folder that is there but incomplete is passed over as a whole; say so, or the copy
    // beside the binary seems to be used when it is not.
    if (fs::is_directory(c, ec)) log::warn("Program", "'" + c.string() + "' has no " + marker + "; not used");
  }
  std::string tried;
  for (const auto& c : candidates) tried += (tried.empty() ? "'" : ", '") + c.string() + "'";
  // An empty list falls back to "assets", relative to the working directory.
  const std::string fallback = candidates.empty() ? "assets" : candidates.front().string();
  log::error("Program", std::string("no application directory holds ") + marker + " (tried " +
                            (tried.empty() ? std::string("nothing") : tried) +
                            "); the game runs without its pictures, sounds and texts, from '" + fallback + "'");
  return fallback;
}

}  // namespace app
