#pragma once
// Text drawn with a registered bitmap font inside a fixed box: aligned in the box and, with
// auto-scale, shrunk to fit it (never enlarged).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/BitmapFont.h"
#include "platform/scene/DisplayObject.h"

namespace platform::scene {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class BitmapText : public DisplayObject {
 public:
  BitmapText(double boxWidth, double boxHeight, std::string text, std::string fontName, double fontSize,
             std::uint32_t color = 0xFFFFFF);

  const std::string& text() const { return _text; }
  void setText(const std::string& text);
  void setColor(std::uint32_t color);
  std::uint32_t color() const { return _color; }
  void setFontSize(double size);
  void setHAlign(HAlign a);
  void setVAlign(VAlign a);
  void setAutoScale(bool on);
  void setBoxSize(double w, double h);

  // The rectangle the glyphs cover inside the box, after alignment and scaling.
  Rect textBounds();

  void render(RenderSupport& support, const Matrix& matrix, double parentAlpha) override;

 protected:
  Rect localBounds() const override { return {0, 0, _boxW, _boxH}; }

 private:
  struct Glyph {
    const BitmapChar* ch;
    double x, y, scale;
  };
  void layout();

  double _boxW, _boxH;
  std::string _text, _fontName;
  double _fontSize;
  std::uint32_t _color;
  HAlign _hAlign = HAlign::Center;
  VAlign _vAlign = VAlign::Center;
  bool _autoScale = false;
  bool _needsLayout = true;
  std::shared_ptr<BitmapFont> _font;
  std::vector<Glyph> _glyphs;
  Rect _textBounds;
};

using BitmapTextPtr = std::shared_ptr<BitmapText>;

// Code points of a UTF-8 text; malformed bytes become U+FFFD.
std::vector<int> decodeUtf8(const std::string& text);

}  // namespace platform::scene
