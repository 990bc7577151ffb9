#pragma once
// A look's colours: how each colour of the light look is drawn in another look. The asset tool
// repaints the SVG sources through it and the game maps the colours it sets in code through the
// same table, so pictures and texts agree.
//
// The text form, one entry a line ('#' starts a comment when it is not a colour):
//   #fffcf3 #1f2530     light colour, then the colour it becomes
// A colour the table does not name keeps its hue and saturation and has its lightness
// turned over (HSL L becomes 1 - L), so a new drawing is never left in the light look.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ColourPalette {
 public:
  // The identity: every colour maps to itself (the light look).
  ColourPalette() = default;

  // Reads the text form; nullopt with `error` naming the first bad line (number and text).
  static std::optional<ColourPalette> parse(std::string_view text, std::string* error = nullptr);
  // Reads a file in the text form; nullopt with `error` when it is missing or bad.
  static std::optional<ColourPalette> load(const std::string& path, std::string* error = nullptr);

  // 0xRRGGBB in, 0xRRGGBB out; bits above the 24 are kept (an alpha byte stays as it is).
  std::uint32_t map(std::uint32_t rgb) const;
  // "#rrggbb" (or "#rgb") in, "#rrggbb" out; text that is no such colour comes back unchanged.
  std::string mapText(std::string_view colour) const;

  bool identity() const { return !_turnsOver; }
  const std::map<std::uint32_t, std::uint32_t>& entries() const { return _entries; }

  // The rule for colours the table does not name.
  static std::uint32_t turnOverLightness(std::uint32_t rgb);
  // "#rrggbb" or "#rgb" (either case) as 0xRRGGBB.
  static std::optional<std::uint32_t> parseColour(std::string_view text);
  static std::string toText(std::uint32_t rgb);

 private:
  std::map<std::uint32_t, std::uint32_t> _entries;
  bool _turnsOver = false;  // a parsed palette; the default one maps nothing
};

}  // namespace platform
