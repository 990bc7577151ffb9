/*
 * Moves pictures between encoded bytes and the RGBA buffer of Image. Both readers run checkImage
 * first and reach decodeChecked only when it reports no error. From there PNG goes through libpng
 * straight into the buffer, while JPEG goes through SDL_image and fromSurface. On failure the
 * functions return false with a reason in `error`, and the readers assign `out` only once a whole
 * picture is decoded.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Image.h"
#include "platform/core/ImageCheck.h"

namespace platform {
namespace {

// The library's surface converted once, straight into the picture's own buffer.
bool fromSurface(SDL_Surface* loaded, Image& out, std::string& error) {
  // This function takes over `loaded`: null means the loader failed, and any other surface is
  // freed below whether or not the conversion works.
  if (!loaded) {
    error = IMG_GetError();
    return false;
  }
  Image image(loaded->w, loaded->h);
  bool ok = false;
  if (SDL_LockSurface(loaded) == 0) {
    ok = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                           SDL_PIXELFORMAT_RGBA32, image.pixels.data(), loaded->w * 4) == 0;
    SDL_UnlockSurface(loaded);
  }
  if (!ok) {
    // Formats the converter does not take (palettes): a blit into the same buffer.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), loaded->w, loaded->h, 32,
                                                             loaded->w * 4, SDL_PIXELFORMAT_RGBA32);
    // With blending on, pixels would be mixed with the zeroed buffer instead of copied with their
    // alpha.
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    ok = target && SDL_BlitSurface(loaded, nullptr, target, nullptr) == 0;
    // The target only borrows the buffer of `image`, so freeing it leaves the converted pixels in
    // place.
    if (target) SDL_FreeSurface(target);
  }
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(loaded);
  if (ok) out = std::move(image);
  return ok;
}

// PNG straight into the picture's buffer: one decode, no surface and no conversion after it.
bool decodePng(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  // Set between the two calls on purpose: the begin call fills in the file's own format, and the
  // finish call converts to the one found here.
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  // checkImage caps the area at 4096 x 4096 pixels, so even a picture one row high has a stride of
  // at most 67,108,864, which fits png_int_32.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), static_cast<png_int_32>(png.width * 4), nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  png_image_free(&png);
  out = std::move(image);
  return true;
}

// Checked bytes through the loader of their own format: the library's general loader would take
// any format it recognises, whatever the header says (an SVG hidden in a JPEG comment, say).
bool decodeChecked(const std::vector<std::uint8_t>& bytes, ImageFormat format, Image& out, std::string& error) {
  // SDL takes the length of a memory stream as an int, so a larger size would not survive the cast
  // below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "picture file too large: " + std::to_string(bytes.size()) + " bytes";
    return false;
  }
  if (format == ImageFormat::Png) {
    if (decodePng(bytes, out, error)) return true;
    error = "broken PNG picture (" + error + ")";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* loaded = IMG_LoadJPG_RW(rw);
  // The JPEG loader leaves the stream open; the surface has its own pixels by now and no longer
  // needs it.
  SDL_RWclose(rw);
  if (fromSurface(loaded, out, error)) return true;
  error = "broken JPEG picture (" + error + ")";
  return false;
}

}  // namespace

bool loadPng(const std::string& path, Image& out, std::string& error) {
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(path, sizeError);
  // If the size cannot be read, this test is passed over and opening the file decides.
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
  // Tested before check.error, so a JPEG, even a faulty one, is reported as the wrong format.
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
  // The format is always set here, because checkImage fills in an error whenever it leaves it
  // empty.
  return decodeChecked(bytes, *check.format, out, error);
}

bool savePng(const Image& image, const std::string& path, std::string& error) {
  if (image.empty()) {
    error = "empty image";
    return false;
  }
  // The surface wraps the picture's pixels without copying them, so `image` must outlive it; the
  // cast is there because SDL takes a non-const pointer.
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
