#pragma once
// A look's repainting of an SVG drawing before it is rasterised: the colours it paints with go
// through a palette, everything else (ids, references, texts, geometry) stays as written.

#include <string>
#include <string_view>

#include "platform/core/ColourPalette.h"

namespace tools::atlas {

// The properties whose values are colours (fill, stroke, stop-color, flood-color,
// lighting-color, color, solid-color), case-insensitive.
bool isColourProperty(std::string_view name);

// One paint value ("#fff", "url(#a) #123456", "none"): each #rgb, #rrggbb (and #rgba,
// #rrggbbaa, alpha kept) repainted; what stands inside url(...) is a reference and stays.
std::string repaintPaint(std::string_view value, const platform::ColourPalette& palette);

// CSS declarations, a style attribute's or a style sheet's ("fill:#fff; stroke: #000",
// "rect { fill: #fff }"): the values of the colour properties repainted, the rest kept.
std::string repaintDeclarations(std::string_view css, const platform::ColourPalette& palette);

// The whole drawing: colour attributes, style attributes and <style> sheets repainted. False,
// with the reason, when the text is no well-formed XML.
bool repaintSvg(std::string_view svg, const platform::ColourPalette& palette, std::string& out, std::string& error);

}  // namespace tools::atlas
