// atlas_builder [--name <atlas>] [--scale <n>] [--look <palette>] [--only atlas|pictures]
//               <art-dir> <output-dir>
//
// Builds the game's picture assets from hand-written SVGs:
//   <art-dir>/textures.txt     names of the atlas pictures, each drawn in <art-dir>/<name>.svg
//   <art-dir>/fonts/*.font     bitmap fonts (see atlas/BitmapFont.h), packed into the atlas too
//   <art-dir>/standalone.txt   pictures written as their own PNG: "name [WxH] [svg] [light]"
//                              (svg: copy the SVG too; light: the light look only, the icon)
// and writes <atlas>.png, <atlas>.xml, <font>.fnt and the standalone PNGs. The atlas is
// Sudoku_Game unless --name says otherwise (a popup with pictures of its own, say).
// --scale 2 writes the same atlas for displays of two pixels per unit instead: <atlas>@2x.png,
// <atlas>@2x.xml and <font>@2x.fnt, every region and glyph exactly twice its 1x size (the page
// may then be up to twice as large); the standalone pictures are written by the 1x run only.
// --look <dir>/dark.palette paints every picture through that palette (ColourPalette.h) and
// names the files after it: <atlas>-dark.png, <atlas>-dark@2x.xml, <font>-dark.fnt,
// <picture>-dark.png. Only the pixels and the file names differ: the regions and glyph
// rectangles are the light look's, so the game can swap one page's pixels for the other's.
// --only atlas leaves out the standalone pictures, --only pictures writes nothing else, so the
// two can be built side by side.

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
#include "platform/core/ColourPalette.h"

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

// What one run draws and how its files are named.
struct Look {
  platform::ColourPalette palette;  // the identity: the light look
  std::string suffix;               // "" or "-<palette name>", before the scale's "@2x"
};

bool loadTexturePictures(const fs::path& artDir, int scale, const Look& look, std::vector<AtlasPicture>& pictures,
                         std::string& error) {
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
    if (!rasterSvg(svg.string(), picture.image, why, 0, 0, scale, look.palette)) {
      error = "cannot read art for texture '" + name + "' (" + svg.string() + "): " + why;
      return false;
    }
    pictures.push_back(std::move(picture));
  }
  return true;
}

bool buildFonts(const fs::path& artDir, int scale, const Look& look, std::vector<BitmapFont>& fonts,
                std::string& error) {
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
    if (!buildBitmapFont(spec, fontDir.string(), font, error, scale, look.palette)) return false;
    fonts.push_back(std::move(font));
  }
  return true;
}

struct StandaloneEntry {
  std::string name;
  int width = 0;
  int height = 0;
  bool copySvg = false;
  bool lightOnly = false;
};

bool parseStandalone(const std::string& line, StandaloneEntry& entry) {
  std::istringstream words(line);
  words >> entry.name;
  std::string word;
  while (words >> word) {
    if (word == "svg") {
      entry.copySvg = true;
    } else if (word == "light") {
      entry.lightOnly = true;
    } else if (std::sscanf(word.c_str(), "%dx%d", &entry.width, &entry.height) != 2 || entry.width <= 0 ||
               entry.height <= 0) {
      return false;
    }
  }
  return !entry.name.empty();
}

