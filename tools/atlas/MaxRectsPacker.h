#pragma once
// Places rectangles on one page without overlap (maximal free rectangles,
// best short side fit). Pictures are never rotated.

#include <optional>
#include <vector>

namespace tools::atlas {

struct PackRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
};

class MaxRectsPacker {
 public:
  MaxRectsPacker(int pageWidth, int pageHeight);

  // The place of a width x height rectangle, or nothing when it no longer fits.
  std::optional<PackRect> insert(int width, int height);

 private:
  void splitFreeRects(const PackRect& used);
  void pruneContainedFreeRects();

  std::vector<PackRect> _free;
};

// Packs the sizes in the given order onto the first page size of `pageSizes` that holds
// them all. Returns the places (same order) and the chosen page, or nothing.
struct PackResult {
  int pageWidth = 0;
  int pageHeight = 0;
  std::vector<PackRect> places;
};
std::optional<PackResult> packOnSmallestPage(const std::vector<PackRect>& sizes,
                                             const std::vector<PackRect>& pageSizes);

}  // namespace tools::atlas
