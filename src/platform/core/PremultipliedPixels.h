#pragma once
// Cairo draws into premultiplied ARGB32 (native-endian 32-bit words, so B, G, R, A in memory
// on little-endian machines); the rest of the program wants straight RGBA.

#include <cstdint>

#include "platform/core/Image.h"

namespace platform {

// Converts `height` rows of `width` premultiplied ARGB32 pixels, `stride` bytes apart.
// A fully transparent pixel becomes 0, 0, 0, 0.
Image straightRgbaFromPremultipliedArgb(const std::uint8_t* data, int stride, int width, int height);

}  // namespace platform
