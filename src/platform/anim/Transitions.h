#pragma once
// Easing functions by name: progress in [0, 1] to eased progress.

#include <functional>
#include <string>

namespace platform::anim {

using Easing = std::function<double(double)>;

// Names: "linear", "easeIn", "easeOut", "easeInOut", "easeOutIn", "easeInBack", "easeOutBack",
// "easeInOutBack", "easeInElastic", "easeOutElastic", "easeInBounce", "easeOutBounce",
// "easeInOutBounce". An unknown name logs once and falls back to linear.
Easing easing(const std::string& name);

}  // namespace platform::anim
