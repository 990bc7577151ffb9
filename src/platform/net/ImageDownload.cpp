#include "platform/net/ImageDownload.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace platform::net {
namespace {

struct PictureSize {
  long long width = 0;
  long long height = 0;
};

unsigned bigEndian16(std::string_view bytes, size_t at) {
  return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 8 | static_cast<unsigned char>(bytes[at + 1]);
}

std::optional<PictureSize> pngSize(std::string_view bytes) {
  // Signature, then the IHDR chunk, whose first fields are the width and height.
  static constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() < 24 || bytes.substr(0, 8) != SIGNATURE || bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  const auto word = [&](size_t at) {
    return static_cast<long long>(bigEndian16(bytes, at)) << 16 | bigEndian16(bytes, at + 2);
  };
  return PictureSize{word(16), word(20)};
}

bool isStartOfFrame(unsigned marker) {
  // SOF0-SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> jpegSize(std::string_view bytes) {
  if (bytes.size() < 4 || bigEndian16(bytes, 0) != 0xFFD8) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data before any frame
    const size_t length = bigEndian16(bytes, at + 2);
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return PictureSize{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

// Empty when the bytes may be decoded, else why not.
std::string refusal(std::string_view bytes) {
  std::optional<PictureSize> size = pngSize(bytes);
  if (!size) size = jpegSize(bytes);
  if (!size) return "not a PNG or JPEG picture";
  if (size->width <= 0 || size->height <= 0) return "picture without pixels";
  if (size->width * size->height > MAX_IMAGE_PIXELS) {
    return "picture too large (" + std::to_string(size->width) + "x" + std::to_string(size->height) + ")";
  }
  return {};
}

}  // namespace

RequestId downloadImage(HttpClient& client, const std::string& url, const RequestOptions& options,
                        ImageHandler onDone) {
  return client.get(url, options, [url, onDone = std::move(onDone)](const HttpResponse& response) {
    if (!response.ok) {
      onDone(false, {}, response.error);
      return;
    }
    std::string error = refusal(response.body);
    Image image;
    if (error.empty()) {
      const std::vector<std::uint8_t> bytes(response.body.begin(), response.body.end());
      if (!decodeImage(bytes, image, error)) error = "not a picture (" + error + ")";
    }
    if (!error.empty()) {
      log::warn("HttpClient", "GET " + url + " failed: " + error);
      onDone(false, {}, error);
      return;
    }
    onDone(true, std::move(image), {});
  });
}

}  // namespace platform::net
