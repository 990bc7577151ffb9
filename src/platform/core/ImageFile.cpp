#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Image.h"
#include "platform/core/ImageCheck.h"

namespace platform {
namespace {

bool fromSurface(SDL_Surface* loaded, Image& out, std::string& error) {
  if (!loaded) {
    error = IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out = Image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(out.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// Checked bytes through the loader of their own format: the library's general loader would take
// any format it recognises, whatever the header says (an SVG hidden in a JPEG comment, say).
bool decodeChecked(const std::vector<std::uint8_t>& bytes, ImageFormat format, Image& out, std::string& error) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "picture file too large: " + std::to_string(bytes.size()) + " bytes";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* loaded = format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
  if (fromSurface(loaded, out, error)) return true;
  error = std::string(format == ImageFormat::Png ? "broken PNG picture" : "broken JPEG picture") + " (" + error + ")";
  return false;
}

}  // namespace

bool loadPng(const std::string& path, Image& out, std::string& error) {
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size > MAX_PICTURE_FILE_BYTES) {
    error = "the file is too large: " + std::to_string(size) + " bytes (a picture may have at most " +
            std::to_string(MAX_PICTURE_FILE_BYTES) + ")";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = "cannot read the file";
    return false;
  }
  const ImageCheck check = checkImage(bytes);
  if (check.format != ImageFormat::Png) {
    error = "not a PNG picture";
    return false;
  }
  if (!check.error.empty()) {
    error = check.error;
    return false;
  }
  return decodeChecked(bytes, ImageFormat::Png, out, error);
}

bool decodeImage(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) {
  const ImageCheck check = checkImage(bytes);
  if (!check.error.empty()) {
    error = check.error;
    return false;
  }
  return decodeChecked(bytes, *check.format, out, error);
}

bool savePng(const Image& image, const std::string& path, std::string& error) {
  if (image.empty()) {
    error = "empty image";
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
