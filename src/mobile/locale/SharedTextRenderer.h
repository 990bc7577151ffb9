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

// Lays `text` out in a box; none (and one log line per caller) while no renderer is set.
std::optional<platform::text::RenderedText> renderShared(std::string_view component, std::string_view text,
                                                         const platform::text::TextStyle& style, double boxWidth,
                                                         double boxHeight);

}  // namespace mobile::locale
