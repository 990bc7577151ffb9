/*
 * Finds a curve by name that bends progress: each starts at 0 and ends at 1, and the back and
 * elastic ones leave that range on the way. Tween looks its curve up once, when built, and calls
 * it whenever it works out its progress.
 */
#include "platform/anim/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>

#include "platform/core/Log.h"

namespace platform::anim {
namespace {

double linear(double p) { return p; }
double easeIn(double p) { return p * p * p; }
double easeOut(double p) {
  const double q = p - 1;
  return q * q * q + 1;
}
double combine(double p, double (*first)(double), double (*second)(double)) {
  return p < 0.5 ? 0.5 * first(p * 2) : 0.5 * second((p - 0.5) * 2) + 0.5;
}
double easeInOut(double p) { return combine(p, easeIn, easeOut); }
double easeOutIn(double p) { return combine(p, easeOut, easeIn); }
double easeInBack(double p) {
  const double s = 1.70158;
  // Negative at first, a pull back before the move: 0.5 gives about -0.088.
  return p * p * ((s + 1) * p - s);
}
double easeOutBack(double p) {
  const double q = p - 1, s = 1.70158;
  return q * q * ((s + 1) * q + s) + 1;
}
double easeInOutBack(double p) { return combine(p, easeInBack, easeOutBack); }
double easeInElastic(double p) {
  if (p == 0 || p == 1) return p;
  const double period = 0.3, s = period / 4, q = p - 1;
  return -std::pow(2.0, 10 * q) * std::sin((q - s) * (2 * std::numbers::pi) / period);
}
double easeOutElastic(double p) {
  // Without this the formula would give about 1.0005 at p = 1 and end off the target.
  if (p == 0 || p == 1) return p;
  const double period = 0.3, s = period / 4;
  return std::pow(2.0, -10 * p) * std::sin((p - s) * (2 * std::numbers::pi) / period) + 1;
}
double easeOutBounce(double p) {
  // Four parabolas that meet at height 1, each shallower than the last: 0.5 falls in the second
  // and gives about 0.7656.
  const double s = 7.5625, k = 2.75;
  if (p < 1 / k) return s * p * p;
  if (p < 2 / k) {
    p -= 1.5 / k;
    return s * p * p + 0.75;
  }
  if (p < 2.5 / k) {
    p -= 2.25 / k;
    return s * p * p + 0.9375;
  }
  p -= 2.625 / k;
  return s * p * p + 0.984375;
}
double easeInBounce(double p) { return 1 - easeOutBounce(1 - p); }
double easeInOutBounce(double p) { return combine(p, easeInBounce, easeOutBounce); }

}  // namespace

Easing easing(const std::string& name) {
  static const std::map<std::string, double (*)(double)> table = {
      {"linear", linear},
      {"easeIn", easeIn},
      {"easeOut", easeOut},
      {"easeInOut", easeInOut},
      {"easeOutIn", easeOutIn},
      {"easeInBack", easeInBack},
      {"easeOutBack", easeOutBack},
      {"easeInOutBack", easeInOutBack},
      {"easeInElastic", easeInElastic},
      {"easeOutElastic", easeOutElastic},
      {"easeInBounce", easeInBounce},
      {"easeOutBounce", easeOutBounce},
      {"easeInOutBounce", easeInOutBounce},
  };
  auto it = table.find(name);
  if (it != table.end()) return it->second;
  log::warn("Transitions", "unknown easing '" + name + "', using linear");
  // The caller still gets a callable function; an empty one would throw when called.
  return linear;
}

}  // namespace platform::anim
