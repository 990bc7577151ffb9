#include "sudoku/configuration/fonts/BitmapFonts.h"

#include "platform/assets/BitmapFontParser.h"
#include "platform/core/Log.h"
#include "platform/io/AppDirectory.h"
#include "sudoku/configuration/AssetsLoader.h"

namespace sudoku::configuration::fonts {
namespace {
// A descriptor of the game's fonts is a few kilobytes; this is far above any real one.
constexpr std::size_t kMaxDescriptorBytes = 1024 * 1024;
}  // namespace

void BitmapFonts::loadBitmapFonts() {
  auto* manager = AssetsLoader::assetManager();
  for (const char* name : {"BoardNumbers", "UserNumbers"}) {
    // The descriptors ship beside the atlas in the application directory.
    std::string readError;
    const auto descriptor =
        AssetsLoader::applicationDirectory().readText(std::string(name) + ".fnt", readError, kMaxDescriptorBytes);
    const std::string* xml = descriptor ? &*descriptor : nullptr;
    auto picture = manager ? manager->getTexture(name) : nullptr;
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
