/*
 * Draws an SVG file into a straight-alpha picture through librsvg and cairo. The drawing is opened
 * directly or, when a look changes colours, read as text, repainted and parsed from memory. It is
 * then rendered to a cairo surface at the requested size, and the surface is converted to the
 * atlas's pixel format. A separate helper spreads edge colours into transparent pixels of a
 * finished picture.
 */
#include "atlas/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "atlas/SvgRepaint.h"

#include "platform/core/PremultipliedPixels.h"

namespace tools::atlas {
namespace {

// Frees the error after copying its text, so the caller must not use the pointer again. A null
// error gives a general message.
std::string takeMessage(GError* gerror) {
  std::string text = gerror && gerror->message ? gerror->message : "unknown error";
  if (gerror) g_error_free(gerror);
  return text;
}

// The drawing as written, or repainted through the look; relative references still resolve
// against the file's folder.
RsvgHandle* openDrawing(const std::string& path, const platform::ColourPalette& look, std::string& error) {
  GError* gerror = nullptr;
  if (look.identity()) {
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) error = takeMessage(gerror);
    return handle;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return nullptr;
  }
  std::ostringstream source;
  source << in.rdbuf();
  std::string repainted;
  if (!repaintSvg(source.str(), look, repainted, error)) return nullptr;
  // The stream does not copy the bytes, so `repainted` must outlive it. Parsing is synchronous and
  // is finished before this function returns.
  GInputStream* stream =
      g_memory_input_stream_new_from_data(repainted.data(), static_cast<gssize>(repainted.size()), nullptr);
  GFile* base = g_file_new_for_path(path.c_str());
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror);
  g_object_unref(base);
  g_object_unref(stream);
  if (!handle) error = takeMessage(gerror);
  return handle;
}

}  // namespace

platform::Image imageFromCairo(cairo_surface_t* surface) {
  // Cairo may hold drawing that is not yet in the surface's memory; flushing is required before
  // reading the data directly.
  cairo_surface_flush(surface);
  return platform::straightRgbaFromPremultipliedArgb(
      cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
      cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
}

void bleedColourIntoTransparent(platform::Image& image, int passes) {
  const int w = image.width, h = image.height;
  // Marks pixels whose colour may be passed on: the visible ones at first, then also those filled
  // by earlier passes.
  std::vector<std::uint8_t> filled(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) filled[static_cast<size_t>(y) * w + x] = image.at(x, y)[3] > 0;
  for (int pass = 0; pass < passes; ++pass) {
    // New marks go into a copy, so a pixel filled in this pass does not feed its neighbours until
    // the next. Colour thus spreads exactly one pixel per pass, whatever the scan direction.
    std::vector<std::uint8_t> next = filled;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (filled[static_cast<size_t>(y) * w + x]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (!filled[static_cast<size_t>(ny) * w + nx]) continue;
            const std::uint8_t* q = image.at(nx, ny);
            r += q[0];
            g += q[1];
            b += q[2];
            ++n;
          }
        }
        if (n == 0) continue;
        std::uint8_t* px = image.at(x, y);
        // The plain mean of the marked neighbours, rounded down: reds 100 and 201 give 150.
        px[0] = static_cast<std::uint8_t>(r / n);
        px[1] = static_cast<std::uint8_t>(g / n);
        px[2] = static_cast<std::uint8_t>(b / n);
        next[static_cast<size_t>(y) * w + x] = 1;
      }
    }
    filled.swap(next);
  }
}

bool rasterSvg(const std::string& path, platform::Image& out, std::string& error, int width, int height, int scale,
               const platform::ColourPalette& look) {
  if (!std::filesystem::exists(path)) {
    error = "no such file";
    return false;
  }
  GError* gerror = nullptr;
  RsvgHandle* handle = openDrawing(path, look, error);
  if (!handle) return false;
  double ownWidth = 0, ownHeight = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &ownWidth, &ownHeight) || ownWidth < 1 || ownHeight < 1) {
    g_object_unref(handle);
    error = "the SVG has no width and height in pixels";
    return false;
  }
  // Each side falls back to the drawing's own size on its own when its argument is not positive.
  // An own width of 24.4 becomes 24 and then 48 at scale 2; rounding before scaling keeps sizes
  // exact multiples.
  const int w = (width > 0 ? width : static_cast<int>(std::lround(ownWidth))) * scale;
  const int h = (height > 0 ? height : static_cast<int>(std::lround(ownHeight))) * scale;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // The viewport covers the whole surface, so librsvg does the scaling and the shapes are drawn at
  // the final resolution instead of being enlarged as pixels.
  const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    cairo_surface_destroy(surface);
    error = takeMessage(gerror);
    return false;
  }
  out = imageFromCairo(surface);
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace tools::atlas
