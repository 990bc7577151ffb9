/*
 * Answers text requests from a cache and draws only on a miss. render settles scale and colour,
 * which become part of the key; renderUncached then repairs the text, limits font size and box,
 * and passes them with the family list to the rasterizer. The key holds text, size and box as
 * requested, so their warnings are not repeated on a cache hit, whereas a bad scale is reported at
 * each call.
 */
#include "platform/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Look.h"
#include "platform/text/PangoRasterizer.h"
#include "platform/text/Utf8.h"

namespace platform::text {
namespace {

constexpr std::string_view COMPONENT = "TextRenderer";
constexpr double MIN_FONT_SIZE = 1;
constexpr double MAX_FONT_SIZE = 2048;
// Far beyond any picture, and small enough that Pango's units (1/1024 pixel) fit an int.
constexpr int MAX_BOX_SIDE = 1 << 20;

void warnAboutMissingFamilies(const std::vector<std::string>& families) {
  for (const auto& family : missingFamilies(families)) {
    log::warn(COMPONENT, "font family '" + family + "' is not installed; falling back");
  }
}

double usableFontSize(double size) {
  if (std::isfinite(size) && size >= MIN_FONT_SIZE && size <= MAX_FONT_SIZE) return size;
  // NaN and the infinities become the minimum, since clamping cannot make NaN usable. Finite sizes
  // go to the nearer limit: 5000 becomes 2048 and 0.25 becomes 1.
  const double usable = std::isfinite(size) ? std::clamp(size, MIN_FONT_SIZE, MAX_FONT_SIZE) : MIN_FONT_SIZE;
  log::warn(COMPONENT, "font size " + std::to_string(size) + " is out of range; using " + std::to_string(usable));
  return usable;
}

int usableBoxSide(int side) {
  // Oversized boxes are cut silently; only zero and negative sides are logged.
  if (side >= 1) return std::min(side, MAX_BOX_SIDE);
  log::warn(COMPONENT, "box side " + std::to_string(side) + " is not positive; using 1");
  return 1;
}

double usableScale(double scale) {
  if (std::isfinite(scale) && scale >= 1 && scale <= TextRenderer::MAX_SCALE) return scale;
  const double usable = std::isfinite(scale) ? std::clamp(scale, 1.0, TextRenderer::MAX_SCALE) : 1.0;
  log::warn(COMPONENT, "text scale " + std::to_string(scale) + " is out of range; using " + std::to_string(usable));
  return usable;
}

RenderedText emptyText(double scale) {
  RenderedText result;
  // Rounded up to whole pixels: a scale of 1.5 gives a 2 x 2 picture.
  const int side = static_cast<int>(std::ceil(scale));
  result.image = Image(side, side);
  result.scale = scale;
  return result;
}

}  // namespace

TextRenderer::TextRenderer(std::vector<std::string> families, std::size_t cacheCapacity)
    : _families(std::move(families)), _cache(cacheCapacity) {}

PangoRasterizer& TextRenderer::rasterizer() {
  if (!_rasterizer) {
    _rasterizer = std::make_unique<PangoRasterizer>();
    // Inside the creation branch, so the font check runs once per renderer and not per text.
    warnAboutMissingFamilies(_families);
  }
  return *_rasterizer;
}

// Defined here because destroying the unique_ptr needs the complete PangoRasterizer, which the
// header only declares.
TextRenderer::~TextRenderer() = default;

RenderedText TextRenderer::render(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight,
                                  double scale) {
  const double usable = usableScale(scale);
  // The style's colour is the light look's; the text is drawn in the current look's. Keyed by
  // the colour drawn, the cache keeps both looks' pictures apart.
  TextStyle drawn = style;
  drawn.color = LookState::colour(style.color);
  // Uses the limited scale, so requests at 4 and at 8 share one entry.
  RenderKey key{std::string(utf8), drawn, boxWidth, boxHeight, usable};
  // Returns a copy, as the cached pointer is only good until the next insert or clear.
  if (const RenderedText* cached = _cache.find(key)) return *cached;
  RenderedText result = renderUncached(utf8, drawn, boxWidth, boxHeight, usable);
  _cache.insert(std::move(key), result);
  return result;
}

RenderedText TextRenderer::renderUncached(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight,
                                          double scale) {
  // Comes before rasterizer() so that an empty text opens no fonts; the rasterizer also requires
  // text that is not empty.
  if (utf8.empty()) return emptyText(scale);
  bool replaced = false;
  const std::string text = toValidUtf8(utf8, replaced);
  if (replaced) log::warn(COMPONENT, "text is not valid UTF-8; bad bytes shown as U+FFFD");

  TextStyle usable = style;
  usable.size = usableFontSize(style.size);
  return rasterizer().render(text, usable, familyListFor(style.family, _families, style.language),
                             usableBoxSide(boxWidth), usableBoxSide(boxHeight), scale);
}

}  // namespace platform::text
