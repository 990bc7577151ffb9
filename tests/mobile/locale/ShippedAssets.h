/*
 * Gives the asset tests their list of languages, the directory of the source assets, a reader for
 * whole files and a UTF-8 check. A test typically builds a path for one language, reads its bytes
 * and passes them on to the check or the parser.
 */
#pragma once
// Access to the application directory of the source tree for the tests of its shipped texts.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace shipped {

inline constexpr std::array<std::string_view, 16> kLanguages = {"pt", "es", "de", "it", "fr", "en", "nl", "sv",
                                                                "zh", "ja", "ar", "ko", "ru", "tr", "fi", "pl"};

inline std::filesystem::path assetDir() { return SUDOKU_SOURCE_ASSET_DIR; }

// An empty optional means the file could not be opened; an empty file gives an empty string.
// Binary mode keeps CR bytes, so the tests see the bytes as stored.
inline std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
inline bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    int follow = 0;
    std::uint32_t code = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      follow = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      follow = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      follow = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // The last byte needed is at i + follow, so a sequence cut off by the end of the text is
    // refused before it is read.
    if (i + follow >= text.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
      code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += follow + 1;
  }
  return true;
}

}  // namespace shipped
