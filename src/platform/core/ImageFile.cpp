#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/Image.h"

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

}  // namespace

bool loadPng(const std::string& path, Image& out, std::string& error) {
  return fromSurface(IMG_Load(path.c_str()), out, error);
}

bool decodeImage(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) {
  if (bytes.empty()) {
    error = "no data";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return fromSurface(IMG_Load_RW(rw, 1), out, error);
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
