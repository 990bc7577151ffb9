#include "platform/core/ImageCheck.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t bigEndian16(Bytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 8 | bytes[at + 1];
}

std::uint32_t bigEndian32(Bytes bytes, std::size_t at) {
  return bigEndian16(bytes, at) << 16 | bigEndian16(bytes, at + 2);
}

bool hasText(Bytes bytes, std::size_t at, std::string_view text) {
  if (at > bytes.size() || bytes.size() - at < text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (bytes[at + i] != static_cast<std::uint8_t>(text[i])) return false;
  }
  return true;
}

std::string sizeText(std::uint64_t width, std::uint64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// --- PNG ---

constexpr std::string_view PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
constexpr std::uint32_t PNG_MAX_CHUNK_LENGTH = 0x7FFFFFFF;

// The signature and the start of the header chunk, up to its width and height.
bool isPng(Bytes bytes) { return bytes.size() >= 24 && hasText(bytes, 0, PNG_SIGNATURE) && hasText(bytes, 12, "IHDR"); }

// A chunk's type as it may be logged: its four letters, anything else as '?'.
std::string chunkName(Bytes bytes, std::size_t at) {
  std::string name;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint8_t c = bytes[at + i];
    name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? static_cast<char>(c) : '?';
  }
  return name;
}

// Bits of one pixel for the colour type and depth of the header, 0 for a combination PNG does not have.
unsigned pngBitsPerPixel(unsigned colourType, unsigned depth) {
  const auto oneOf = [depth](std::initializer_list<unsigned> depths) {
    for (unsigned d : depths) {
      if (d == depth) return true;
    }
    return false;
  };
  switch (colourType) {
    case 0: return oneOf({1, 2, 4, 8, 16}) ? depth : 0;  // grey
    case 2: return oneOf({8, 16}) ? 3 * depth : 0;       // RGB
    case 3: return oneOf({1, 2, 4, 8}) ? depth : 0;      // palette
    case 4: return oneOf({8, 16}) ? 2 * depth : 0;       // grey and alpha
    case 6: return oneOf({8, 16}) ? 4 * depth : 0;       // RGBA
    default: return 0;
  }
}

// Bytes the decoder inflates for the rows: each row is a filter byte and its packed pixels, and an
// interlaced picture holds seven smaller pictures, each with rows of its own.
std::uint64_t pngRowBytes(std::uint64_t width, std::uint64_t height, unsigned bitsPerPixel, bool interlaced) {
  const auto rows = [bitsPerPixel](std::uint64_t w, std::uint64_t h) -> std::uint64_t {
    return w == 0 || h == 0 ? 0 : h * (1 + (w * bitsPerPixel + 7) / 8);
  };
  if (!interlaced) return rows(width, height);
  static constexpr std::array<std::uint64_t, 7> X_START{0, 4, 0, 2, 0, 1, 0};
  static constexpr std::array<std::uint64_t, 7> Y_START{0, 0, 4, 0, 2, 0, 1};
  static constexpr std::array<std::uint64_t, 7> X_STEP{8, 8, 4, 4, 2, 2, 1};
  static constexpr std::array<std::uint64_t, 7> Y_STEP{8, 8, 8, 4, 4, 2, 2};
  std::uint64_t total = 0;
  for (std::size_t pass = 0; pass < 7; ++pass) {
    const auto count = [](std::uint64_t size, std::uint64_t start, std::uint64_t step) {
      return size > start ? (size - start + step - 1) / step : 0;
    };
    total += rows(count(width, X_START[pass], X_STEP[pass]), count(height, Y_START[pass], Y_STEP[pass]));
  }
  return total;
}

// The decoder reads the chunks up to the end of the image data with no check that the file goes on
// that far: past the end it is handed stale bytes and may skip gigabytes of a chunk that is not there,
// over and over. So every chunk up to the last image data chunk must be whole, and the image data
// must be able to hold the rows.
std::string checkPngBody(Bytes bytes, std::uint64_t width, std::uint64_t height) {
  if (bytes.size() < 33) return "truncated PNG picture: the header is cut short";
  if (bigEndian32(bytes, 8) != 13)
    return "broken PNG picture: header of " + std::to_string(bigEndian32(bytes, 8)) + " bytes";
  const unsigned depth = bytes[24];
  const unsigned colourType = bytes[25];
  const unsigned interlace = bytes[28];
  const unsigned bitsPerPixel = pngBitsPerPixel(colourType, depth);
  if (bitsPerPixel == 0) {
    return "broken PNG picture: colour type " + std::to_string(colourType) + " with depth " + std::to_string(depth);
  }
  if (interlace > 1) return "broken PNG picture: interlace method " + std::to_string(interlace);

  std::uint64_t imageData = 0;
  bool inImageData = false;
  std::size_t at = 8;
  while (true) {
    if (bytes.size() - at < 8) {
      if (inImageData) break;  // the rows may be complete: the decoder reads no further then
      return "truncated PNG picture: it ends before its image data";
    }
    const std::uint32_t length = bigEndian32(bytes, at);
    const bool isImageData = hasText(bytes, at + 4, "IDAT");
    if (inImageData && !isImageData) break;  // the rows end here; the decoder reads nothing after them
    if (hasText(bytes, at + 4, "IEND")) return "PNG picture without image data";
    if (length > PNG_MAX_CHUNK_LENGTH || bytes.size() - at - 8 < std::uint64_t{length} + 4) {
      return "truncated PNG picture: its " + chunkName(bytes, at + 4) + " chunk runs past the end of the file";
    }
    if (isImageData) {
      imageData += length;
      inImageData = true;
    }
    at += 12 + std::size_t{length};
  }

  const std::uint64_t rowBytes = pngRowBytes(width, height, bitsPerPixel, interlace == 1);
  if (rowBytes > imageData * MAX_PNG_INFLATE_RATIO) {
    return "PNG picture with too little image data: " + std::to_string(imageData) + " bytes cannot hold " +
           std::to_string(rowBytes) + " bytes of rows";
  }
  return {};
}

