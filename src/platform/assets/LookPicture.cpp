/*
 * Chooses between a picture and its dark twin, decodes the chosen file and makes a texture with
 * readers that can load the pixels again. With a twin, the texture gets a reader for each look and
 * is told which one its pixels show.
 */
#include "platform/assets/LookPicture.h"

#include <filesystem>
#include <utility>

#include "platform/core/Look.h"

namespace platform::assets {
namespace {

bool hasDarkTwin(const std::string& lightPath) {
  std::error_code ec;
  return std::filesystem::is_regular_file(lookFile(lightPath, Look::Dark), ec);
}

scene::Texture::PixelReader readerOf(std::string file) {
  // The reader owns its copy of the path, since it can be called long after the caller's string is
  // gone.
  return [file = std::move(file)](Image& out) {
    std::string ignored;
    return loadPng(file, out, ignored);
  };
}

}  // namespace

std::string lookPicturePath(const std::string& lightPath) {
  if (LookState::current() == Look::Dark && hasDarkTwin(lightPath)) return lookFile(lightPath, Look::Dark);
  return lightPath;
}

std::shared_ptr<scene::Texture> lookPictureTexture(Image pixels, const std::string& lightPath,
                                                   const std::string& decodedPath, bool smoothing, double scale) {
  if (!hasDarkTwin(lightPath))
    return scene::Texture::fromImage(std::move(pixels), smoothing, scale, readerOf(lightPath));
  const std::string darkPath = lookFile(lightPath, Look::Dark);
  // The look follows from the file decoded, not from the look now in force, which may have changed
  // since. decodedPath must therefore be spelled exactly as lookFile gives it.
  return scene::Texture::fromImage(std::move(pixels), smoothing, scale, readerOf(lightPath), readerOf(darkPath),
                                   decodedPath == darkPath ? Look::Dark : Look::Light);
}

std::shared_ptr<scene::Texture> loadLookPicture(const std::string& lightPath, std::string& error, bool smoothing,
                                                double scale) {
  Image pixels;
  const std::string decoded = lookPicturePath(lightPath);
  if (!loadPng(decoded, pixels, error)) return nullptr;
  return lookPictureTexture(std::move(pixels), lightPath, decoded, smoothing, scale);
}

}  // namespace platform::assets
