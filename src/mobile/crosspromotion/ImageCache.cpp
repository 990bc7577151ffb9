/*
 * Converts a decoded picture to the stored record and back by moving the alpha byte of every
 * pixel: last in the picture, first in the record. getBitmap() relies on holdsPicture() to refuse
 * a damaged record before it sizes or fills anything.
 */
#include "mobile/crosspromotion/ImageCache.h"

#include <cstddef>

#include "platform/core/ImageCheck.h"

namespace mobile::crosspromotion {

ImageCache ImageCache::fromBitmapData(const platform::Image& picture) {
  ImageCache cache;
  // The default record is 0 x 0, which holdsPicture() rejects, so an empty picture comes back
  // empty.
  if (picture.empty()) return cache;
  cache.width = static_cast<std::uint32_t>(picture.width);
  cache.height = static_cast<std::uint32_t>(picture.height);
  cache.pixels.resize(picture.pixels.size());
  // RGBA in memory, ARGB in the record.
  for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
    cache.pixels[i] = picture.pixels[i + 3];
    cache.pixels[i + 1] = picture.pixels[i];
    cache.pixels[i + 2] = picture.pixels[i + 1];
    cache.pixels[i + 3] = picture.pixels[i + 2];
  }
  return cache;
}

bool ImageCache::holdsPicture() const {
  if (width == 0 || height == 0) return false;
  // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and match an empty pixel
  // list.
  const std::uint64_t count = static_cast<std::uint64_t>(width) * height;
  return count <= platform::MAX_IMAGE_PIXELS && pixels.size() == count * 4;
}

platform::Image ImageCache::getBitmap() const {
  if (!holdsPicture()) return {};
  platform::Image picture(static_cast<int>(width), static_cast<int>(height));
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    picture.pixels[i] = pixels[i + 1];
    picture.pixels[i + 1] = pixels[i + 2];
    picture.pixels[i + 2] = pixels[i + 3];
    picture.pixels[i + 3] = pixels[i];
  }
  return picture;
}

}  // namespace mobile::crosspromotion
