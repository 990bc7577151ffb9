/*
 * Looks up glyphs within a font and fonts by name. The registry shares ownership, so a font
 * dropped by unregisterAll() lives on while somebody else still holds it.
 */
#include "platform/scene/BitmapFont.h"

namespace platform::scene {
namespace {
std::map<std::string, std::shared_ptr<BitmapFont>>& registry() {
  static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
  return fonts;
}
}  // namespace

BitmapFont::BitmapFont(std::string name, double size, double lineHeight, double baseline)
    : _name(std::move(name)), _size(size), _lineHeight(lineHeight), _baseline(baseline) {}

// The pointer leads into the font's own map, so a caller that keeps it must keep the font alive
// too.
const BitmapChar* BitmapFont::charFor(int codePoint) const {
  auto it = _chars.find(codePoint);
  return it == _chars.end() ? nullptr : &it->second;
}

// A null font is ignored; an earlier font of the same name is replaced.
void BitmapFont::registerFont(const std::shared_ptr<BitmapFont>& font) {
  if (font) registry()[font->name()] = font;
}

std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

void BitmapFont::unregisterAll() { registry().clear(); }

}  // namespace platform::scene
