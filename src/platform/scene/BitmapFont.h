#pragma once
// A bitmap font: one texture per glyph (regions of the font's picture) with its metrics, and a
// registry of fonts by name.

#include <map>
#include <memory>
#include <string>

#include "platform/scene/Texture.h"

namespace platform::scene {

struct BitmapChar {
  int id = 0;
  std::shared_ptr<Texture> texture;  // may be null for a glyph without pixels (a space)
  double xOffset = 0, yOffset = 0, xAdvance = 0;
};

class BitmapFont {
 public:
  BitmapFont(std::string name, double size, double lineHeight, double baseline);

  const std::string& name() const { return _name; }
  double size() const { return _size; }
  double lineHeight() const { return _lineHeight; }
  double baseline() const { return _baseline; }
  void addChar(BitmapChar c) { _chars[c.id] = std::move(c); }
  const BitmapChar* charFor(int codePoint) const;
  int charCount() const { return static_cast<int>(_chars.size()); }

  static void registerFont(const std::shared_ptr<BitmapFont>& font);
  static std::shared_ptr<BitmapFont> get(const std::string& name);
  static void unregisterAll();

 private:
  std::string _name;
  double _size, _lineHeight, _baseline;
  std::map<int, BitmapChar> _chars;
};

}  // namespace platform::scene
