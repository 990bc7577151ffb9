#pragma once
// Where a text may be written on a picture, measured from the picture's own pixels: torn
// edges, rounded ends and see-through shadows of the art are kept clear of the text whatever
// the language, and a change of the art moves the text with it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mobile/locale/TLFSprite.h"
#include "platform/core/Geometry.h"
#include "platform/core/Image.h"

namespace sudoku::view {

// The solid (nearly opaque) pixels of a picture as drawn at width x height: a nine-slice
// picture keeps the size of its border slices and stretches its centre rectangle `grid`; any
// other picture is stretched whole.
class SolidMask {
 public:
  // Alpha from which a pixel counts as solid: antialiased rims and faint shadows do not.
  static constexpr int SOLID_ALPHA = 230;

  SolidMask(const platform::Image& picture, int width, int height, std::optional<platform::Rect> grid = std::nullopt);

  int width() const { return _width; }
  int height() const { return _height; }
  bool solid(int x, int y) const;

  // How much narrower than the widest a box may be and still count as wide.
  static constexpr double WIDTH_SLACK = 0.02;

  // The widest rectangle of solid pixels inside `within` that is at least `minHeight` high;
  // of those as wide, within WIDTH_SLACK, the tallest, then the one nearest the middle of
  // `within`. Empty when none is.
  platform::Rect widestBox(const platform::Rect& within, double minHeight) const;

 private:
  int _width;
  int _height;
  std::vector<char> _solid;
};

// The rows of `picture` that hold any ink, as [first, end); {0, 0} when none does.
std::pair<int, int> inkRows(const platform::Image& picture);

// Where text may go on the atlas picture `name` drawn at w x h (a nine-slice by `grid` when
// given): the widest solid part of it inside `within` at least `minHeight` high, less `padX`
// at either side and `padY` above and below. In the picture's own units.
platform::Rect textRoom(const std::string& name, double w, double h, std::optional<platform::Rect> grid,
                        const platform::Rect& within, double minHeight, double padX, double padY);

// The largest size up to `size` at which `text` in the application font fits a caption box of
// w x h: no wider than the box, and all of its ink inside the box when centred in it.
double fittingTextSize(const std::string& text, double size, double w, double h);

void setTextSize(mobile::locale::TLFSprite& caption, double size);
// Writes `text` on a caption at the fitting size up to `size`.
void setFittedText(mobile::locale::TLFSprite& caption, const std::string& text, double size);

}  // namespace sudoku::view
