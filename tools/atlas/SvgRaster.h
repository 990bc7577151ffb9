#pragma once
// Rasterises SVG files with librsvg into straight-alpha RGBA pictures.

#include <string>

#include "platform/core/ColourPalette.h"
#include "platform/core/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tools::atlas {

// Renders the SVG at its own width and height (one SVG unit = one pixel), or scaled
// to `width` x `height` when both are given; either size times `scale` (a picture for a
// display of that many pixels per unit). False, with the reason, when the file is missing,
// does not parse or has no usable size. A `look` other than the identity repaints the drawing's
// colours first (see SvgRepaint.h); the sizes never depend on it.
bool rasterSvg(const std::string& path, platform::Image& out, std::string& error, int width = 0, int height = 0,
               int scale = 1, const platform::ColourPalette& look = platform::ColourPalette());

// Cairo's ARGB32 is premultiplied, native-endian; the atlas stores straight alpha.
platform::Image imageFromCairo(cairo_surface_t* surface);

// Gives fully transparent pixels next to visible ones the colour of their visible
// neighbours (alpha stays 0), so linear filtering never pulls black into the edges.
void bleedColourIntoTransparent(platform::Image& image, int passes = 2);

}  // namespace tools::atlas
