#pragma once
// The label of test mode: a translucent 200 x 200 square with "CROSSPROMOTION" and "DEBUG MODE"
// in bold red on two lines. Without a text renderer only the square is drawn. It takes no
// touches, so it never stands between the player and the game.

#include "platform/scene/DisplayObjectContainer.h"

namespace platform::text {
class TextRenderer;
}

namespace mobile::crosspromotion {

class DebugSprite : public platform::scene::Sprite {
 public:
  static constexpr double SIDE = 200;
  static constexpr const char* TEXT = "CROSSPROMOTION\nDEBUG MODE";
  static constexpr std::uint32_t TEXT_COLOR = 0xFF0000;

  explicit DebugSprite(platform::text::TextRenderer* text);
};

}  // namespace mobile::crosspromotion
