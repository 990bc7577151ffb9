#include "platform/scene/LookSwitch.h"

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Texture.h"

namespace platform::scene {

void applyLook(Look look, const ColourPalette& palette) {
  if (look == LookState::current()) return;
  // Pictures first: a listener of the look that draws at once finds them in the new look.
  Texture::showLook(look);
  LookState::set(look, palette);
  markDirty();
}

}  // namespace platform::scene
