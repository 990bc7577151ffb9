#pragma once
// How a text is drawn: font, size, colour, alignment of its lines and its language.

#include <cstdint>
#include <string>

namespace platform::text {

// Alignment of the lines of a text among themselves. For a paragraph whose direction
// resolves right to left, Pango reads Left and Right as the paragraph's start and end.
enum class TextAlign { Left, Center, Right };

struct TextStyle {
  // Empty, or the application font's name, means the application's font list.
  std::string family;
  double size = 16;                // pixels
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  TextAlign align = TextAlign::Left;
  // BCP 47 code ("ja", "zh", "ar"); picks regional glyph forms and shaping rules.
  std::string language;
  bool bold = false;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace platform::text
