#include "mobile/locale/SharedTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/DisplayObject.h"
#include "platform/text/TextRenderer.h"

namespace mobile::locale {
namespace {

platform::text::TextRenderer* g_renderer = nullptr;
double g_contentScale = 1;

double wholeScale(double scale) {
  if (!std::isfinite(scale)) return 1;
  // A ratio a rounding error above a whole number is that number.
  return std::clamp(std::ceil(scale - 1e-6), 1.0, platform::text::TextRenderer::MAX_SCALE);
}

// Pixels of a layout box; the renderer caps the sides, so only non-numbers need a value.
int boxSide(double side) {
  if (!std::isfinite(side)) return platform::text::TextRenderer::DEFAULT_BOX_SIDE;
  return static_cast<int>(std::clamp(std::ceil(side), -1.0, 1e9));
}

}  // namespace

void initSharedTextRenderer(platform::text::TextRenderer* renderer) { g_renderer = renderer; }

platform::text::TextRenderer* sharedTextRenderer() { return g_renderer; }

void setTextContentScale(double scale) {
  const double whole = wholeScale(scale);
  if (whole == g_contentScale) return;
  g_contentScale = whole;
  // Texts on show draw again at the new scale when next drawn: that needs a frame.
  platform::scene::markDirty();
  platform::log::info("SharedTextRenderer", "texts are drawn at " + std::to_string(static_cast<int>(whole)) + "x");
}

double textContentScale() { return g_contentScale; }

double contentScaleFor(double stageWidth, double designWidth) {
  if (!(designWidth > 0)) return 1;
  return wholeScale(stageWidth / designWidth);
}

std::optional<platform::text::RenderedText> renderShared(std::string_view component, std::string_view text,
                                                         const platform::text::TextStyle& style, double boxWidth,
                                                         double boxHeight) {
  if (!g_renderer) {
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(component)).second) {
      platform::log::warn(component, "no text renderer is set; texts are not drawn");
    }
    return std::nullopt;
  }
  return g_renderer->render(text, style, boxSide(boxWidth), boxSide(boxHeight), g_contentScale);
}

}  // namespace mobile::locale
