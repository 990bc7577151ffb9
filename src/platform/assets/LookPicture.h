#pragma once
// A picture file with a dark twin beside it ("Name.png" and "Name-dark.png", the same size):
// loaded in the look in force, and able to show either look (Texture::showLook), its pixels
// read again from the other file when the look changes. Without a twin it is a picture of one
// look. The pixels are let go once uploaded, like the atlas's.

#include <memory>
#include <string>

#include "platform/core/Image.h"
#include "platform/scene/Texture.h"

namespace platform::assets {

// The file to decode for `lightPath` now: its dark twin while the dark look is on and the twin
// is there, else `lightPath` itself.
std::string lookPicturePath(const std::string& lightPath);

// A texture of `pixels`, decoded from `decodedPath` (lightPath or its dark twin).
std::shared_ptr<scene::Texture> lookPictureTexture(Image pixels, const std::string& lightPath,
                                                   const std::string& decodedPath, bool smoothing = true,
                                                   double scale = 1);

// Decodes lookPicturePath(lightPath) and makes its texture; null with `error` when it cannot.
std::shared_ptr<scene::Texture> loadLookPicture(const std::string& lightPath, std::string& error, bool smoothing = true,
                                                double scale = 1);

}  // namespace platform::assets
