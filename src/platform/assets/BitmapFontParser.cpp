/*
 * Turns a font descriptor and its picture into a bitmap font, checking the font-wide values first
 * and then each glyph. A fault in the font as a whole returns null, while a faulty glyph is left
 * out and noted. Metrics are divided by the picture's scale, but glyph rectangles stay in picture
 * pixels because they are used to cut regions out of it. The error text can therefore be filled
 * even when a font is returned.
 */
#include "platform/assets/BitmapFontParser.h"

#include <pugixml.hpp>

#include <cmath>

#include "platform/assets/XmlNumbers.h"

namespace platform::assets {

std::shared_ptr<scene::BitmapFont> parseBitmapFont(const std::string& xml,
                                                   const std::shared_ptr<scene::Texture>& texture,
                                                   const std::string& name, std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = std::string("not valid XML: ") + parsed.description();
    return nullptr;
  }
  const pugi::xml_node font = doc.child("font");
  const pugi::xml_node info = font.child("info");
  const pugi::xml_node common = font.child("common");
  if (!font || !info || !common) {
    error = "not a bitmap font descriptor (needs <font>, <info> and <common>)";
    return nullptr;
  }
  const char* badInfo = firstNonFinite(info, {"size"});
  if (const char* bad = badInfo ? badInfo : firstNonFinite(common, {"lineHeight", "base"})) {
    error = std::string("the font's ") + bad + " is not a finite number";
    return nullptr;
  }
  // Without a picture the scale is 1, so that faults in the descriptor are reported before the
  // missing picture is.
  const double scale = texture ? texture->scale() : 1;
  // BMFont descriptors may give a negative size, so the sign is dropped: -64 with a picture of
  // scale 2 becomes 32.
  const double size = std::abs(info.attribute("size").as_double()) / scale;
  const double lineHeight = common.attribute("lineHeight").as_double() / scale;
  const double base = common.attribute("base").as_double() / scale;
  if (size <= 0 || lineHeight <= 0) {
    error = "font size and line height must be positive";
    return nullptr;
  }
  if (!texture) {
    error = "the font's picture is missing";
    return nullptr;
  }
  const std::string face = name.empty() ? std::string(info.attribute("face").as_string()) : name;
  auto result = std::make_shared<scene::BitmapFont>(face, size, lineHeight, base);
  const Rect page{0, 0, texture->area().width, texture->area().height};
  std::string problems;
  for (const pugi::xml_node c : font.child("chars").children("char")) {
    scene::BitmapChar ch;
    // A missing id reads as -1, which the test below refuses.
    ch.id = c.attribute("id").as_int(-1);
    const Rect r{c.attribute("x").as_double(), c.attribute("y").as_double(), c.attribute("width").as_double(),
                 c.attribute("height").as_double()};
    ch.xOffset = c.attribute("xoffset").as_double() / scale;
    ch.yOffset = c.attribute("yoffset").as_double() / scale;
    ch.xAdvance = c.attribute("xadvance").as_double() / scale;
    if (ch.id < 0) {
      problems += "a glyph without an id; ";
      continue;
    }
    // Must come before the bounds test: comparisons with NaN are false, so such a rectangle would
    // pass as lying inside.
    if (const char* bad = firstNonFinite(c, {"x", "y", "width", "height", "xoffset", "yoffset", "xadvance"})) {
      problems += "glyph " + std::to_string(ch.id) + ": " + bad + " is not a finite number; ";
      continue;
    }
    // Touching the edge is allowed: in a picture 256 wide, x 250 with width 6 ends at 256 and
    // fits.
    if (r.x < 0 || r.y < 0 || r.right() > page.width || r.bottom() > page.height) {
      problems += "glyph " + std::to_string(ch.id) + " lies outside the picture; ";
      continue;
    }
    // A glyph with an empty rectangle, as a space often has, gets no texture but is kept for its
    // advance.
    if (!r.isEmpty()) ch.texture = scene::Texture::region(texture, r);
    result->addChar(std::move(ch));
  }
  if (result->charCount() == 0) {
    error = "the font has no glyphs";
    return nullptr;
  }
  // On success this is empty, or lists the skipped glyphs; any earlier text in error is replaced.
  error = problems;
  return result;
}

}  // namespace platform::assets
