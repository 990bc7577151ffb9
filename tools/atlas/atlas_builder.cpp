// atlas_builder [--name <atlas>] [--scale <n>] <art-dir> <output-dir>
//
// Builds the game's picture assets from hand-written SVGs:
//   <art-dir>/textures.txt     names of the atlas pictures, each drawn in <art-dir>/<name>.svg
//   <art-dir>/fonts/*.font     bitmap fonts (see atlas/BitmapFont.h), packed into the atlas too
//   <art-dir>/standalone.txt   pictures written as their own PNG: "name [WxH] [svg]"
// and writes <atlas>.png, <atlas>.xml, <font>.fnt and the standalone PNGs. The atlas is
// Sudoku_Game unless --name says otherwise (a popup with pictures of its own, say).
// --scale 2 writes the same atlas for displays of two pixels per unit instead: <atlas>@2x.png,
// <atlas>@2x.xml and <font>@2x.fnt, every region and glyph exactly twice its 1x size (the page
// may then be up to twice as large); the standalone pictures are written by the 1x run only.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/AtlasPage.h"
#include "atlas/BitmapFont.h"
#include "atlas/SvgRaster.h"
#include "atlas/TextureList.h"

namespace fs = std::filesystem;
using namespace tools::atlas;

namespace {

constexpr const char* kDefaultAtlasName = "Sudoku_Game";

// A file name of its own: no folder, nothing hidden.
bool isAtlasName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

int fail(const std::string& message) {
  std::cerr << "atlas_builder: " << message << "\n";
  return 1;
}

bool writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

bool loadTexturePictures(const fs::path& artDir, int scale, std::vector<AtlasPicture>& pictures, std::string& error) {
  std::vector<std::string> names;
  if (!readNameList((artDir / "textures.txt").string(), names, error)) return false;
  std::set<std::string> seen;
  for (const std::string& name : names) {
    if (!seen.insert(name).second) {
      error = "texture '" + name + "' is listed twice in textures.txt";
      return false;
    }
    const fs::path svg = artDir / (name + ".svg");
    if (!fs::exists(svg)) {
      error = "missing art for texture '" + name + "' (" + svg.string() + ")";
      return false;
    }
    AtlasPicture picture{name, {}};
    std::string why;
    if (!rasterSvg(svg.string(), picture.image, why, 0, 0, scale)) {
      error = "cannot read art for texture '" + name + "' (" + svg.string() + "): " + why;
      return false;
    }
    pictures.push_back(std::move(picture));
  }
  return true;
}

bool buildFonts(const fs::path& artDir, int scale, std::vector<BitmapFont>& fonts, std::string& error) {
  const fs::path fontDir = artDir / "fonts";
  if (!fs::is_directory(fontDir)) return true;
  std::vector<fs::path> specs;
  for (const auto& entry : fs::directory_iterator(fontDir))
    if (entry.path().extension() == ".font") specs.push_back(entry.path());
  std::sort(specs.begin(), specs.end());
  for (const fs::path& path : specs) {
    FontSpec spec;
    spec.name = path.stem().string();
    if (!readFontSpec(path.string(), spec, error)) return false;
    BitmapFont font;
    if (!buildBitmapFont(spec, fontDir.string(), font, error, scale)) return false;
    fonts.push_back(std::move(font));
  }
  return true;
}

struct StandaloneEntry {
  std::string name;
  int width = 0;
  int height = 0;
  bool copySvg = false;
};

bool parseStandalone(const std::string& line, StandaloneEntry& entry) {
  std::istringstream words(line);
  words >> entry.name;
  std::string word;
  while (words >> word) {
    if (word == "svg") {
      entry.copySvg = true;
    } else if (std::sscanf(word.c_str(), "%dx%d", &entry.width, &entry.height) != 2 || entry.width <= 0 ||
               entry.height <= 0) {
      return false;
    }
  }
  return !entry.name.empty();
}

bool writeStandalonePictures(const fs::path& artDir, const fs::path& outDir, std::string& error) {
  const fs::path list = artDir / "standalone.txt";
  if (!fs::exists(list)) return true;
  std::vector<std::string> lines;
  if (!readNameList(list.string(), lines, error)) return false;
  for (const std::string& line : lines) {
    StandaloneEntry entry;
    if (!parseStandalone(line, entry)) {
      error = "standalone.txt: cannot read the line '" + line + "'";
      return false;
    }
    const fs::path svg = artDir / (entry.name + ".svg");
    if (!fs::exists(svg)) {
      error = "missing art for picture '" + entry.name + "' (" + svg.string() + ")";
      return false;
    }
    platform::Image image;
    std::string why;
    if (!rasterSvg(svg.string(), image, why, entry.width, entry.height)) {
      error = "cannot read art for picture '" + entry.name + "' (" + svg.string() + "): " + why;
      return false;
    }
    bleedColourIntoTransparent(image);
    if (!platform::savePng(image, (outDir / (entry.name + ".png")).string(), why)) {
      error = "cannot write " + entry.name + ".png: " + why;
      return false;
    }
    if (entry.copySvg) {
      std::error_code ec;
      fs::copy_file(svg, outDir / svg.filename(), fs::copy_options::overwrite_existing, ec);
      if (ec) {
        error = "cannot copy " + svg.string() + ": " + ec.message();
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string atlasName = kDefaultAtlasName;
  int scale = 1;
  bool usable = true;
  while (args.size() > 2 && usable) {
    if (args[0] == "--name") {
      atlasName = args[1];
    } else if (args[0] == "--scale") {
      usable = args[1].size() == 1 && args[1][0] >= '1' && args[1][0] <= '4';
      if (usable) scale = args[1][0] - '0';
    } else {
      usable = false;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  if (!usable || args.size() != 2 || !isAtlasName(atlasName)) {
    std::cerr << "usage: atlas_builder [--name <atlas>] [--scale 1-4] <art-dir> <output-dir>\n";
    return 2;
  }
  // The files of a scaled atlas carry the scale in their names, as the loader expects.
  const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
  const fs::path artDir = args[0];
  const fs::path outDir = args[1];
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) return fail("cannot create " + outDir.string() + ": " + ec.message());

  std::string error;
  std::vector<AtlasPicture> pictures;
  if (!loadTexturePictures(artDir, scale, pictures, error)) return fail(error);
  std::vector<BitmapFont> fonts;
  if (!buildFonts(artDir, scale, fonts, error)) return fail(error);
  for (const BitmapFont& font : fonts) pictures.push_back({font.spec.name, font.sheet});
  for (AtlasPicture& picture : pictures) bleedColourIntoTransparent(picture.image);

  const int maxSide = kAtlasMaxSide * scale;
  const auto page = buildAtlasPage(pictures, maxSide);
  if (!page) {
    return fail("the pictures do not fit on one " + std::to_string(maxSide) + " x " + std::to_string(maxSide) +
                " page");
  }
  const std::string pngName = atlasName + suffix + ".png";
  if (!platform::savePng(page->image, (outDir / pngName).string(), error))
    return fail("cannot write " + pngName + ": " + error);
  if (!writeText(outDir / (atlasName + suffix + ".xml"), textureAtlasXml(*page, pngName)))
    return fail("cannot write the atlas map");
  for (const BitmapFont& font : fonts) {
    const std::string fntName = font.spec.name + suffix + ".fnt";
    if (!writeText(outDir / fntName, bmfontXml(font))) return fail("cannot write " + fntName);
  }
  if (scale == 1 && !writeStandalonePictures(artDir, outDir, error)) return fail(error);

  std::cout << "atlas_builder: " << pictures.size() << " pictures (" << fonts.size() << " fonts) on one "
            << page->image.width << " x " << page->image.height << " page\n";
  return 0;
}
