#pragma once
// A laid-out text drawn into a picture cropped to the text.

#include "platform/core/Geometry.h"
#include "platform/core/Image.h"

namespace platform::text {

struct RenderedText {
  // RGBA, straight alpha; at least 1 x 1, at most 2048 x 2048 before `scale`. Drawn at `scale`
  // pixels per unit: show it at 1 / scale (a texture of that scale) to get the text's size.
  Image image;
  double scale = 1;
  // The rest is in units, whatever the scale.
  Rect contentBounds;  // logical extents in the layout box, in pixels, before cropping
  double ascent = 0;   // baseline of the first line, from the top of the image
  int lineCount = 0;
  int unknownGlyphs = 0;     // characters no installed font can draw
  bool rightToLeft = false;  // the first line's base direction resolved right to left
};

}  // namespace platform::text
