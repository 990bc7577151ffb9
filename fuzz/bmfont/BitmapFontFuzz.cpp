// A bitmap font descriptor (BoardNumbers.fnt, UserNumbers.fnt) as the game reads it over the
// font's picture. Whatever the descriptor holds, a font it yields must have usable metrics and
// glyphs that stay inside the picture; a refusal must say why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/assets/BitmapFontParser.h"
#include "platform/core/Log.h"

namespace {

using platform::scene::Texture;

// Both of the game's font pictures fit in this; only the edges matter to the descriptor.
constexpr int kPictureWidth = 300;
constexpr int kPictureHeight = 48;
// The glyphs the game draws are digits; looking up every code below this also finds the odd ids.
constexpr int kCheckedCodes = 512;

const std::shared_ptr<Texture>& picture() {
  static const std::shared_ptr<Texture> texture = Texture::fromImage(platform::Image(kPictureWidth, kPictureHeight));
  return texture;
}

bool insidePicture(const Texture& glyph) {
  const platform::Rect& area = glyph.area();
  return area.x >= 0 && area.y >= 0 && area.right() <= kPictureWidth && area.bottom() <= kPictureHeight;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  picture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks whether the loader names the font or the descriptor does.
  const std::string name = data[0] & 1 ? "FuzzNumbers" : "";
  const std::string xml(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string error;
  const auto font = platform::assets::parseBitmapFont(xml, picture(), name, error);
  if (!font) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!name.empty() && font->name() != name) std::abort();
  if (!(font->size() > 0) || !std::isfinite(font->size())) std::abort();
  if (!(font->lineHeight() > 0) || !std::isfinite(font->lineHeight()) || !std::isfinite(font->baseline())) std::abort();
  if (font->charCount() <= 0) std::abort();
  for (int code = 0; code < kCheckedCodes; ++code) {
    const auto* glyph = font->charFor(code);
    if (!glyph) continue;
    if (glyph->texture && !insidePicture(*glyph->texture)) std::abort();
    if (!std::isfinite(glyph->xOffset) || !std::isfinite(glyph->yOffset) || !std::isfinite(glyph->xAdvance)) {
      std::abort();
    }
  }

  // No picture, no font.
  std::string noPictureError;
  if (platform::assets::parseBitmapFont(xml, nullptr, name, noPictureError) || noPictureError.empty()) std::abort();
  return 0;
}
