/*
 * Rewrites the hex colours of an SVG through a palette and leaves the other text of its values as
 * written. The document is parsed as XML and walked element by element. Paint attributes go
 * straight to the value scanner, while style attributes and style sheets go through a small CSS
 * scanner that finds the colour properties and passes on their values. Colours written as names or
 * functions are not changed. The tree is then written out as text again.
 */
#include "atlas/SvgRepaint.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace tools::atlas {
namespace {

// The character functions are undefined for negative values, hence the cast to unsigned char here
// and below.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A character that continues a name or a number: "#abc" followed by one of these is no colour.
bool continuesWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; }

bool startsName(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; }

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// "#rgb", "#rrggbb", "#rgba" or "#rrggbbaa" repainted; the alpha digits are kept as written.
std::string repaintHex(std::string_view token, const platform::ColourPalette& palette) {
  const std::string_view digits = token.substr(1);
  if (digits.size() == 3 || digits.size() == 6) return palette.mapText(token);
  // Splits off the alpha, which the palette does not see: "#abcd" maps "#abc" and appends "dd",
  // while "#11223380" maps "#112233" and appends "80". Doubling the single digit gives the same
  // alpha in two-digit form.
  const size_t colourDigits = digits.size() == 4 ? 3 : 6;
  std::string alpha(digits.substr(colourDigits));
  if (alpha.size() == 1) alpha += alpha;
  return palette.mapText(token.substr(0, 1 + colourDigits)) + alpha;
}

// Drops an XML prefix, so "svg:style" is handled like "style"; a name without a colon is returned
// whole.
std::string_view localName(std::string_view name) {
  const auto colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void repaintElement(pugi::xml_node element, const platform::ColourPalette& palette) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    if (isColourProperty(localName(name))) {
      attribute.set_value(repaintPaint(attribute.value(), palette).c_str());
    } else if (name == "style") {
      attribute.set_value(repaintDeclarations(attribute.value(), palette).c_str());
    }
  }
  // Text is treated as CSS only directly inside a style element. Words in a text element that
  // happen to look like "fill: #abc" stay as they are.
  const bool sheet = localName(element.name()) == "style";
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_element) {
      repaintElement(child, palette);
    } else if (sheet && (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)) {
      child.set_value(repaintDeclarations(child.value(), palette).c_str());
    }
  }
}

}  // namespace

// Compares the whole name without regard to case, so "FILL" matches but "fill-opacity" does not.
bool isColourProperty(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kNames{"fill",           "stroke", "stop-color", "flood-color",
                                                          "lighting-color", "color",  "solid-color"};
  const std::string low = lowered(name);
  return std::find(kNames.begin(), kNames.end(), low) != kNames.end();
}

std::string repaintPaint(std::string_view value, const platform::ColourPalette& palette) {
  std::string out;
  size_t i = 0;
  while (i < value.size()) {
    // A reference such as url(#fade) is copied untouched, because its id could pass for a
    // four-digit colour. Without a closing bracket the rest of the value is copied.
    if (value.size() - i >= 4 && lowered(value.substr(i, 4)) == "url(") {
      const size_t close = value.find(')', i);
      const size_t end = close == std::string_view::npos ? value.size() : close + 1;
      out += value.substr(i, end - i);
      i = end;
      continue;
    }
    const bool tokenStart = value[i] == '#' && (i == 0 || !continuesWord(value[i - 1]));
    if (tokenStart) {
      size_t end = i + 1;
      while (end < value.size() && isHex(value[end])) ++end;
      const size_t digits = end - i - 1;
      const bool whole = end == value.size() || !continuesWord(value[end]);
      // Other lengths are no colour: "#12345" is copied character by character, and so is "#abcx",
      // whose hex run is followed by more of a word.
      if (whole && (digits == 3 || digits == 4 || digits == 6 || digits == 8)) {
        out += repaintHex(value.substr(i, end - i), palette);
        i = end;
        continue;
      }
    }
    out += value[i++];
  }
  return out;
}

// Walks the text once, copying everything except the values of colour properties. It tracks no
// blocks or selectors, so the same code serves a style attribute and a whole sheet.
std::string repaintDeclarations(std::string_view css, const platform::ColourPalette& palette) {
  std::string out;
  size_t i = 0;
  while (i < css.size()) {
    // Comments and quoted strings are copied whole, so a property name or a semicolon inside them
    // has no effect on the scan.
    if (css.compare(i, 2, "/*") == 0) {
      const size_t close = css.find("*/", i + 2);
      const size_t end = close == std::string_view::npos ? css.size() : close + 2;
      out += css.substr(i, end - i);
      i = end;
      continue;
    }
    if (css[i] == '"' || css[i] == '\'') {
      const size_t close = css.find(css[i], i + 1);
      const size_t end = close == std::string_view::npos ? css.size() : close + 1;
      out += css.substr(i, end - i);
      i = end;
      continue;
    }
    // A name, read whole so that "#fill" or "a-fill" never counts as the property.
    if (startsName(css[i]) && (i == 0 || (!continuesWord(css[i - 1]) && css[i - 1] != '#' && css[i - 1] != '.'))) {
      size_t end = i;
      while (end < css.size() && continuesWord(css[end])) ++end;
      const std::string_view name = css.substr(i, end - i);
      out += name;
      i = end;
      size_t colon = i;
      while (colon < css.size() && std::isspace(static_cast<unsigned char>(css[colon]))) ++colon;
      // A property name counts only when a colon follows, possibly after spaces; an element
      // selector named like a property is otherwise just copied.
      if (isColourProperty(name) && colon < css.size() && css[colon] == ':') {
        // The value ends at a semicolon or a brace, since the last declaration of a block may have
        // no semicolon. The end character itself is left for the main loop to copy.
        size_t stop = colon + 1;
        while (stop < css.size() && css[stop] != ';' && css[stop] != '}' && css[stop] != '{') ++stop;
        out += css.substr(i, colon + 1 - i);
        out += repaintPaint(css.substr(colon + 1, stop - colon - 1), palette);
        i = stop;
      }
      continue;
    }
    if (continuesWord(css[i])) {
      // The rest of a word that is no name of its own (after '#', '.', a digit): copy it whole.
      size_t end = i;
      while (end < css.size() && continuesWord(css[end])) ++end;
      out += css.substr(i, end - i);
      i = end;
      continue;
    }
    out += css[i++];
  }
  return out;
}

bool repaintSvg(std::string_view svg, const platform::ColourPalette& palette, std::string& out, std::string& error) {
  pugi::xml_document document;
  // Whitespace-only text is kept: between the spans of a <text> it is part of the words.
  const unsigned options = pugi::parse_full | pugi::parse_ws_pcdata;
  // On a parse failure `out` is left untouched and `error` gives the byte offset.
  const pugi::xml_parse_result parsed = document.load_buffer(svg.data(), svg.size(), options);
  if (!parsed) {
    error = std::string("not well-formed XML at offset ") + std::to_string(parsed.offset) + ": " + parsed.description();
    return false;
  }
  for (pugi::xml_node node : document.children())
    if (node.type() == pugi::node_element) repaintElement(node, palette);
  std::ostringstream text;
  // Raw format adds no indentation, which would become extra text between spans. A declaration
  // present in the source is a node of the tree and is still written; the flag only stops pugixml
  // from adding one.
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  out = text.str();
  return true;
}

}  // namespace tools::atlas
