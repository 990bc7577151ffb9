#pragma once
// Puts a look in force for everything drawn: the colours set in code go through its palette,
// pictures with a dark twin upload that look's pixels, and the next frame draws it all. No
// screen is rebuilt: rendered texts draw themselves again when they are next drawn.

#include "platform/core/ColourPalette.h"
#include "platform/core/Look.h"

namespace platform::scene {

// `palette` is the dark look's (ignored for the light one). Switching to the look in force does
// nothing.
void applyLook(Look look, const ColourPalette& palette);

}  // namespace platform::scene
