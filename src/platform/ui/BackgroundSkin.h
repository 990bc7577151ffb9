#pragma once
// The look of a row or panel background: a picture stretched to size, a nine-slice picture,
// or a plain colour.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Geometry.h"
#include "platform/scene/DisplayObject.h"
#include "platform/scene/Texture.h"

namespace platform::ui {

struct BackgroundSkin {
  std::shared_ptr<scene::Texture> texture;  // null: a plain rectangle of `color`
  std::optional<Rect> nineSliceGrid;        // the centre rectangle, in texture pixels
  std::uint32_t color = 0xFFFFFF;           // the plain colour, or the tint of the picture
  double alpha = 1;

  static BackgroundSkin plain(std::uint32_t color) { return {nullptr, std::nullopt, color, 1}; }
  static BackgroundSkin picture(std::shared_ptr<scene::Texture> t) { return {std::move(t), std::nullopt, 0xFFFFFF, 1}; }
  static BackgroundSkin nineSlice(std::shared_ptr<scene::Texture> t, Rect grid) {
    return {std::move(t), grid, 0xFFFFFF, 1};
  }

  // The picture's own height, 0 for a plain colour.
  double naturalHeight() const { return texture ? texture->height() : 0; }
  // A new display object of this look covering width x height; it takes touches for its row.
  scene::DisplayObjectPtr make(double width, double height) const;
};

}  // namespace platform::ui
