/*
 * Makes one-colour textures, reads pixels back from a rendered frame and compares colours with
 * some slack. Colours are 0xRRGGBB throughout, so the value given to solid can be compared with
 * what pixel returns.
 */
#pragma once
// Pictures and pixel checks shared by the controls' tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "platform/core/Geometry.h"
#include "platform/core/Image.h"
#include "platform/scene/Texture.h"

namespace platform {
// Has to be in the namespace of Rect, where the test library finds it by argument-dependent lookup
// when a comparison fails.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace platform

namespace uitest {

inline std::shared_ptr<platform::scene::Texture> solid(int w, int h, std::uint32_t rgb) {
  platform::Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto* p = image.at(x, y);
      // Alpha is 255, so the picture fully covers what is beneath it.
      p[0] = (rgb >> 16) & 0xFF, p[1] = (rgb >> 8) & 0xFF, p[2] = rgb & 0xFF, p[3] = 255;
    }
  }
  return platform::scene::Texture::fromImage(std::move(image));
}

inline std::uint32_t pixel(const platform::Image& frame, int x, int y) {
  const auto* p = frame.at(x, y);
  // Alpha is left out of the result.
  return (static_cast<std::uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
}

// Channel by channel within a small tolerance: the software renderer rounds blends.
inline ::testing::AssertionResult near(std::uint32_t got, std::uint32_t want) {
  for (int shift : {16, 8, 0}) {
    const int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
    // A channel may be off by 3: 0x30 against 0x33 passes, against 0x34 it fails.
    if (std::abs(a - b) > 3) {
      char text[64];
      std::snprintf(text, sizeof text, "0x%06X is not near 0x%06X", got, want);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace uitest
