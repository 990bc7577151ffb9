#pragma once
// Picture files made byte by byte, so a test can show exactly the header, chunk or marker it is about.

#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace test_support {

inline std::string bigEndian32(std::uint32_t value) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

inline std::string bigEndian16(std::uint32_t value) {
  return {static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

// zlib stream of `raw`, packed as tightly as zlib can.
inline std::string zlibStream(std::string_view raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  out.resize(size);
  return out;
}

inline const std::string PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);

// One chunk: length, type, data and its checksum. `length` overrides the true one.
inline std::string pngChunk(std::string_view type, std::string_view data, std::int64_t length = -1) {
  std::string body = std::string(type) + std::string(data);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return bigEndian32(length < 0 ? static_cast<std::uint32_t>(data.size()) : static_cast<std::uint32_t>(length)) + body +
         bigEndian32(static_cast<std::uint32_t>(crc));
}

// The signature and a header chunk: `depth` bits per sample, `colour` the PNG colour type.
inline std::string pngStart(std::uint32_t width, std::uint32_t height, int depth = 8, int colour = 6,
                            bool interlaced = false) {
  const std::string fields =
      bigEndian32(width) + bigEndian32(height) +
      std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0, static_cast<char>(interlaced ? 1 : 0)};
  return PNG_SIGNATURE + pngChunk("IHDR", fields);
}

// A whole PNG whose image data is the zlib stream of `rows` (filter bytes and pixels).
inline std::string pngFile(std::uint32_t width, std::uint32_t height, int depth, int colour, bool interlaced,
                           std::string_view rows) {
  return pngStart(width, height, depth, colour, interlaced) + pngChunk("IDAT", zlibStream(rows)) + pngChunk("IEND", "");
}

// JPEG segment: marker and its length-prefixed data.
inline std::string jpegSegment(std::uint8_t marker, std::string_view data) {
  return std::string{'\xFF', static_cast<char>(marker)} + bigEndian16(static_cast<std::uint32_t>(data.size() + 2)) +
         std::string(data);
}

// A grey progressive JPEG of width x height whose every block is flat: one DC scan, then `acScans`
// scans of the other coefficients. Both Huffman tables hold a single one-bit code (DC difference 0,
// end of block), so the coded data of a scan is one zero bit a block.
inline std::string progressiveJpeg(std::uint32_t width, std::uint32_t height, int acScans) {
  std::string bytes("\xFF\xD8", 2);
  bytes += jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
  bytes += jpegSegment(0xC2, std::string{8} + bigEndian16(height) + bigEndian16(width) + std::string{1, 1, 0x11, 0});
  std::string oneCode(16, '\0');
  oneCode[0] = 1;
  bytes += jpegSegment(0xC4, std::string{0x00} + oneCode + std::string{0x00});  // DC table 0: category 0
  bytes += jpegSegment(0xC4, std::string{0x10} + oneCode + std::string{0x00});  // AC table 0: end of block
  const std::uint64_t blocks = static_cast<std::uint64_t>((width + 7) / 8) * ((height + 7) / 8);
  // One zero bit a block, padded with ones; 0xFF would need a stuffed zero after it.
  std::string coded((blocks + 7) / 8, '\0');
  if (blocks % 8 != 0) coded.back() = static_cast<char>((1 << (8 - blocks % 8)) - 1);
  const auto scan = [&](int first, int last) {
    bytes += jpegSegment(0xDA, std::string{1, 1, 0, static_cast<char>(first), static_cast<char>(last), 0});
    bytes += coded;
  };
  scan(0, 0);
  for (int i = 0; i < acScans; ++i) scan(1, 63);
  return bytes + "\xFF\xD9";
}

}  // namespace test_support
