#pragma once
// One atlas page: named pictures packed with padding, their edge pixels extruded
// into the padding so linear filtering never samples a neighbour, and the
// Starling/Sparrow TextureAtlas XML map of the regions.

#include <optional>
#include <string>
#include <vector>

#include "atlas/MaxRectsPacker.h"
#include "platform/core/Image.h"

namespace tools::atlas {

struct AtlasPicture {
  std::string name;
  platform::Image image;
};

struct AtlasRegion {
  std::string name;
  PackRect rect;
};

struct AtlasPage {
  platform::Image image;
  std::vector<AtlasRegion> regions;
};

inline constexpr int kAtlasPadding = 2;
inline constexpr int kAtlasMaxSide = 2048;

// Packs the pictures (tallest first, then widest, then by name) on the smallest page up to `maxSide` x `maxSide` that
// holds them; nothing when they do not fit.
std::optional<AtlasPage> buildAtlasPage(const std::vector<AtlasPicture>& pictures, int maxSide = kAtlasMaxSide);

std::string textureAtlasXml(const AtlasPage& page, const std::string& imagePath);

}  // namespace tools::atlas
