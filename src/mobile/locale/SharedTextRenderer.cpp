#include "mobile/locale/SharedTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/text/TextRenderer.h"

namespace mobile::locale {
namespace {

platform::text::TextRenderer* g_renderer = nullptr;

// Pixels of a layout box; the renderer caps the sides, so only non-numbers need a value.
int boxSide(double side) {
  if (!std::isfinite(side)) return platform::text::TextRenderer::DEFAULT_BOX_SIDE;
  return static_cast<int>(std::clamp(std::ceil(side), -1.0, 1e9));
}

}  // namespace

void initSharedTextRenderer(platform::text::TextRenderer* renderer) { g_renderer = renderer; }

platform::text::TextRenderer* sharedTextRenderer() { return g_renderer; }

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
  return g_renderer->render(text, style, boxSide(boxWidth), boxSide(boxHeight));
}

}  // namespace mobile::locale
