/*
 * Dispatches the claim on the touch's target, or does nothing once that object is gone.
 */
#include "platform/ui/TouchClaim.h"

namespace platform::ui {

void claimTouch(const scene::Touch& touch, const scene::DisplayObject* claimer) {
  auto target = touch.target.lock();
  if (!target) return;
  TouchClaimEvent claim(touch.id, claimer);
  target->dispatchEvent(claim);
}

}  // namespace platform::ui
