/*
 * Places rectangles on a page by keeping a list of the free areas that remain. The free rectangles
 * may overlap one another, and each is as large as it can be. An insert picks the tightest one,
 * cuts the placed rectangle out of every free one it touches, then drops those lying inside
 * others. Page sizes are tried in turn, each with a fresh packer.
 */
#include "atlas/MaxRectsPacker.h"

#include <algorithm>
#include <limits>

namespace tools::atlas {
namespace {

bool contains(const PackRect& outer, const PackRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

// Strict comparisons: rectangles that merely share an edge do not overlap, so cells can be placed
// flush.
bool overlaps(const PackRect& a, const PackRect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

MaxRectsPacker::MaxRectsPacker(int pageWidth, int pageHeight) { _free.push_back({0, 0, pageWidth, pageHeight}); }

std::optional<PackRect> MaxRectsPacker::insert(int width, int height) {
  int bestShort = std::numeric_limits<int>::max();
  int bestLong = std::numeric_limits<int>::max();
  std::optional<PackRect> best;
  for (const PackRect& f : _free) {
    if (f.width < width || f.height < height) continue;
    const int leftoverX = f.width - width, leftoverY = f.height - height;
    const int shortSide = std::min(leftoverX, leftoverY), longSide = std::max(leftoverX, leftoverY);
    // A 30x40 rectangle in a 100x50 area leaves 70 and 10, so it scores 10, then 70. Full ties
    // keep the earlier area.
    if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
      bestShort = shortSide;
      bestLong = longSide;
      best = PackRect{f.x, f.y, width, height};
    }
  }
  if (!best) return std::nullopt;
  splitFreeRects(*best);
  pruneContainedFreeRects();
  return best;
}

void MaxRectsPacker::splitFreeRects(const PackRect& used) {
  std::vector<PackRect> next;
  for (const PackRect& f : _free) {
    if (!overlaps(f, used)) {
      next.push_back(f);
      continue;
    }
    // The strips take the full height or width and so overlap: 30x40 placed at the corner of a
    // 100x100 page leaves 70x100 at its right and 100x60 below.
    if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.height});
    if (used.right() < f.right()) next.push_back({used.right(), f.y, f.right() - used.right(), f.height});
    if (used.y > f.y) next.push_back({f.x, f.y, f.width, used.y - f.y});
    if (used.bottom() < f.bottom()) next.push_back({f.x, used.bottom(), f.width, f.bottom() - used.bottom()});
  }
  _free.swap(next);
}

void MaxRectsPacker::pruneContainedFreeRects() {
  for (size_t i = 0; i < _free.size(); ++i) {
    for (size_t j = i + 1; j < _free.size();) {
      if (contains(_free[i], _free[j])) {
        _free.erase(_free.begin() + static_cast<std::ptrdiff_t>(j));
      } else if (contains(_free[j], _free[i])) {
        _free.erase(_free.begin() + static_cast<std::ptrdiff_t>(i));
        // At i = 0 this wraps around, and the loop's ++i brings it back to 0, so the element that
        // moved into slot i is examined.
        --i;
        break;
      } else {
        ++j;
      }
    }
  }
}

std::optional<PackResult> packOnSmallestPage(const std::vector<PackRect>& sizes,
                                             const std::vector<PackRect>& pageSizes) {
  for (const PackRect& page : pageSizes) {
    MaxRectsPacker packer(page.width, page.height);
    PackResult result{page.width, page.height, {}};
    bool allFit = true;
    for (const PackRect& size : sizes) {
      const auto place = packer.insert(size.width, size.height);
      if (!place) {
        allFit = false;
        break;
      }
      result.places.push_back(*place);
    }
    if (allFit) return result;
  }
  return std::nullopt;
}

}  // namespace tools::atlas
