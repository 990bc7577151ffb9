/*
 * Turns a background description into a new display object of the requested size, with the alpha
 * applied alike to all three kinds.
 */
#include "platform/ui/BackgroundSkin.h"

#include "platform/scene/Image.h"

namespace platform::ui {

scene::DisplayObjectPtr BackgroundSkin::make(double width, double height) const {
  scene::DisplayObjectPtr made;
  // Tested before the grid, so a grid without a texture has no effect.
  if (!texture) {
    made = std::make_shared<scene::Quad>(width, height, color);
  } else if (nineSliceGrid) {
    auto sliced = std::make_shared<scene::Scale9Image>(texture, *nineSliceGrid);
    sliced->setSize(width, height);
    sliced->setColor(color);
    made = sliced;
  } else {
    auto image = std::make_shared<scene::Image>(texture);
    image->setColor(color);
    image->setWidth(width);
    image->setHeight(height);
    made = image;
  }
  made->setAlpha(alpha);
  return made;
}

}  // namespace platform::ui
