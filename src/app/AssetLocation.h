#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The application directory: beside the binary when built, under share/ when installed.
std::string findAssetDirectory();

// The first of `candidates` that holds the game's description, logged as the choice. When
// none does, one error names every folder tried and the first is returned all the same: the
// game still runs (and can be closed), it only has no pictures, sounds or texts.
std::string chooseAssetDirectory(const std::vector<std::filesystem::path>& candidates);

}  // namespace app
