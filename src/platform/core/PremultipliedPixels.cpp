/*
 * Turns Cairo's premultiplied words into straight RGBA bytes, one pixel at a time.
 */
#include "platform/core/PremultipliedPixels.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// `alpha` must not be 0. Adding half of it rounds to nearest: channel 64 at alpha 128 gives (16320
// + 64) / 128 = 128. The cap covers a channel greater than its alpha.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

Image straightRgbaFromPremultipliedArgb(const std::uint8_t* data, int stride, int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb;
      // Copying the word needs no alignment, and the shifts then work in either byte order.
      std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof argb);
      const std::uint32_t alpha = argb >> 24;
      if (alpha == 0) continue;  // the image starts out as 0, 0, 0, 0
      std::uint8_t* out = image.at(x, y);
      out[0] = unpremultiply((argb >> 16) & 0xFF, alpha);
      out[1] = unpremultiply((argb >> 8) & 0xFF, alpha);
      out[2] = unpremultiply(argb & 0xFF, alpha);
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return image;
}

}  // namespace platform
