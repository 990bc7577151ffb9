/*
 * Finds the desktop's pixel scale from the environment or the X resources. A usable GDK_SCALE
 * settles it before any display is opened; otherwise a short-lived X connection supplies the
 * resource text to search. Both ways end in the same rounding and limits.
 */
#include "platform/native/desktop/DisplayScale.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace platform::native {
namespace {

constexpr double kBaseDpi = 96;
constexpr double kLargestScale = 4;

// For example 125 dpi is 1.302, times 4 is 5.21, rounded 5, so 1.25; 72 dpi gives 0.75, raised to
// 1.
double inQuarterSteps(double scale) { return std::clamp(std::round(scale * 4) / 4, 1.0, kLargestScale); }

double scaleOfEnvironment() {
  const char* value = std::getenv("GDK_SCALE");
  if (!value || !*value) return 0;
  int scale = 0;
  const std::string_view text(value);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  // The end test refuses partly numeric text such as "1.5" or "2x".
  if (error != std::errc() || end != text.data() + text.size() || scale < 1) {
    log::warn("DisplayScale", "GDK_SCALE is not a whole number from 1 up; not used");
    return 0;
  }
  return inQuarterSteps(scale);
}

}  // namespace

double scaleOfXResources(const char* resources) {
  if (!resources) return 1;
  std::string_view rest(resources);
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    constexpr std::string_view key = "Xft.dpi:";
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    double dpi = 0;
    const auto [ptr, error] = std::from_chars(line.data(), line.data() + line.size(), dpi);
    // The first Xft.dpi line decides, even when unusable. The negated comparison also catches NaN.
    if (error != std::errc() || !(dpi > 0) || !std::isfinite(dpi)) return 1;
    return inQuarterSteps(dpi / kBaseDpi);
  }
  return 1;
}

double desktopDisplayScale() {
  if (const double scale = scaleOfEnvironment(); scale > 0) return scale;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  // The string belongs to the display, so it is parsed before closing.
  const double scale = scaleOfXResources(XResourceManagerString(display));
  XCloseDisplay(display);
  return scale;
}

}  // namespace platform::native