bool writeStandalonePictures(const fs::path& artDir, const fs::path& outDir, const Look& look, std::string& error) {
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
    if (entry.lightOnly && !look.suffix.empty()) continue;
    const fs::path svg = artDir / (entry.name + ".svg");
    if (!fs::exists(svg)) {
      error = "missing art for picture '" + entry.name + "' (" + svg.string() + ")";
      return false;
    }
    platform::Image image;
    std::string why;
    if (!rasterSvg(svg.string(), image, why, entry.width, entry.height, 1, look.palette)) {
      error = "cannot read art for picture '" + entry.name + "' (" + svg.string() + "): " + why;
      return false;
    }
    bleedColourIntoTransparent(image);
    const std::string pngName = entry.name + look.suffix + ".png";
    if (!platform::savePng(image, (outDir / pngName).string(), why)) {
      error = "cannot write " + pngName + ": " + why;
      return false;
    }
    // The SVG itself is the light look's drawing.
    if (entry.copySvg && look.suffix.empty()) {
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

// The palette and its name: "<dir>/dark.palette" names the files "-dark".
bool loadLook(const std::string& path, Look& look, std::string& error) {
  const std::string name = fs::path(path).stem().string();
  if (!isAtlasName(name) || fs::path(path).extension() != ".palette") {
    error = "a look is a <name>.palette file: " + path;
    return false;
  }
  auto palette = platform::ColourPalette::load(path, &error);
  if (!palette) return false;
  look.palette = std::move(*palette);
  look.suffix = "-" + name;
  return true;
}

bool writeAtlas(const fs::path& artDir, const fs::path& outDir, const std::string& atlasName, int scale,
                const Look& look, std::string& error) {
  // The files of a scaled atlas carry the scale in their names, as the loader expects.
  const std::string suffix = look.suffix + (scale == 1 ? "" : "@" + std::to_string(scale) + "x");
  std::vector<AtlasPicture> pictures;
  if (!loadTexturePictures(artDir, scale, look, pictures, error)) return false;
  std::vector<BitmapFont> fonts;
  if (!buildFonts(artDir, scale, look, fonts, error)) return false;
  for (const BitmapFont& font : fonts) pictures.push_back({font.spec.name, font.sheet});
  for (AtlasPicture& picture : pictures) bleedColourIntoTransparent(picture.image);

  const int maxSide = kAtlasMaxSide * scale;
  const auto page = buildAtlasPage(pictures, maxSide);
  if (!page) {
    error = "the pictures do not fit on one " + std::to_string(maxSide) + " x " + std::to_string(maxSide) + " page";
    return false;
  }
  const std::string pngName = atlasName + suffix + ".png";
  if (!platform::savePng(page->image, (outDir / pngName).string(), error)) {
    error = "cannot write " + pngName + ": " + error;
    return false;
  }
  if (!writeText(outDir / (atlasName + suffix + ".xml"), textureAtlasXml(*page, pngName))) {
    error = "cannot write the atlas map";
    return false;
  }
  // A descriptor's page is the font's region of the atlas, named alike in every look.
  for (const BitmapFont& font : fonts) {
    const std::string fntName = font.spec.name + suffix + ".fnt";
    if (!writeText(outDir / fntName, bmfontXml(font))) {
      error = "cannot write " + fntName;
      return false;
    }
  }
  std::cout << "atlas_builder: " << pictures.size() << " pictures (" << fonts.size() << " fonts) on one "
            << page->image.width << " x " << page->image.height << " page\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string atlasName = kDefaultAtlasName;
  std::string lookPath;
  std::string only;
  int scale = 1;
  bool usable = true;
  while (args.size() > 2 && usable) {
    if (args[0] == "--name") {
      atlasName = args[1];
    } else if (args[0] == "--scale") {
      usable = args[1].size() == 1 && args[1][0] >= '1' && args[1][0] <= '4';
      if (usable) scale = args[1][0] - '0';
    } else if (args[0] == "--look") {
      lookPath = args[1];
    } else if (args[0] == "--only") {
      only = args[1];
      usable = only == "atlas" || only == "pictures";
    } else {
      usable = false;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  // The standalone pictures have no 2x twins.
  if (only == "pictures" && scale != 1) usable = false;
  if (!usable || args.size() != 2 || !isAtlasName(atlasName)) {
    std::cerr << "usage: atlas_builder [--name <atlas>] [--scale 1-4] [--look <name>.palette] "
                 "[--only atlas|pictures] <art-dir> <output-dir>\n";
    return 2;
  }
  const fs::path artDir = args[0];
  const fs::path outDir = args[1];
  std::string error;
  Look look;
  if (!lookPath.empty() && !loadLook(lookPath, look, error)) return fail(error);
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) return fail("cannot create " + outDir.string() + ": " + ec.message());

  if (only != "pictures" && !writeAtlas(artDir, outDir, atlasName, scale, look, error)) return fail(error);
  if (only != "atlas" && scale == 1 && !writeStandalonePictures(artDir, outDir, look, error)) return fail(error);
  return 0;
}
