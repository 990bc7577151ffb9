#include "sudoku/configuration/fonts/BitmapFonts.h"

#include <string>

#include "platform/assets/BitmapFontParser.h"
#include "platform/core/Log.h"
#include "platform/io/AppDirectory.h"
#include "sudoku/configuration/AssetsLoader.h"

namespace sudoku::configuration::fonts {
namespace {
// A descriptor of the game's fonts is a few kilobytes; this is far above any real one.
constexpr std::size_t kMaxDescriptorBytes = 1024 * 1024;

std::string descriptorSuffix(double scale) {
  if (scale == 1) return "";
  std::string number = std::to_string(scale);
  number.erase(number.find_last_not_of('0') + 1);
  if (!number.empty() && number.back() == '.') number.pop_back();
  return "@" + number + "x";
}
}  // namespace

void BitmapFonts::loadBitmapFonts() {
  auto* manager = AssetsLoader::assetManager();
  for (const char* name : {"BoardNumbers", "UserNumbers"}) {
    // The descriptors ship beside the atlas in the application directory, one per resolution
    // of the atlas: the 2x atlas's pictures are described by "<name>@2x.fnt".
    auto picture = manager ? manager->getTexture(name) : nullptr;
    const std::string file = std::string(name) + descriptorSuffix(picture ? picture->scale() : 1) + ".fnt";
    std::string readError;
    const auto descriptor = AssetsLoader::applicationDirectory().readText(file, readError, kMaxDescriptorBytes);
    const std::string* xml = descriptor ? &*descriptor : nullptr;
    if (!xml || !picture) {
      platform::log::error("BitmapFonts", std::string("font ") + name + " is missing (" +
                                              (xml ? std::string("picture") : "descriptor: " + readError) + ")");
      continue;
    }
    std::string error;
    auto font = platform::assets::parseBitmapFont(*xml, picture, name, error);
    if (!font) {
      platform::log::error("BitmapFonts", std::string("font ") + name + " is broken: " + error);
      continue;
    }
    if (!error.empty()) platform::log::warn("BitmapFonts", std::string("font ") + name + ": " + error);
    platform::scene::BitmapFont::registerFont(font);
  }
}

}  // namespace sudoku::configuration::fonts
