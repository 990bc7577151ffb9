#include "sudoku/view/TextRoom.h"

#include <algorithm>
#include <cmath>

#include "mobile/locale/SharedTextRenderer.h"
#include "mobile/locale/TextFormat.h"
#include "platform/core/Log.h"
#include "sudoku/view/BaseView.h"

namespace sudoku::view {
namespace {

constexpr const char* kFontName = "Bitstream Cyberbit";

// The source pixel drawn at `target` of `size` when the source's span [0, source) keeps its
// borders [0, first) and [first + middle, source) and stretches the middle over the rest.
int sourceOf(int target, int size, int source, int first, int middle) {
  const int last = source - first - middle;
  if (size <= first + last) {
    // Too small for both borders: the borders share the room in proportion.
    return std::clamp(static_cast<int>(target * static_cast<double>(source) / size), 0, source - 1);
  }
  if (target < first) return target;
  if (target >= size - last) return source - (size - target);
  const int stretched = size - first - last;
  const double along = (target - first + 0.5) / stretched;
  return std::clamp(first + static_cast<int>(along * middle), 0, source - 1);
}

}  // namespace

SolidMask::SolidMask(const platform::Image& picture, int width, int height, std::optional<platform::Rect> grid)
    : _width(std::max(0, width)), _height(std::max(0, height)), _solid(static_cast<size_t>(_width) * _height, 0) {
  if (picture.empty() || _width == 0 || _height == 0) return;
  const platform::Rect centre =
      grid.value_or(platform::Rect{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)});
  const int firstX = grid ? static_cast<int>(centre.x) : 0, middleX = static_cast<int>(centre.width);
  const int firstY = grid ? static_cast<int>(centre.y) : 0, middleY = static_cast<int>(centre.height);
  std::vector<int> columns(static_cast<size_t>(_width));
  for (int x = 0; x < _width; ++x) columns[x] = sourceOf(x, _width, picture.width, firstX, middleX);
  for (int y = 0; y < _height; ++y) {
    const int row = sourceOf(y, _height, picture.height, firstY, middleY);
    for (int x = 0; x < _width; ++x) {
      _solid[static_cast<size_t>(y) * _width + x] = picture.at(columns[x], row)[3] >= SOLID_ALPHA;
    }
  }
}

bool SolidMask::solid(int x, int y) const {
  return x >= 0 && y >= 0 && x < _width && y < _height && _solid[static_cast<size_t>(y) * _width + x];
}

platform::Rect SolidMask::widestBox(const platform::Rect& within, double minHeight) const {
  const int left = std::max(0, static_cast<int>(std::ceil(within.x)));
  const int top = std::max(0, static_cast<int>(std::ceil(within.y)));
  const int right = std::min(_width, static_cast<int>(std::floor(within.right())));
  const int bottom = std::min(_height, static_cast<int>(std::floor(within.bottom())));
  const int rows = std::max(1, static_cast<int>(std::ceil(minHeight)));
  const double middle = (top + bottom) / 2.0;

  // The widest box of each band of rows.
  std::vector<platform::Rect> boxes;
  double widest = 0;
  std::vector<char> column(static_cast<size_t>(std::max(0, right - left)));
  for (int first = top; first + rows <= bottom; ++first) {
    // Columns solid in every row from `first` to `last`, narrowed one row at a time.
    std::fill(column.begin(), column.end(), 1);
    for (int last = first; last < bottom; ++last) {
      for (int x = left; x < right; ++x) column[x - left] = column[x - left] && solid(x, last);
      if (last - first + 1 < rows) continue;
      int runStart = 0, runWidth = 0;
      for (int x = 0, start = 0; x <= right - left; ++x) {
        if (x < right - left && column[x]) continue;
        if (x - start > runWidth) runStart = start, runWidth = x - start;
        start = x + 1;
      }
      if (runWidth == 0) break;  // taller only narrows it
      boxes.push_back({static_cast<double>(left + runStart), static_cast<double>(first), static_cast<double>(runWidth),
                       static_cast<double>(last - first + 1)});
      widest = std::max(widest, static_cast<double>(runWidth));
    }
  }
  // A rounded corner narrows the tallest boxes by a pixel or two; text gains more from the
  // height than it loses in width.
  platform::Rect best;
  double bestDistance = 0;
  for (const auto& box : boxes) {
    if (box.width < widest * (1 - WIDTH_SLACK)) continue;
    const double distance = std::abs(box.y + box.height / 2 - middle);
    const bool better = box.height > best.height ||
                        (box.height == best.height &&
                         (distance < bestDistance || (distance == bestDistance && box.width > best.width)));
    if (best.isEmpty() || better) {
      best = box;
      bestDistance = distance;
    }
  }
  return best;
}

