#include "app/AssetLocation.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

namespace app {

std::string findAssetDirectory() {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (char* base = SDL_GetBasePath()) {
    const fs::path exe(base);
    SDL_free(base);
    candidates.push_back(exe / "assets");
    candidates.push_back(exe / ".." / "share" / "sudoku" / "assets");
  }
#ifdef SUDOKU_BUILD_ASSET_DIR
  candidates.emplace_back(SUDOKU_BUILD_ASSET_DIR);
#endif
  for (const auto& c : candidates) {
    std::error_code ec;
    if (fs::exists(c / "Sudoku_Game.xml", ec)) return fs::weakly_canonical(c, ec).string();
  }
  return candidates.empty() ? "assets" : candidates.front().string();
}

}  // namespace app
