#pragma once
// The one text renderer that every rendered text of the program draws with, given at start-up.

#include <optional>
#include <string_view>

#include "platform/text/RenderedText.h"
#include "platform/text/TextStyle.h"

namespace platform::text {
class TextRenderer;
}

namespace mobile::locale {

// Null forgets it.
void initSharedTextRenderer(platform::text::TextRenderer* renderer);
platform::text::TextRenderer* sharedTextRenderer();

// Device pixels per design unit that rendered texts are drawn at: whole numbers from 1, so a
// text's size in design units never changes with it. Set by the application from the stage's
// width at start and after every resize; texts on show draw again at the new scale the next
// time they are drawn. Out-of-range values are clamped.
void setTextContentScale(double scale);
double textContentScale();
// The content scale for a stage `stageWidth` wide showing a design `designWidth` wide: their
// ratio rounded up to a whole number, at least 1 and at most the renderer's largest scale.
double contentScaleFor(double stageWidth, double designWidth);

// Lays `text` out in a box at the content scale; none (and one log line per caller) while no
// renderer is set.
std::optional<platform::text::RenderedText> renderShared(std::string_view component, std::string_view text,
                                                         const platform::text::TextStyle& style, double boxWidth,
                                                         double boxHeight);

}  // namespace mobile::locale