std::pair<int, int> inkRows(const platform::Image& picture) {
  int first = -1, end = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y)[3] == 0) continue;
      if (first < 0) first = y;
      end = y + 1;
      break;
    }
  }
  return first < 0 ? std::pair{0, 0} : std::pair{first, end};
}

platform::Rect textRoom(const std::string& name, double w, double h, std::optional<platform::Rect> grid,
                        const platform::Rect& within, double minHeight, double padX, double padY) {
  const auto texture = BaseView::gameTexture(name);
  // Only the alpha values count, and they stay in memory when an atlas lets its pixels go.
  platform::Image coverage(static_cast<int>(texture->area().width), static_cast<int>(texture->area().height));
  const std::vector<std::uint8_t> alphas = texture->alphas();
  for (size_t i = 0; i < alphas.size() && i * 4 + 3 < coverage.pixels.size(); ++i)
    coverage.pixels[i * 4 + 3] = alphas[i];
  const SolidMask mask(coverage, static_cast<int>(std::round(w)), static_cast<int>(std::round(h)), grid);
  platform::Rect box = mask.widestBox(within, minHeight + 2 * padY);
  if (box.isEmpty()) {
    // A picture with no solid part of that size (or a stand-in for a missing one): the whole
    // of `within`, so the text still shows.
    platform::log::warn("BaseView", "no room for text on '" + name + "'");
    box = within;
  }
  return {box.x + padX, box.y + padY, std::max(1.0, box.width - 2 * padX), std::max(1.0, box.height - 2 * padY)};
}

double fittingTextSize(const std::string& text, double size, double w, double h) {
  mobile::locale::TextFormat format;
  format.fontFamily = kFontName;
  format.fontSize = size;
  format.textAlign = "center";
  // Glyph sizes do not follow the font size exactly: measure again at each smaller size.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const auto rendered = mobile::locale::renderShared("BaseView", text, mobile::locale::textStyleOf(format),
                                                       mobile::locale::TLFSprite::DEFAULT_COMPOSITION_SIDE,
                                                       mobile::locale::TLFSprite::DEFAULT_COMPOSITION_SIDE);
    if (!rendered) return format.fontSize;
    // In design units: a text drawn for a large stage has `scale` pixels to each.
    const double scale = rendered->scale > 0 ? rendered->scale : 1;
    const double pictureWidth = rendered->image.width / scale, pictureHeight = rendered->image.height / scale;
    double factor = pictureWidth > w ? w / pictureWidth : 1;
    // Centred, the ink reaches this far above and below the box's middle.
    const auto [inkTopPixels, inkEndPixels] = inkRows(rendered->image);
    const double inkTop = inkTopPixels / scale, inkEnd = inkEndPixels / scale;
    const double reach = std::max(pictureHeight / 2 - inkTop, inkEnd - pictureHeight / 2);
    if (reach > h / 2) factor = std::min(factor, h / 2 / reach);
    if (factor >= 1) return format.fontSize;
    format.fontSize = std::floor(format.fontSize * factor * 4) / 4;
    if (format.fontSize <= 1) return 1;
  }
  return format.fontSize;
}

void setTextSize(mobile::locale::TLFSprite& caption, double size) {
  if (caption.format().fontSize == size) return;
  auto format = caption.format();
  format.fontSize = size;
  caption.setFormat(format);
}

void setFittedText(mobile::locale::TLFSprite& caption, const std::string& text, double size) {
  setTextSize(caption, fittingTextSize(text, size, caption.boxWidth(), caption.boxHeight()));
  caption.setText(text);
}

}  // namespace sudoku::view
