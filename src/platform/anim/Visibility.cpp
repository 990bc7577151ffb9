/*
 * Climbs the parents from the object: one that is invisible or has no alpha hides it, and the
 * topmost must be the stage or a native layer.
 */
#include "platform/anim/Visibility.h"

#include "platform/scene/NativeLayer.h"
#include "platform/scene/Stage.h"

namespace platform::anim {

bool drawnOnScreen(const scene::DisplayObject& object, bool ownAlphaCounts) {
  const scene::DisplayObject* top = &object;
  for (const scene::DisplayObject* o = &object; o; o = o->parent()) {
    if (!o->visible()) return false;
    if (o->alpha() <= 0 && (o != &object || ownAlphaCounts)) return false;
    top = o;
  }
  return dynamic_cast<const scene::Stage*>(top) || dynamic_cast<const scene::NativeLayer*>(top);
}

}  // namespace platform::anim
