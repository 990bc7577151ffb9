#pragma once
// A one-pixel frame around a rendered text's picture, in the text colour; helps to see a
// text's true extent while laying out a screen.

#include <cstdint>
#include <memory>

#include "platform/core/Geometry.h"
#include "platform/scene/DisplayObjectContainer.h"

namespace mobile::locale {

class TextFrame : public platform::scene::Sprite {
 public:
  TextFrame();
  // Puts the frame's outer edge on `area` (in the parent's space).
  void update(const platform::Rect& area, std::uint32_t color);
};

using TextFramePtr = std::shared_ptr<TextFrame>;

}  // namespace mobile::locale
