#pragma once
// Turns any text of the sixteen languages into a picture: Pango shapes it (Arabic joined and
// right to left, regional Han forms by language), Cairo draws it, and the results of recent
// requests are kept. One per program, used on the main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontFamilies.h"
#include "platform/text/RenderCache.h"
#include "platform/text/RenderedText.h"
#include "platform/text/TextStyle.h"

namespace platform::text {

class PangoRasterizer;

class TextRenderer {
 public:
  static constexpr int DEFAULT_BOX_SIDE = 2048;
  static constexpr std::size_t DEFAULT_CACHE_CAPACITY = 256;

  // `families` stand behind every requested family; each one fontconfig does not know is
  // logged once, and Pango falls back past it. Fontconfig and Pango are opened by the first
  // text drawn, not here: a program's first frame needs no text.
  explicit TextRenderer(std::vector<std::string> families = applicationFamilies(),
                        std::size_t cacheCapacity = DEFAULT_CACHE_CAPACITY);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Lines break at line feeds and wrap at word boundaries at `boxWidth`; lines that start
  // below `boxHeight` are left out. Broken UTF-8 is drawn with U+FFFD in place of the bad
  // bytes. An empty text gives a 1 x 1 transparent picture.
  // `scale` draws the same layout at that many pixels per unit (from 1 to MAX_SCALE): the
  // picture is `scale` times as large and every measure in units stays as at 1.
  RenderedText render(std::string_view utf8, const TextStyle& style, int boxWidth = DEFAULT_BOX_SIDE,
                      int boxHeight = DEFAULT_BOX_SIDE, double scale = 1);
  static constexpr double MAX_SCALE = 4;

  std::size_t cachedCount() const { return _cache.size(); }
  // Whether the fonts have been opened yet (by a text with something to draw).
  bool fontsOpened() const { return _rasterizer != nullptr; }

 private:
  PangoRasterizer& rasterizer();
  RenderedText renderUncached(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight, double scale);

  std::vector<std::string> _families;
  std::unique_ptr<PangoRasterizer> _rasterizer;
  RenderCache _cache;
};

}  // namespace platform::text
