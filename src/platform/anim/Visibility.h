#pragma once
// Whether a display object is drawn: what an animation of a hidden one does is seen by nobody,
// so it need not keep the loop turning.

namespace platform::scene {
class DisplayObject;
}

namespace platform::anim {

// On the stage (or the native layer drawn above it), it and every ancestor visible and of an
// alpha above zero. `ownAlphaCounts` false: its own alpha does not count (a fade from nothing,
// seen as soon as it starts).
bool drawnOnScreen(const scene::DisplayObject& object, bool ownAlphaCounts = true);

}  // namespace platform::anim
