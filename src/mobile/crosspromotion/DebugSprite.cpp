/*
 * Builds the whole label in the constructor: the half-transparent square is added first, then,
 * given a renderer, the text as an image centred on it.
 */
#include "mobile/crosspromotion/DebugSprite.h"

#include <algorithm>
#include <memory>

#include "platform/scene/Image.h"
#include "platform/scene/Texture.h"
#include "platform/text/TextRenderer.h"

namespace mobile::crosspromotion {

DebugSprite::DebugSprite(platform::text::TextRenderer* text) {
  auto square = std::make_shared<platform::scene::Quad>(SIDE, SIDE, 0xFFFFFF);
  square->setAlpha(0.5);
  addChild(square);
  if (text) {
    platform::text::TextStyle style;
    style.size = 24;
    style.color = TEXT_COLOR;
    style.bold = true;
    style.align = platform::text::TextAlign::Center;
    auto rendered = text->render(TEXT, style, static_cast<int>(SIDE), static_cast<int>(SIDE));
    auto label =
        std::make_shared<platform::scene::Image>(platform::scene::Texture::fromImage(std::move(rendered.image)));
    // A 150 x 60 label lands at (25, 70). One larger than the square would get a negative offset,
    // so max() pins it to 0.
    label->setPosition(std::max(0.0, (SIDE - label->width()) / 2), std::max(0.0, (SIDE - label->height()) / 2));
    addChild(label);
  }
  setTouchable(false);
}

}  // namespace mobile::crosspromotion
