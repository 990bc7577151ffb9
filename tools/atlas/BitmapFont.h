#pragma once
// Bitmap fonts for the atlas: the glyphs of one font laid out on one sheet (which
// becomes a sub-texture) plus the AngelCode BMFont XML descriptor for it.
//
// A font is described by art/fonts/<Name>.font, lines of "key value":
//   size 46          nominal size
//   lineHeight 56
//   base 44          baseline, from the top of the line
//   chars 0123456789:
//   family Noto Sans Bold   (optional: render through Pango in `color`)
//   color #25262b
// Without `family` every glyph is art/fonts/<Name>/<char>.svg, as wide as its advance,
// lineHeight high, its baseline at `base`.

#include <string>
#include <vector>

#include "platform/core/ColourPalette.h"
#include "platform/core/Image.h"

namespace tools::atlas {

struct FontSpec {
  std::string name;
  int size = 46;
  int lineHeight = 56;
  int base = 44;
  std::string chars = "0123456789";
  std::string family;  // empty: SVG glyphs
  std::string color = "#000000";
};

struct Glyph {
  char id = 0;
  platform::Image image;  // trimmed to the ink plus a transparent pixel all round
  int xoffset = 0;
  int yoffset = 0;
  int xadvance = 0;
  int sheetX = 0;  // place on the font sheet
  int sheetY = 0;
};

struct BitmapFont {
  FontSpec spec;  // its sizes in pixels of the sheet: `scale` times those of the .font file
  std::vector<Glyph> glyphs;
  platform::Image sheet;
  int scale = 1;
};

bool readFontSpec(const std::string& path, FontSpec& spec, std::string& error);

// Renders every glyph and lays out the sheet. `fontDir` is art/fonts. At `scale` the glyphs are
// drawn at that many pixels per unit and every rectangle, offset, advance and metric is exactly
// `scale` times the one at 1, so both descriptors lay a text out alike. `look` repaints the
// glyphs (the `color`, or the glyph SVGs' colours); the glyph rectangles come from the ink's
// coverage alone, so every look gives the same ones.
bool buildBitmapFont(const FontSpec& spec, const std::string& fontDir, BitmapFont& font, std::string& error,
                     int scale = 1, const platform::ColourPalette& look = platform::ColourPalette());

// The descriptor; char rectangles are relative to the font's sheet.
std::string bmfontXml(const BitmapFont& font);

}  // namespace tools::atlas
