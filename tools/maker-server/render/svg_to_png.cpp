// svg_to_png IN.svg OUT.png: renders a picture of the content folder from its SVG source, at
// the SVG's own width and height (one unit, one pixel).

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: svg_to_png IN.svg OUT.png\n");
    return 2;
  }
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(argv[1], &error);
  if (!handle) {
    std::fprintf(stderr, "svg_to_png: %s: %s\n", argv[1], error ? error->message : "cannot read");
    if (error) g_error_free(error);
    return 1;
  }
  double width = 0;
  double height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width < 1 || height < 1) {
    std::fprintf(stderr, "svg_to_png: %s has no width and height of its own\n", argv[1]);
    g_object_unref(handle);
    return 1;
  }
  const int w = static_cast<int>(std::lround(width));
  const int h = static_cast<int>(std::lround(height));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  int status = 0;
  if (!drawn) {
    std::fprintf(stderr, "svg_to_png: %s: %s\n", argv[1], error ? error->message : "cannot draw");
    status = 1;
  } else if (cairo_surface_write_to_png(surface, argv[2]) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "svg_to_png: cannot write %s\n", argv[2]);
    status = 1;
  }
  if (error) g_error_free(error);
  cairo_surface_destroy(surface);
  return status;
}
