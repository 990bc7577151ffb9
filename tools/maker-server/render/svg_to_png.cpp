// svg_to_png IN.svg OUT.png: renders a picture of the content folder from its SVG source, at
// the SVG's own width and height (one unit, one pixel).

#include <cstdio>
#include <string>

#include "atlas/SvgRaster.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: svg_to_png IN.svg OUT.png\n");
    return 2;
  }
  platform::Image picture;
  std::string error;
  if (!tools::atlas::rasterSvg(argv[1], picture, error) || !platform::savePng(picture, argv[2], error)) {
    std::fprintf(stderr, "svg_to_png: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
