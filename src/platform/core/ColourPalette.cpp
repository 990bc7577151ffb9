/*
 * Turns colours of one look into those of another. parse fills a table of 24-bit pairs, and map
 * consults it first and computes a counterpart through HSL only when the table has no entry.
 * mapText wraps the same lookup for colours written as text, so numbers and texts get equal
 * results.
 */
#include "platform/core/ColourPalette.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// The result is a view into `text`, valid only as long as that is. Stripping '\r' lets files with
// Windows line endings parse, since load opens them in binary mode.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One channel of HSL to RGB, with `t` as a fraction of the colour circle: it climbs from p to q
// over the first sixth, holds q up to a half, and is back at p by two thirds. Callers shift the
// hue by at most a third, so a single wrap is enough.
double hueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

}  // namespace

std::optional<std::uint32_t> ColourPalette::parseColour(std::string_view text) {
  // The length test comes first and also keeps front() away from an empty text.
  if (text.size() != 4 && text.size() != 7) return std::nullopt;
  if (text.front() != '#') return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text.substr(1)) {
    const int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  if (text.size() == 4) {
    const std::uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
    // Times 17 doubles a hex digit: #f80 has the digits 15, 8 and 0, which become 255, 136 and 0,
    // so 0xff8800.
    value = (r * 17) << 16 | (g * 17) << 8 | (b * 17);
  }
  return value;
}

std::string ColourPalette::toText(std::uint32_t rgb) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  // Six digits, from bit 20 down to bit 0; anything above the 24 colour bits is left out.
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(rgb >> shift) & 0xF];
  return text;
}

std::optional<ColourPalette> ColourPalette::parse(std::string_view text, std::string* error) {
  ColourPalette palette;
  // Set even if no entry follows: a palette parsed from an empty text still turns lightness over,
  // unlike the default one.
  palette._turnsOver = true;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string_view entry = trimmed(line);
    if (entry.empty()) continue;
    const auto gap = entry.find_first_of(" \t");
    const std::string_view first = entry.substr(0, gap);
    // Tried before the comment test because both start with '#': "# note" fails here and is
    // skipped, while a line starting with "#add" is read as an entry.
    const auto from = parseColour(first);
    if (!from) {
      if (entry.front() == '#') continue;  // a comment
      if (error) *error = "line " + std::to_string(number) + " is no colour: " + std::string(entry);
      return std::nullopt;
    }
    const std::string_view rest = gap == std::string_view::npos ? std::string_view{} : trimmed(entry.substr(gap));
    // Only the second word counts, so a note may follow it on the line.
    const std::string_view second = rest.substr(0, rest.find_first_of(" \t"));
    const auto to = parseColour(second);
    if (!to) {
      if (error) *error = "line " + std::to_string(number) + " names no colour to become: " + std::string(entry);
      return std::nullopt;
    }
    // A later line for the same colour wins.
    palette._entries[*from] = *to;
  }
  return palette;
}

std::optional<ColourPalette> ColourPalette::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

// Worked through for 0x330000: lightness 0.1, saturation 1 and hue 0 give l = 0.9, q = 1 and p =
// 0.8, so red becomes 1 and the others 0.8: 0xffcccc.
std::uint32_t ColourPalette::turnOverLightness(std::uint32_t rgb) {
  const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  const double lightness = (high + low) / 2;
  double hue = 0, saturation = 0;
  // Greys skip this, as d would be 0 and a divisor; with saturation 0 only the lightness counts,
  // so white becomes black.
  if (high > low) {
    const double d = high - low;
    saturation = lightness > 0.5 ? d / (2 - high - low) : d / (high + low);
    if (high == r) {
      // Adding 6 when g < b keeps the hue from going negative.
      hue = (g - b) / d + (g < b ? 6 : 0);
    } else if (high == g) {
      hue = (b - r) / d + 2;
    } else {
      hue = (r - g) / d + 4;
    }
    hue /= 6;
  }
  const double l = 1 - lightness;
  double nr = l, ng = l, nb = l;
  if (saturation > 0) {
    const double q = l < 0.5 ? l * (1 + saturation) : l + saturation - l * saturation;
    const double p = 2 * l - q;
    nr = hueToChannel(p, q, hue + 1.0 / 3);
    ng = hueToChannel(p, q, hue);
    nb = hueToChannel(p, q, hue - 1.0 / 3);
  }
  // Clamped before rounding, so a tiny floating-point excess can't spill into the neighbouring
  // channel's bits.
  const auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return channel(nr) << 16 | channel(ng) << 8 | channel(nb);
}

std::uint32_t ColourPalette::map(std::uint32_t rgb) const {
  if (!_turnsOver) return rgb;
  // Table keys have 24 bits, so the top byte is set aside for the lookup and put back afterwards.
  const std::uint32_t high = rgb & 0xFF000000u;
  const std::uint32_t colour = rgb & 0xFFFFFFu;
  const auto found = _entries.find(colour);
  return high | (found != _entries.end() ? found->second : turnOverLightness(colour));
}

std::string ColourPalette::mapText(std::string_view colour) const {
  const auto value = parseColour(colour);
  if (!value) return std::string(colour);
  // Even the identity palette normalises the spelling: "#ABC" comes back as "#aabbcc".
  return toText(map(*value));
}

}  // namespace platform
