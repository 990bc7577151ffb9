#pragma once
// Reads an AngelCode BMFont descriptor in its XML form. Glyph rectangles are relative to the
// font's picture, which is itself a region of the atlas. A descriptor for a picture of scale k
// counts in its pixels: its metrics are divided by k, so the font lays out in points exactly
// like the 1x one.

#include <memory>
#include <string>

#include "platform/scene/BitmapFont.h"

namespace platform::assets {

// `name` replaces the descriptor's face name when not empty. Returns null with `error` set
// for a broken descriptor; glyphs outside the picture are skipped and reported.
std::shared_ptr<scene::BitmapFont> parseBitmapFont(const std::string& xml,
                                                   const std::shared_ptr<scene::Texture>& texture,
                                                   const std::string& name, std::string& error);

}  // namespace platform::assets
