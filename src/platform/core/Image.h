#pragma once
// A picture in memory: RGBA, 8 bits per channel, straight (not premultiplied) alpha,
// rows top to bottom without padding. Text, decoded downloads and frames all use it.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// True when every pixel is the same (an empty picture too): nothing drawn on it yet.
bool isUniform(const Image& image);

// Pictures through SDL_image; declared here so that any module holding an Image can read or write
// one. Reading takes only the format asked for, and only within the limits of ImageCheck.h; on
// failure `error` says why, for a log line. loadPng reads a PNG file, decodeImage PNG or JPEG bytes.
// A file over MAX_PICTURE_FILE_BYTES (far above the game's 2048 x 2048 atlas) is refused unread.
inline constexpr std::uintmax_t MAX_PICTURE_FILE_BYTES = 64 * 1024 * 1024;
bool loadPng(const std::string& path, Image& out, std::string& error);
bool savePng(const Image& image, const std::string& path, std::string& error);
bool decodeImage(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error);

}  // namespace platform
