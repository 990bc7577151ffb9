/*
 * Draws a rectangle's outline as four thin quads, which each update removes and builds anew.
 */
#include "mobile/locale/TextFrame.h"

#include <algorithm>

#include "platform/scene/Image.h"

namespace mobile::locale {
namespace {
constexpr double kThickness = 1;
}

TextFrame::TextFrame() { setTouchable(false); }

void TextFrame::update(const platform::Rect& area, std::uint32_t color) {
  removeChildren();
  // Each side is at least one thickness, so the far edges' offsets can't go negative: a zero-width
  // area gives w = 1 and offset 0.
  const double w = std::max(area.width, kThickness), h = std::max(area.height, kThickness);
  auto edge = [&](double x, double y, double width, double height) {
    auto quad = std::make_shared<platform::scene::Quad>(width, height, color);
    quad->setPosition(area.x + x, area.y + y);
    addChild(quad);
  };
  edge(0, 0, w, kThickness);
  edge(0, h - kThickness, w, kThickness);
  edge(0, 0, kThickness, h);
  edge(w - kThickness, 0, kThickness, h);
}

}  // namespace mobile::locale
