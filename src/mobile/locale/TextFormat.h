#pragma once
// The format of a rendered text: colour, font, size and alignment, with the names the
// screens use ("center", "middle", "embeddedCFF").

#include <cstdint>
#include <string>

#include "platform/text/TextStyle.h"

namespace mobile::locale {

struct TextFormat {
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  // The font is always the one embedded with the application; kept for the screens that name it.
  std::string fontLookup = "embeddedCFF";
  std::string fontFamily = "Bitstream Cyberbit";
  double fontSize = 12;
  // How the lines of a text align among themselves: "left" (or "start"), "right" (or
  // "end"), "center".
  std::string textAlign = "center";
  // Alignment inside the layout box, which the drawn picture is cropped from; kept as given.
  std::string verticalAlign = "middle";
  // Language for shaping and regional glyph forms; empty means the current game language.
  std::string locale;
  // Heavier strokes, for texts too small to read in the regular weight.
  bool bold = false;

  friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// The renderer's style for `format`; the language falls back to LocaleManager's.
platform::text::TextStyle textStyleOf(const TextFormat& format);

}  // namespace mobile::locale