// --- JPEG ---

bool isStartOfFrame(std::uint32_t marker) {
  // SOF0-SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isMarkerWithoutLength(std::uint32_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Where the next marker starts at or after `at`, found as the decoder finds it: bytes other than 0xFF
// are skipped, as are fill bytes and a 0xFF followed by 0.
std::optional<std::size_t> nextJpegMarker(Bytes bytes, std::size_t at) {
  while (at + 1 < bytes.size()) {
    if (bytes[at] != 0xFF || bytes[at + 1] == 0xFF) {
      ++at;
    } else if (bytes[at + 1] == 0x00) {
      at += 2;
    } else {
      return at;
    }
  }
  return std::nullopt;
}

// Where the frame header starts (its marker), if the decoder would get there: it must first come
// through the segments before it, in the same way.
std::optional<std::size_t> jpegFrame(Bytes bytes) {
  if (bytes.size() < 4 || bigEndian16(bytes, 0) != 0xFFD8) return std::nullopt;
  std::size_t at = 2;
  while (const auto found = nextJpegMarker(bytes, at)) {
    at = *found;
    const std::uint32_t marker = bytes[at + 1];
    if (isMarkerWithoutLength(marker)) {
      at += 2;
      continue;
    }
    // A second start, image data before any frame, or a marker the decoder does not know.
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker < 0xC0) return std::nullopt;
    if (at + 4 > bytes.size()) return std::nullopt;
    const std::size_t length = bigEndian16(bytes, at + 2);
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return at;
    }
    at += 2 + length;
  }
  return std::nullopt;
}

// Scans from the frame on. Between segments the decoder skips anything up to the next marker, and in
// the coded data of a scan every 0xFF is followed by 0 or a restart marker, so looking for markers
// finds each scan the decoder would read.
int jpegScans(Bytes bytes, std::size_t frame) {
  int scans = 0;
  std::size_t at = frame;
  while (const auto found = nextJpegMarker(bytes, at)) {
    at = *found;
    const std::uint32_t marker = bytes[at + 1];
    if (isMarkerWithoutLength(marker)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9) break;
    if (marker == 0xDA && ++scans > MAX_JPEG_SCANS) break;
    if (at + 4 > bytes.size()) break;
    const std::size_t length = bigEndian16(bytes, at + 2);
    if (length < 2) break;
    at += 2 + length;
  }
  return scans;
}

std::string checkJpegBody(Bytes bytes, std::size_t frame, std::uint64_t width, std::uint64_t height) {
  if (width * height > MAX_JPEG_PIXELS_PER_BYTE * bytes.size()) {
    return "JPEG picture with too little data: " + std::to_string(bytes.size()) + " bytes cannot hold " +
           sizeText(width, height) + " pixels";
  }
  if (jpegScans(bytes, frame) > MAX_JPEG_SCANS) {
    return "JPEG picture with more than " + std::to_string(MAX_JPEG_SCANS) + " scans";
  }
  return {};
}

}  // namespace

ImageCheck checkImage(std::span<const std::uint8_t> bytes) {
  ImageCheck check;
  std::optional<std::size_t> frame;
  if (isPng(bytes)) {
    check.format = ImageFormat::Png;
    check.width = bigEndian32(bytes, 16);
    check.height = bigEndian32(bytes, 20);
  } else if ((frame = jpegFrame(bytes))) {
    check.format = ImageFormat::Jpeg;
    check.width = bigEndian16(bytes, *frame + 7);
    check.height = bigEndian16(bytes, *frame + 5);
  } else {
    check.error = "not a PNG or JPEG picture";
    return check;
  }
  // Both sides are below 2^32, so their product fits.
  const std::uint64_t width = check.width;
  const std::uint64_t height = check.height;
  if (width == 0 || height == 0) {
    check.error = "picture without pixels";
  } else if (width * height > MAX_IMAGE_PIXELS) {
    check.error = "picture too large: " + sizeText(width, height);
  } else if (check.format == ImageFormat::Png) {
    check.error = checkPngBody(bytes, width, height);
  } else {
    check.error = checkJpegBody(bytes, *frame, width, height);
  }
  return check;
}

}  // namespace platform
