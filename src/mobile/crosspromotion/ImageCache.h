#pragma once
// The campaign's picture as it is stored between runs: its size and its pixels as 32-bit ARGB
// values, row by row from the top, each row from the left, most significant byte first.

#include <cstdint>
#include <vector>

#include "platform/core/Image.h"

namespace mobile::crosspromotion {

class ImageCache {
 public:
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;

  static ImageCache fromBitmapData(const platform::Image& picture);
  // The picture again, transparency kept. Empty when the record does not hold a whole picture
  // (see holdsPicture).
  platform::Image getBitmap() const;
  // A size of at least 1 x 1, within the decoder's picture limit, and exactly its pixels.
  bool holdsPicture() const;

  friend bool operator==(const ImageCache&, const ImageCache&) = default;
};

}  // namespace mobile::crosspromotion
