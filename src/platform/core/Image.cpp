/*
 * Compares every four-byte pixel with the first and stops at the first difference, so a varied
 * picture is settled early.
 */
#include "platform/core/Image.h"

#include <cstring>

namespace platform {

bool isUniform(const Image& image) {
  if (image.empty() || image.pixels.size() < 4) return true;
  const std::uint8_t* first = image.pixels.data();
  for (std::size_t at = 4; at + 4 <= image.pixels.size(); at += 4) {
    if (std::memcmp(first, image.pixels.data() + at, 4) != 0) return false;
  }
  return true;
}

}  // namespace platform
