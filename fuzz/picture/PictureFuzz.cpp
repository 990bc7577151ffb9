// Untrusted picture bytes: the check and the decoders behind it must never crash, and whatever
// decodes must be the picture the header announced, within the size limit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/ImageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform;
  const std::vector<std::uint8_t> bytes(data, data + size);
  const ImageCheck check = checkImage(bytes);
  if (check.format && check.error.empty() &&
      static_cast<std::uint64_t>(check.width) * check.height > MAX_IMAGE_PIXELS) {
    std::abort();
  }
  Image image;
  std::string error;
  const bool ok = decodeImage(bytes, image, error);
  if (ok != error.empty()) std::abort();
  if (!ok) return 0;
  if (!check.format || !check.error.empty()) std::abort();
  if (image.width != static_cast<int>(check.width) || image.height != static_cast<int>(check.height)) std::abort();
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) std::abort();
  return 0;
}
