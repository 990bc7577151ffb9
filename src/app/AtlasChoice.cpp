/*
 * Picks an atlas by scale first and files second, so below the threshold the disk is not
 * consulted.
 */
#include "app/AtlasChoice.h"

#include "platform/core/Log.h"

namespace app {

AtlasChoice chooseAtlas(const std::filesystem::path& directory, double contentScale) {
  const std::string name = kAtlasName;
  if (contentScale >= kHighResolutionAtlasFrom) {
    const std::string highName = name + "@2x";
    std::error_code ec;
    // Through ec a failed lookup counts as a missing file and leads to the 1x atlas, not an
    // exception.
    const bool complete = std::filesystem::is_regular_file(directory / (highName + ".png"), ec) &&
                          std::filesystem::is_regular_file(directory / (highName + ".xml"), ec);
    if (complete) return {2, {highName + ".atf", highName + ".xml"}};
    platform::log::warn(
        "GameRoot", "no 2x atlas " + highName + " in " + directory.string() + "; pictures are drawn from the 1x atlas");
  }
  // Returned without checking that these files exist.
  return {1, {name + ".atf", name + ".xml"}};
}

}  // namespace app
