/*
 * Turns a font description into a sheet of glyph pictures and the XML that describes them. The
 * description is read first; each character is then drawn on its own canvas, by Pango when a
 * family is set and from an SVG file otherwise. The canvas is trimmed to its ink, and the trimmed
 * glyphs are placed side by side on the sheet. At a larger scale the glyph is drawn twice: the
 * drawing at scale 1 fixes the rectangle and the metrics, the larger one supplies only the pixels.
 * The XML needs the sheet positions, so it comes last.
 */
#include "atlas/BitmapFont.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "atlas/SvgRaster.h"

namespace tools::atlas {
namespace {

// Clear pixels between glyphs on the sheet at scale 1; layOutSheet and the XML both multiply it by
// the font's scale and must agree.
constexpr int kGlyphSpacing = 2;
// Room on each side of the Pango canvas, in units, so that ink reaching left of the pen or above
// the line is not cut off.
constexpr int kRenderMargin = 12;

struct InkBox {
  int left, top, right, bottom;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

InkBox findInk(const platform::Image& image) {
  // Starts inside out, so the first inked pixel sets all four edges. A fully transparent image
  // leaves it that way, which empty() reports.
  InkBox box{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y)[3] == 0) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

// Cuts the glyph down to its ink plus one clear pixel; the offsets say where that
// rectangle sits relative to the pen position (originX, originY = top of the line).
Glyph trimGlyph(char id, const platform::Image& rendered, int originX, int originY, int advance) {
  Glyph glyph;
  glyph.id = id;
  glyph.xadvance = advance;
  InkBox ink = findInk(rendered);
  // A character without ink, such as a space, still gets a small transparent picture at the pen.
  // With origin 12 it spans 11 to 14, which is 3x3 pixels with offsets of -1.
  if (ink.empty()) ink = {originX, originY, originX + 1, originY + 1};
  // The clear pixel is dropped on a side where the ink touches the canvas edge, since there is
  // nothing to copy beyond it.
  const int left = std::max(0, ink.left - 1), top = std::max(0, ink.top - 1);
  const int right = std::min(rendered.width, ink.right + 1);
  const int bottom = std::min(rendered.height, ink.bottom + 1);
  glyph.image = platform::Image(right - left, bottom - top);
  for (int y = top; y < bottom; ++y)
    std::copy_n(rendered.at(left, y), static_cast<size_t>(right - left) * 4, glyph.image.at(0, y - top));
  // Ink starting at column 15 with the origin at 12 gives left 14 and xoffset 2.
  glyph.xoffset = left - originX;
  glyph.yoffset = top - originY;
  return glyph;
}

// Accepts just the seven character form and gives each channel as 0 to 1: in "#25262b" the red
// pair is 37, so 37 / 255 or about 0.145. On failure rgb may already be partly written.
bool parseColour(const std::string& text, double rgb[3]) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (int i = 0; i < 3; ++i) {
    const std::string part = text.substr(1 + 2 * i, 2);
    char* end = nullptr;
    const long value = std::strtol(part.c_str(), &end, 16);
    if (end != part.c_str() + 2) return false;
    rgb[i] = static_cast<double>(value) / 255.0;
  }
  return true;
}

// The glyph drawn on a canvas of `scale` pixels per unit, its pen at (kRenderMargin, top of
// the line at kRenderMargin) in units; `advance` in units.
bool renderPangoCanvas(const FontSpec& spec, char id, int scale, const platform::ColourPalette& look,
                       platform::Image& canvas, int& advance, std::string& error) {
  double rgb[3];
  // The colour as written is checked first, then the one the look maps it to overwrites rgb, so
  // the second result is what gets drawn.
  if (!parseColour(spec.color, rgb) || !parseColour(look.mapText(spec.color), rgb)) {
    error = "font " + spec.name + ": colour must look like #rrggbb";
    return false;
  }
  // Size 46 and lineHeight 56 give 116x80 pixels at scale 1 and 232x160 at scale 2.
  const int width = (spec.size * 2 + 2 * kRenderMargin) * scale;
  const int height = (spec.lineHeight + 2 * kRenderMargin) * scale;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // Made before the scaling, so the layout measures in units at every scale.
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_from_string(spec.family.c_str());
  // An absolute size is in device units times PANGO_SCALE, so the font's resolution setting does
  // not change the glyph size.
  pango_font_description_set_absolute_size(description, spec.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  const char text[2] = {id, 0};
  pango_layout_set_text(layout, text, 1);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  const int baseline = pango_layout_get_baseline(layout) / PANGO_SCALE;
  if (scale != 1) cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
  // Pango draws from the layout's top, so that top is shifted until the baseline sits at `base`
  // below the margin. With base 44 and a layout baseline of 49 the top goes to 7, and 7 + 49 = 12
  // + 44.
  cairo_move_to(cr, kRenderMargin, kRenderMargin + spec.base - baseline);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(description);
  g_object_unref(layout);
  cairo_destroy(cr);
  // The pixels are read out of the surface's own memory, so this must come before the surface is
  // destroyed.
  canvas = imageFromCairo(surface);
  cairo_surface_destroy(surface);
  advance = logical.width;
  return true;
}

bool renderSvgCanvas(const FontSpec& spec, const std::string& fontDir, char id, int scale,
                     const platform::ColourPalette& look, platform::Image& canvas, int& advance, std::string& error) {
  const std::string path = fontDir + "/" + spec.name + "/" + std::string(1, id) + ".svg";
  std::string why;
  if (!rasterSvg(path, canvas, why, 0, 0, scale, look)) {
    error = "font " + spec.name + ": glyph '" + std::string(1, id) + "' (" + path + "): " + why;
    return false;
  }
  // Exact, because rasterSvg rounds the drawing's width to whole units before multiplying by the
  // scale.
  advance = canvas.width / scale;
  return true;
}

bool renderCanvas(const FontSpec& spec, const std::string& fontDir, char id, int scale,
                  const platform::ColourPalette& look, platform::Image& canvas, int& advance, std::string& error) {
  return spec.family.empty() ? renderSvgCanvas(spec, fontDir, id, scale, look, canvas, advance, error)
                             : renderPangoCanvas(spec, id, scale, look, canvas, advance, error);
}

// The glyph at `scale`: the rectangle of the 1x glyph, `scale` times as large, cut from the
// canvas drawn at that scale.
Glyph scaledGlyph(const Glyph& unit, const platform::Image& canvas, int originX, int originY, int scale) {
  Glyph glyph;
  glyph.id = unit.id;
  glyph.xoffset = unit.xoffset * scale;
  glyph.yoffset = unit.yoffset * scale;
  glyph.xadvance = unit.xadvance * scale;
  // Origin 12 and xoffset 2 at scale 2 start the cut at column 28. The cut stays inside the canvas
  // because the canvas is also exactly `scale` times the one the unit glyph was trimmed from.
  const int left = (originX + unit.xoffset) * scale, top = (originY + unit.yoffset) * scale;
  glyph.image = platform::Image(unit.image.width * scale, unit.image.height * scale);
  for (int y = 0; y < glyph.image.height; ++y)
    std::copy_n(canvas.at(left, top + y), static_cast<size_t>(glyph.image.width) * 4, glyph.image.at(0, y));
  return glyph;
}

// Puts the glyphs in one row with spacing around each. Widths 10 and 20 at spacing 2 go to x 2 and
// 14 on a sheet 36 wide. The pixels need a second pass, since the sheet can be made only once all
// widths and the greatest height are known.
void layOutSheet(BitmapFont& font) {
  const int spacing = kGlyphSpacing * font.scale;
  int width = spacing, height = 0;
  for (Glyph& glyph : font.glyphs) {
    glyph.sheetX = width;
    glyph.sheetY = spacing;
    width += glyph.image.width + spacing;
    height = std::max(height, glyph.image.height);
  }
  font.sheet = platform::Image(width, height + 2 * spacing);
  for (const Glyph& glyph : font.glyphs) {
    for (int y = 0; y < glyph.image.height; ++y)
      std::copy_n(glyph.image.at(0, y), static_cast<size_t>(glyph.image.width) * 4,
                  font.sheet.at(glyph.sheetX, glyph.sheetY + y));
  }
}

}  // namespace

// Keys missing from the file keep the value `spec` came in with, and `name` is not touched, so the
// caller must set it. After a failure the keys read so far remain changed.
bool readFontSpec(const std::string& path, FontSpec& spec, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // Files with Windows line ends would otherwise carry a carriage return into family, color or
    // chars.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first space only, so a value such as "Noto Sans Bold" keeps its own spaces.
    const auto space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    // std::stoi throws when there is no number or it does not fit an int; the catch turns both
    // into an error message.
    try {
      if (key == "size") spec.size = std::stoi(value);
      else if (key == "lineHeight") spec.lineHeight = std::stoi(value);
      else if (key == "base") spec.base = std::stoi(value);
      else if (key == "chars") spec.chars = value;
      else if (key == "family") spec.family = value;
      else if (key == "color") spec.color = value;
      else {
        error = path + ": unknown key '" + key + "'";
        return false;
      }
    } catch (const std::exception&) {
      error = path + ": '" + key + "' needs a number";
      return false;
    }
  }
  if (spec.size <= 0 || spec.lineHeight <= 0 || spec.chars.empty()) {
    error = path + ": size, lineHeight and chars must be set";
    return false;
  }
  return true;
}

bool buildBitmapFont(const FontSpec& spec, const std::string& fontDir, BitmapFont& font, std::string& error, int scale,
                     const platform::ColourPalette& look) {
  // Replaces whatever the caller's font held. If a glyph fails later, the font is left with the
  // glyphs made so far and no sheet.
  font = BitmapFont{spec, {}, {}, scale};
  font.spec.size *= scale;
  font.spec.lineHeight *= scale;
  font.spec.base *= scale;
  // SVG glyphs are drawn from their own top left corner, rendered ones from the margin.
  const int origin = spec.family.empty() ? 0 : kRenderMargin;
  for (const char id : spec.chars) {
    platform::Image canvas;
    int advance = 0;
    if (!renderCanvas(spec, fontDir, id, 1, look, canvas, advance, error)) return false;
    Glyph glyph = trimGlyph(id, canvas, origin, origin, advance);
    if (scale != 1) {
      // This call overwrites `advance` too, but the glyph already holds the one from scale 1, and
      // scaledGlyph multiplies that one. Taking the new value could round differently and break
      // the exact ratio between the scales.
      if (!renderCanvas(spec, fontDir, id, scale, look, canvas, advance, error)) return false;
      glyph = scaledGlyph(glyph, canvas, origin, origin, scale);
    }
    font.glyphs.push_back(std::move(glyph));
  }
  layOutSheet(font);
  return true;
}

std::string bmfontXml(const BitmapFont& font) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n"
      << "  <info face=\"" << font.spec.name << "\" size=\"" << font.spec.size
      << "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\""
      << " padding=\"0,0,0,0\" spacing=\"" << kGlyphSpacing * font.scale << "," << kGlyphSpacing * font.scale
      << "\"/>\n"
      << "  <common lineHeight=\"" << font.spec.lineHeight << "\" base=\"" << font.spec.base << "\" scaleW=\""
      << font.sheet.width << "\" scaleH=\"" << font.sheet.height << "\" pages=\"1\" packed=\"0\"/>\n"
      << "  <pages>\n    <page id=\"0\" file=\"" << font.spec.name << "\"/>\n  </pages>\n"
      << "  <chars count=\"" << font.glyphs.size() << "\">\n";
  for (const Glyph& g : font.glyphs) {
    // The cast through unsigned char keeps ids above 127 from being written as negative numbers
    // where char is signed.
    xml << "    <char id=\"" << static_cast<int>(static_cast<unsigned char>(g.id)) << "\" x=\"" << g.sheetX << "\" y=\""
        << g.sheetY << "\" width=\"" << g.image.width << "\" height=\"" << g.image.height << "\" xoffset=\""
        << g.xoffset << "\" yoffset=\"" << g.yoffset << "\" xadvance=\"" << g.xadvance
        << "\" page=\"0\" chnl=\"15\"/>\n";
  }
  xml << "  </chars>\n</font>\n";
  return xml.str();
}

}  // namespace tools::atlas
