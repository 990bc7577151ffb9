#pragma once
// Which texture atlas the game loads: the one drawn at twice the design's resolution when the
// screens show it at 1.5 times or more (sharper pictures on a large or scaled display), else
// the 1x one. Decided once at start-up; a later resize keeps the atlas loaded then.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

inline constexpr const char* kAtlasName = "Sudoku_Game";
inline constexpr double kHighResolutionAtlasFrom = 1.5;

struct AtlasChoice {
  double scale = 1;                // pixels per design unit of the chosen atlas
  std::vector<std::string> files;  // to load, relative to the application directory
};

// The 2x atlas when the screens are drawn at `contentScale` (stage width over design width) of
// 1.5 or more and both its files are in `directory`; without
// them the 1x one, with a log line.
AtlasChoice chooseAtlas(const std::filesystem::path& directory, double contentScale);

}  // namespace app
