#pragma once
// Lays text out with Pango and draws it with Cairo into a picture cropped to the text.
// Holds the font map and context, so it lives as long as its renderer.

#include <pango/pangocairo.h>

#include <string>

#include "platform/text/RenderedText.h"
#include "platform/text/TextStyle.h"

namespace platform::text {

class PangoRasterizer {
 public:
  PangoRasterizer();
  ~PangoRasterizer();
  PangoRasterizer(const PangoRasterizer&) = delete;
  PangoRasterizer& operator=(const PangoRasterizer&) = delete;

  // `utf8` must be valid UTF-8 and not empty; `families` is a comma-separated list.
  // Lines wrap at explicit breaks and at `boxWidth`; lines below `boxHeight` are left out
  // (the first line always stays). The picture is drawn at `scale` pixels per unit; the
  // layout, and so every measure of the result, is the one at 1.
  RenderedText render(const std::string& utf8, const TextStyle& style, const std::string& families, int boxWidth,
                      int boxHeight, double scale = 1);

 private:
  PangoLayout* newLayout(const std::string& utf8, const TextStyle& style, const std::string& families,
                         int boxWidth) const;

  PangoFontMap* _fontMap = nullptr;
  PangoContext* _context = nullptr;
};

}  // namespace platform::text
