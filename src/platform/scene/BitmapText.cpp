/*
 * Turns a text into placed glyphs and draws them. Setters that affect placement only mark the
 * layout stale; layout() runs when textBounds() or render() next needs it, so several changes in a
 * row cost one pass. It decodes the text, lines the glyphs up in font units, picks a scale, aligns
 * the lines in the box and stores the result in _glyphs, which render() merely walks.
 */
#include "platform/scene/BitmapText.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/RenderSupport.h"

namespace platform::scene {

std::vector<int> decodeUtf8(const std::string& text) {
  std::vector<int> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. 0 marks a byte that
    // cannot start a character.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Drops the length bits; each further byte then adds six bits. For C3 A9, 0xC3 & 0x1F is 3 and
    // (3 << 6) | 0x29 is 233, which is U+00E9.
    int cp = len == 1 ? c : c & (0xFF >> (len + 1));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a broken sequence only its first byte is skipped, so C3 41 gives the replacement
    // character and then 'A'.
    i += ok ? len : 1;
  }
  return out;
}

BitmapText::BitmapText(double boxWidth, double boxHeight, std::string text, std::string fontName, double fontSize,
                       std::uint32_t color)
    : _boxW(boxWidth),
      _boxH(boxHeight),
      _text(std::move(text)),
      _fontName(std::move(fontName)),
      _fontSize(fontSize),
      _color(color) {}

void BitmapText::setText(const std::string& text) {
  if (text == _text) return;
  _text = text;
  _needsLayout = true;
  markDirty();
}

// The colour is read while drawing, so the layout stays valid.
void BitmapText::setColor(std::uint32_t color) {
  _color = color;
  markDirty();
}

#define BITMAP_TEXT_SETTER(name, type, field) \
  void BitmapText::name(type v) { \
    field = v; \
    _needsLayout = true; \
    markDirty(); \
  }
BITMAP_TEXT_SETTER(setFontSize, double, _fontSize)
BITMAP_TEXT_SETTER(setHAlign, HAlign, _hAlign)
BITMAP_TEXT_SETTER(setVAlign, VAlign, _vAlign)
BITMAP_TEXT_SETTER(setAutoScale, bool, _autoScale)
#undef BITMAP_TEXT_SETTER

void BitmapText::setBoxSize(double w, double h) {
  _boxW = w;
  _boxH = h;
  _needsLayout = true;
  markDirty();
}

Rect BitmapText::textBounds() {
  if (_needsLayout) layout();
  return _textBounds;
}

void BitmapText::layout() {
  _needsLayout = false;
  // Emptied before _font can change, as the glyphs point into the font's characters.
  _glyphs.clear();
  _textBounds = {};
  if (!_font || _font->name() != _fontName) _font = BitmapFont::get(_fontName);
  if (!_font) {
    log::warn("BitmapText", "font '" + _fontName + "' is not registered");
    return;
  }
  struct Line {
    std::vector<Glyph> glyphs;
    double width = 0;
  };
  std::vector<Line> lines(1);
  for (int cp : decodeUtf8(_text)) {
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    const BitmapChar* ch = _font->charFor(cp);
    if (!ch) ch = _font->charFor('?');
    if (!ch) continue;
    Line& line = lines.back();
    line.glyphs.push_back({ch, line.width + ch->xOffset, ch->yOffset, 1});
    line.width += ch->xAdvance;
  }
  double contentW = 0;
  for (const auto& line : lines) contentW = std::max(contentW, line.width);
  const double contentH = _font->lineHeight() * static_cast<double>(lines.size());
  double scale = _fontSize / _font->size();
  if (_autoScale && contentW * scale > 0) {
    // Auto-scaling only shrinks: content 400 wide at scale 0.5 gets 100 / 400 = 0.25 in a box 100
    // wide, while a box 300 wide leaves it at 0.5, height permitting.
    scale = std::min({scale, _boxW / contentW, contentH > 0 ? _boxH / contentH : scale});
  }
  const double blockH = contentH * scale;
  const double top = _vAlign == VAlign::Top ? 0 : _vAlign == VAlign::Bottom ? _boxH - blockH : (_boxH - blockH) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    const double w = lines[i].width * scale;
    // Each line is aligned by the sum of its advances; one wider than the box gets a negative
    // offset when centred or right-aligned.
    const double left = _hAlign == HAlign::Left ? 0 : _hAlign == HAlign::Right ? _boxW - w : (_boxW - w) / 2;
    const double lineTop = top + _font->lineHeight() * scale * static_cast<double>(i);
    for (const auto& g : lines[i].glyphs) {
      _glyphs.push_back({g.ch, left + g.x * scale, lineTop + g.y * scale, scale});
      if (g.ch->texture) {
        _textBounds = _textBounds.united({left + g.x * scale, lineTop + g.y * scale, g.ch->texture->width() * scale,
                                          g.ch->texture->height() * scale});
      }
    }
  }
}

void BitmapText::render(RenderSupport& support, const Matrix& matrix, double parentAlpha) {
  if (RenderSupport::textHidden()) return;
  if (_needsLayout) layout();
  const double a = parentAlpha * alpha();
  for (const auto& g : _glyphs) {
    if (!g.ch->texture) continue;
    const Texture& t = *g.ch->texture;
    support.drawTexture(t, t.area(), {g.x, g.y, t.width() * g.scale, t.height() * g.scale}, matrix, _color, a);
  }
}

}  // namespace platform::scene
