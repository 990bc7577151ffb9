#pragma once
// Reads what a PNG or JPEG file says about itself before any decoder sees it, and refuses what
// would make the decoder work far beyond what the bytes can honestly hold: a small file can name
// a huge picture, and the image library reads past the end of a truncated file without noticing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

enum class ImageFormat { Png, Jpeg };

// Largest picture decoded, width x height: far above the 2048 x 2048 atlas, and a bound on the
// memory one picture may take (64 MB as RGBA).
inline constexpr std::uint64_t MAX_IMAGE_PIXELS = 4096ULL * 4096ULL;

// Deflate cannot give more than 1032 bytes per compressed byte (a 258-byte match costs at least
// two bits); a PNG whose rows need more than this from its image data is bound to fail, however
// long the decoder works on it. Real pictures of the game stay below 50.
inline constexpr std::uint64_t MAX_PNG_INFLATE_RATIO = 1100;

// Huffman-coded JPEG spends at least one bit on every 8 x 8 block, so at most 512 pixels per byte
// of file; this allows four times that. A truncated JPEG is decoded as grey to its full size.
inline constexpr std::uint64_t MAX_JPEG_PIXELS_PER_BYTE = 2048;

// Every scan of a progressive JPEG is a pass over the whole picture; encoders write about ten.
inline constexpr int MAX_JPEG_SCANS = 100;

struct ImageCheck {
  std::optional<ImageFormat> format;  // empty when the bytes are neither format
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string error;  // empty when the bytes may be given to the decoder of `format`
};

// The format the bytes name (PNG signature and header, or a JPEG start with a frame header), the
// size they announce and, when they must not be decoded, why not, in words for a log line.
ImageCheck checkImage(std::span<const std::uint8_t> bytes);

}  // namespace platform
