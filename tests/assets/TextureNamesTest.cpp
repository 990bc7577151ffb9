// Every picture name the game's code asks for is in the built atlas map (or is one of the
// pictures shipped beside it), so no screen ever shows a missing picture.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::set<std::string> atlasNames() {
  pugi::xml_document doc;
  const auto path = fs::path(SUDOKU_ASSET_DIR) / "Sudoku_Game.xml";
  EXPECT_TRUE(doc.load_file(path.c_str())) << path;
  std::set<std::string> names;
  for (const auto& sub : doc.child("TextureAtlas").children("SubTexture"))
    names.insert(sub.attribute("name").as_string());
  return names;
}

// Texture names are string literals with the atlas's prefixes.
std::map<std::string, std::string> namesInCode() {
  const std::regex literal(R"re("((?:Inicial_|Ingame_|Config_|loading_)[A-Za-z0-9_+\-]*)")re");
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(SUDOKU_SOURCE_DIR)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), literal); it != std::sregex_iterator(); ++it) {
      found.emplace((*it)[1].str(), fs::relative(entry.path(), SUDOKU_SOURCE_DIR).string());
    }
  }
  return found;
}

}  // namespace

TEST(TextureNames, EveryNameTheCodeAsksForIsInTheAtlas) {
  const auto atlas = atlasNames();
  ASSERT_FALSE(atlas.empty());
  const auto used = namesInCode();
  EXPECT_GT(used.size(), 10u) << "the scan found too few names to be looking at the game's code";
  std::string missing;
  for (const auto& [name, file] : used) {
    // A name ending in "_" is a prefix the code completes (language logos, loading frames).
    if (name.back() == '_') continue;
    if (!atlas.count(name)) missing += "  " + name + " (" + file + ")\n";
  }
  EXPECT_TRUE(missing.empty()) << "names asked for but not in Sudoku_Game.xml:\n" << missing;
}

TEST(TextureNames, TheBitmapFontsAndStandalonePicturesShip) {
  const auto atlas = atlasNames();
  for (const char* font : {"BoardNumbers", "UserNumbers"}) {
    EXPECT_TRUE(atlas.count(font)) << font;
    EXPECT_TRUE(fs::exists(fs::path(SUDOKU_ASSET_DIR) / (std::string(font) + ".fnt"))) << font;
  }
  for (const char* file :
       {"Splash_iPhone4_640x960.png", "Splash_LoaderBG.png", "Splash_LoaderBar.png", "application.xml"}) {
    EXPECT_TRUE(fs::exists(fs::path(SUDOKU_ASSET_DIR) / file)) << file;
  }
}
