/*
 * Packs named pictures onto one texture and writes the XML that says where each one lies. The
 * pictures are sorted through an index list, grown by padding into cells and handed to the packer
 * with a list of page sizes. The places come back in sorted order, so the index list is needed
 * again to find each picture and its region slot. Pixels are copied first, then their borders are
 * repeated around them, and the region keeps the unpadded rectangle.
 */
#include "atlas/AtlasPage.h"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace tools::atlas {
namespace {

// Areas never shrink along this list, so the first page that holds everything is also the
// smallest: 256x256, 512x256, 512x512, 1024x512 and so on. With maxSide below 256 the list is
// empty and buildAtlasPage returns nothing.
std::vector<PackRect> candidatePages(int maxSide) {
  std::vector<PackRect> pages;
  for (int side = 256; side <= maxSide; side *= 2) {
    pages.push_back({0, 0, side, side / 2 >= 256 ? side / 2 : side});
    pages.push_back({0, 0, side, side});
  }
  return pages;
}

void blit(const platform::Image& src, platform::Image& dst, int x, int y) {
  for (int row = 0; row < src.height; ++row)
    std::copy_n(src.at(0, row), static_cast<size_t>(src.width) * 4, dst.at(x, y + row));
}

// Repeats the outermost rows and columns one pixel outwards, corners included.
void extrude(const platform::Image& src, platform::Image& dst, int x, int y) {
  // Writes land one pixel outside the picture on each side, so x and y must be at least 1 and the
  // page needs a spare column and row beyond the picture; kAtlasPadding provides both.
  const auto copyPixel = [&](int sx, int sy, int dx, int dy) { std::copy_n(src.at(sx, sy), 4, dst.at(dx, dy)); };
  const int w = src.width, h = src.height;
  for (int col = 0; col < w; ++col) {
    copyPixel(col, 0, x + col, y - 1);
    copyPixel(col, h - 1, x + col, y + h);
  }
  for (int row = 0; row < h; ++row) {
    copyPixel(0, row, x - 1, y + row);
    copyPixel(w - 1, row, x + w, y + row);
  }
  copyPixel(0, 0, x - 1, y - 1);
  copyPixel(w - 1, 0, x + w, y - 1);
  copyPixel(0, h - 1, x - 1, y + h);
  copyPixel(w - 1, h - 1, x + w, y + h);
}

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<AtlasPage> buildAtlasPage(const std::vector<AtlasPicture>& pictures, int maxSide) {
  std::vector<size_t> order(pictures.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sizes, then names: the places depend on nothing else (not the order of the list, not the
  // pixels), so every look of the same pictures gets the same map.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const auto& ia = pictures[a].image;
    const auto& ib = pictures[b].image;
    if (ia.height != ib.height) return ia.height > ib.height;
    if (ia.width != ib.width) return ia.width > ib.width;
    return pictures[a].name < pictures[b].name;
  });
  std::vector<PackRect> cells;
  for (const size_t i : order) {
    const auto& image = pictures[i].image;
    // A 10x6 picture asks for a 14x10 cell; placed at (30, 40), its own pixels start at (32, 42).
    cells.push_back({0, 0, image.width + 2 * kAtlasPadding, image.height + 2 * kAtlasPadding});
  }
  const auto packed = packOnSmallestPage(cells, candidatePages(maxSide));
  if (!packed) return std::nullopt;

  AtlasPage page;
  page.image = platform::Image(packed->pageWidth, packed->pageHeight);
  page.regions.resize(pictures.size());
  for (size_t k = 0; k < order.size(); ++k) {
    const AtlasPicture& picture = pictures[order[k]];
    const int x = packed->places[k].x + kAtlasPadding;
    const int y = packed->places[k].y + kAtlasPadding;
    blit(picture.image, page.image, x, y);
    extrude(picture.image, page.image, x, y);
    // Writing to slot order[k] puts the regions back in the order of the input list.
    page.regions[order[k]] = {picture.name, {x, y, picture.image.width, picture.image.height}};
  }
  return page;
}

std::string textureAtlasXml(const AtlasPage& page, const std::string& imagePath) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" << escaped(imagePath) << "\">\n";
  for (const AtlasRegion& region : page.regions) {
    xml << "  <SubTexture name=\"" << escaped(region.name) << "\" x=\"" << region.rect.x << "\" y=\"" << region.rect.y
        << "\" width=\"" << region.rect.width << "\" height=\"" << region.rect.height << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  return xml.str();
}

}  // namespace tools::atlas
