#include "platform/text/PangoRasterizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/core/PremultipliedPixels.h"

namespace platform::text {
namespace {

constexpr double RESOLUTION_DPI = 72.0;  // so that a size in points is a size in pixels
constexpr int MAX_IMAGE_SIDE = 2048;

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

PangoAlignment pangoAlignment(TextAlign align) {
  switch (align) {
    case TextAlign::Center: return PANGO_ALIGN_CENTER;
    case TextAlign::Right: return PANGO_ALIGN_RIGHT;
    case TextAlign::Left: break;
  }
  return PANGO_ALIGN_LEFT;
}

// Fixed font options, so that the pixels do not depend on the desktop's settings.
void setFixedFontOptions(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

// Logical extents of the lines that fit into the box, in Pango units. Lines without width
// (empty lines) count for the height only, so they do not stretch a centred text sideways.
struct LineExtents {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  int firstBaseline = 0;
  int lineCount = 0;
};

LineExtents measureFittingLines(PangoLayout* layout, int boxHeight) {
  LineExtents extents;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    if (extents.lineCount > 0 && logical.y + logical.height > boxHeight * PANGO_SCALE) break;
    if (extents.lineCount == 0) extents.firstBaseline = pango_layout_iter_get_baseline(iter);
    if (logical.width > 0) {
      extents.left = std::min(extents.left, logical.x);
      extents.right = std::max(extents.right, logical.x + logical.width);
    }
    extents.top = std::min(extents.top, logical.y);
    extents.bottom = std::max(extents.bottom, logical.y + logical.height);
    ++extents.lineCount;
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  if (extents.left > extents.right) extents.left = extents.right = 0;
  return extents;
}

int clampedSide(int side) { return std::clamp(side, 1, MAX_IMAGE_SIDE); }

// `width` x `height` are the picture's pixels; the layout is drawn `scale` times its size.
Image draw(PangoLayout* layout, std::uint32_t color, int originX, int originY, int width, int height, double scale) {
  std::unique_ptr<cairo_surface_t, CairoDestroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  {
    std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         (color & 0xFF) / 255.0);
    // Only the drawing is scaled: the layout keeps the metrics of its own context, so the
    // glyphs land at the same places in units as at 1.
    if (scale != 1) cairo_scale(cr.get(), scale, scale);
    cairo_translate(cr.get(), -originX, -originY);
    pango_cairo_show_layout(cr.get(), layout);
  }
  cairo_surface_flush(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return Image(width, height);
  return straightRgbaFromPremultipliedArgb(cairo_image_surface_get_data(surface.get()),
                                           cairo_image_surface_get_stride(surface.get()), width, height);
}

}  // namespace

PangoRasterizer::PangoRasterizer() {
  _fontMap = pango_cairo_font_map_new();
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(_fontMap), RESOLUTION_DPI);
  _context = pango_font_map_create_context(_fontMap);
  pango_cairo_context_set_resolution(_context, RESOLUTION_DPI);
  setFixedFontOptions(_context);
}

PangoRasterizer::~PangoRasterizer() {
  g_object_unref(_context);
  g_object_unref(_fontMap);
}

PangoLayout* PangoRasterizer::newLayout(const std::string& utf8, const TextStyle& style, const std::string& families,
                                        int boxWidth) const {
  PangoLayout* layout = pango_layout_new(_context);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, families.c_str());
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);

  // The language goes on this layout only: the context is shared by every text.
  if (!style.language.empty()) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string(style.language.c_str())));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }

  pango_layout_set_width(layout, boxWidth * PANGO_SCALE);
  // Words wrap; a single word wider than the box breaks between characters rather than
  // running out of it.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, pangoAlignment(style.align));
  return layout;
}

RenderedText PangoRasterizer::render(const std::string& utf8, const TextStyle& style, const std::string& families,
                                     int boxWidth, int boxHeight, double scale) {
  LayoutPtr layout(newLayout(utf8, style, families, boxWidth));
  const LineExtents extents = measureFittingLines(layout.get(), boxHeight);

  const int originX = PANGO_PIXELS_FLOOR(extents.left);
  const int originY = PANGO_PIXELS_FLOOR(extents.top);
  const int width = clampedSide(PANGO_PIXELS_CEIL(extents.right) - originX);
  const int height = clampedSide(PANGO_PIXELS_CEIL(extents.bottom) - originY);

  RenderedText result;
  const int pixelWidth = static_cast<int>(std::ceil(width * scale - 1e-9));
  const int pixelHeight = static_cast<int>(std::ceil(height * scale - 1e-9));
  result.image = draw(layout.get(), style.color, originX, originY, pixelWidth, pixelHeight, scale);
  result.scale = scale;
  const double units = PANGO_SCALE;
  result.contentBounds = {extents.left / units, extents.top / units, (extents.right - extents.left) / units,
                          (extents.bottom - extents.top) / units};
  result.ascent = extents.firstBaseline / units - originY;
  result.lineCount = extents.lineCount;
  result.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout.get());
  const PangoLayoutLine* firstLine = pango_layout_get_line_readonly(layout.get(), 0);
  result.rightToLeft = firstLine && firstLine->resolved_dir == PANGO_DIRECTION_RTL;
  return result;
}

}  // namespace platform::text
