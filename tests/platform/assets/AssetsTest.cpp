/*
 * Checks how atlas maps, bitmap fonts and files queued on an asset manager become textures, and
 * what is reported when the input is bad. The parsing tests pair XML with a small page made in
 * memory and tell two outcomes apart: a broken document gives null with a reason, while a broken
 * region or glyph is left out and the rest stays usable. The manager tests queue files, call
 * loadQueue and then pump a TestHost, since results arrive on the host's turns and not inside the
 * call. The last test compares the real atlas and font at both scales.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/assets/AssetManager.h"
#include "platform/assets/BitmapFontParser.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/core/Log.h"
#include "platform/scene/BitmapText.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestHost.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"

using namespace platform;
using namespace platform::assets;
namespace fs = std::filesystem;

namespace {

// A missing file gives an empty string and no failure here, because the iterator of a stream that
// did not open equals the end iterator at once. The caller's check of the parse result catches it,
// as an empty document is not valid XML.
std::string readFixture(const std::string& name) {
  std::ifstream in(std::string(SUDOKU_TEST_DATA_DIR) + "/" + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Red encodes the position as x * 10 + y, which is unique on an 8 by 8 page and at most 77, so a
// single red value tells which page pixel a region starts at: 40 for (4, 0), but 4 for (0, 4).
std::shared_ptr<scene::Texture> pageTexture() {
  Image image(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image.at(x, y)[0] = static_cast<std::uint8_t>(x * 10 + y), image.at(x, y)[3] = 255;
  return scene::Texture::fromImage(std::move(image));
}

using platform::testing::LogCapture;

}  // namespace

TEST(Atlas, NamedRegionsShareThePictureAndBadEntriesAreReported) {
  std::string error;
  // The map holds faulty entries beside sound ones, so a filled error does not mean failure: the
  // atlas is still returned and the error lists what was left out.
  auto atlas = TextureAtlas::parse(readFixture("atlas.xml"), pageTexture(), error);
  ASSERT_TRUE(atlas);
  EXPECT_NE(error.find("OutsideThePicture"), std::string::npos) << error;
  EXPECT_NE(error.find("without a name"), std::string::npos) << error;
  EXPECT_EQ(atlas->names(), (std::vector<std::string>{"Digits", "loading_01", "loading_02"}));
  auto frame2 = atlas->getTexture("loading_02");
  ASSERT_TRUE(frame2);
  EXPECT_EQ(frame2->area(), (Rect{4, 0, 4, 4}));
  EXPECT_EQ(frame2->pixels().at(0, 0)[0], 40);  // pixel (4, 0) of the page
  const auto frames = atlas->getTextures("loading_");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->area().x, 0);
  EXPECT_EQ(atlas->getTexture("nothing"), nullptr);
}

TEST(Atlas, BrokenMapsFailWithAReason) {
  // All three give null: a tag cut off in the middle, well-formed XML with another root element,
  // and an empty text, which counts as invalid XML and not as an atlas without regions.
  const struct {
    const char* xml;
    const char* reason;
  } cases[] = {
      {"<TextureAtlas><SubTexture name='a'", "not valid XML"},
      {"<font/>", "no <TextureAtlas>"},
      {"", "not valid XML"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(TextureAtlas::parse(c.xml, pageTexture(), error)) << c.xml;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(Atlas, RegionsWithNumbersThatAreNotFiniteAreRefusedByName) {
  // The spellings cover signs, upper case and overflow: 1e999 is written as a plain number but
  // lies beyond the largest double, so it has to be refused like inf. When all four attributes are
  // bad, the message names x.
  const struct {
    const char* attributes;
    const char* reason;
  } cases[] = {
      {"x='nan' y='0' width='4' height='4'", "region 'bad': x is not a finite number"},
      {"x='0' y='-nan' width='4' height='4'", "region 'bad': y is not a finite number"},
      {"x='0' y='0' width='NaN' height='4'", "region 'bad': width is not a finite number"},
      {"x='0' y='0' width='4' height='inf'", "region 'bad': height is not a finite number"},
      {"x='-inf' y='0' width='inf' height='4'", "region 'bad': x is not a finite number"},
      {"x='0' y='0' width='1e999' height='4'", "region 'bad': width is not a finite number"},
      {"x='nan' y='nan' width='nan' height='nan'", "region 'bad': x is not a finite number"},
  };
  for (const auto& c : cases) {
    // The sound region follows the bad one, so finding it proves that parsing went on after the
    // refusal.
    const std::string xml = std::string("<TextureAtlas imagePath='a.png'><SubTexture name='bad' ") + c.attributes +
                            "/><SubTexture name='good' x='0' y='0' width='4' height='4'/></TextureAtlas>";
    std::string error;
    auto atlas = TextureAtlas::parse(xml, pageTexture(), error);
    ASSERT_TRUE(atlas) << xml;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.attributes << ": " << error;
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"good"})) << c.attributes;
    EXPECT_EQ(atlas->getTexture("bad"), nullptr) << c.attributes;
  }
}

TEST(BitmapFontParsing, GlyphsWithNumbersThatAreNotFiniteAreRefusedByName) {
  // The font picture is the lower half of the page, 8 by 4 pixels. Glyph positions count from its
  // corner, so two 4 by 4 glyphs at x 0 and x 4 fit exactly, and a refusal comes from the number
  // under test and not from a glyph outside the picture.
  auto fontPicture = scene::Texture::region(pageTexture(), {0, 4, 8, 4});
  // The offsets and the advance are checked as well as the rectangle. The last case has an empty
  // rectangle, which shows that a glyph with nothing to draw is still refused for its advance.
  const struct {
    const char* attributes;
    const char* reason;
  } cases[] = {
      {"x='nan' y='0' width='4' height='4' xadvance='5'", "glyph 65: x is not a finite number"},
      {"x='0' y='inf' width='4' height='4' xadvance='5'", "glyph 65: y is not a finite number"},
      {"x='0' y='0' width='nan' height='4' xadvance='5'", "glyph 65: width is not a finite number"},
      {"x='0' y='0' width='4' height='-inf' xadvance='5'", "glyph 65: height is not a finite number"},
      {"x='0' y='0' width='4' height='4' xoffset='nan' xadvance='5'", "glyph 65: xoffset is not a finite number"},
      {"x='0' y='0' width='4' height='4' yoffset='1e999' xadvance='5'", "glyph 65: yoffset is not a finite number"},
      {"x='0' y='0' width='4' height='4' xadvance='nan'", "glyph 65: xadvance is not a finite number"},
      {"x='0' y='0' width='0' height='0' xadvance='inf'", "glyph 65: xadvance is not a finite number"},
  };
  for (const auto& c : cases) {
    const std::string xml = std::string("<font><info face='F' size='10'/><common lineHeight='10' base='8'/><chars>") +
                            "<char id='65' " + c.attributes + "/>" +
                            "<char id='66' x='4' y='0' width='4' height='4' xadvance='5'/></chars></font>";
    std::string error;
    auto font = parseBitmapFont(xml, fontPicture, "", error);
    ASSERT_TRUE(font) << xml << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.attributes << ": " << error;
    EXPECT_EQ(font->charFor(65), nullptr) << c.attributes;
    EXPECT_NE(font->charFor(66), nullptr) << c.attributes;
    EXPECT_EQ(font->charCount(), 1) << c.attributes;
  }
}

TEST(BitmapFontParsing, GlyphsAreRegionsOfTheFontPicture) {
  std::string error;
  auto page = pageTexture();
  auto fontPicture = scene::Texture::region(page, {0, 4, 8, 4});
  auto font = parseBitmapFont(readFixture("digits.fnt"), fontPicture, "BoardNumbers", error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->name(), "BoardNumbers");
  EXPECT_EQ(font->size(), 46);
  EXPECT_EQ(font->lineHeight(), 56);
  EXPECT_EQ(font->charCount(), 2);  // '2' lies outside the picture
  // The report gives the character code, and 50 is the code of '2'. Leaving that glyph out does
  // not fail the font.
  EXPECT_NE(error.find("glyph 50"), std::string::npos);
  const auto* one = font->charFor('1');
  ASSERT_TRUE(one && one->texture);
  // The area is in pixels of the whole page, not of the font picture. That picture begins at y 4,
  // so a y of 4 here means the glyph sits in its top row.
  EXPECT_EQ(one->texture->area(), (Rect{4, 4, 4, 4}));
  EXPECT_EQ(one->xAdvance, 5);
  EXPECT_EQ(font->charFor('0')->xOffset, 1);

  // These faults spoil the whole font, so the result is null and not a font with fewer glyphs. The
  // last three texts carry a sound glyph, so the size, line height or base that is not finite must
  // cause the refusal by itself.
  for (const char* broken : {"<font><info size='0'/><common lineHeight='5'/></font>", "<font>", "<html/>",
                             "<font><info size='10'/><common lineHeight='5'/><chars/></font>",
                             "<font><info size='nan'/><common lineHeight='5'/><chars>"
                             "<char id='48' x='0' y='0' width='4' height='4'/></chars></font>",
                             "<font><info size='10'/><common lineHeight='inf'/><chars>"
                             "<char id='48' x='0' y='0' width='4' height='4'/></chars></font>",
                             "<font><info size='10'/><common lineHeight='5' base='nan'/><chars>"
                             "<char id='48' x='0' y='0' width='4' height='4'/></chars></font>"}) {
    std::string why;
    EXPECT_EQ(parseBitmapFont(broken, fontPicture, "", why), nullptr) << broken;
    EXPECT_FALSE(why.empty());
  }
}

TEST(AssetManagerTest, LoadsAtlasWithProgressAndSurvivesMissingFiles) {
  platform::testing::TestHost host(64, 64);
  const test_support::TempFolder temp("asset-manager");
  const fs::path& dir = temp.path();
  std::string error;
  Image page(8, 8);
  ASSERT_TRUE(savePng(page, (dir / "Atlas.png").string(), error)) << error;
  fs::copy_file(fs::path(SUDOKU_TEST_DATA_DIR) / "atlas.xml", dir / "Atlas.xml", fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(SUDOKU_TEST_DATA_DIR) / "digits.fnt", dir / "Digits.fnt",
                fs::copy_options::overwrite_existing);

  LogCapture logs;
  AssetManager manager;
  manager.enqueue((dir / "Atlas.atf").string());  // stands for the PNG
  manager.enqueue((dir / "Atlas.xml").string());
  manager.enqueue((dir / "Digits.fnt").string());
  manager.enqueue((dir / "Missing.png").string());
  std::vector<double> ratios;
  manager.loadQueue([&](double r) { ratios.push_back(r); });
  EXPECT_TRUE(ratios.empty());  // asynchronous: nothing happens inside the call
  // The number of turns is capped so that a load that never ends fails at the next line instead of
  // hanging the test.
  for (int i = 0; i < 10 && manager.isLoading(); ++i) host.pump();
  ASSERT_FALSE(manager.isLoading());
  // Four files are queued, so each adds 1 / 4. The missing one counts as done too: progress
  // reaches 1.0 although its load failed.
  EXPECT_EQ(ratios, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
  EXPECT_TRUE(manager.getTexture("loading_01"));
  EXPECT_TRUE(manager.getTexture("Atlas"));
  EXPECT_EQ(manager.getTextures("loading_").size(), 2u);
  ASSERT_TRUE(manager.getXml("Digits"));
  EXPECT_TRUE(logs.contains("[AssetManager] cannot load picture"));
  EXPECT_TRUE(logs.contains("Missing.png"));
}

TEST(AssetManagerTest, PictureThatWouldStallTheDecoderIsSkippedWithItsReason) {
  // A chunk that claims 2 GB in a file of 44 bytes: the decoder would skip all of it through
  // stale bytes past the end of the file, a second of work for nothing.
  platform::testing::TestHost host(64, 64);
  const test_support::TempFolder temp("asset-manager-stall");
  // The signature and the header chunk take 33 bytes, and the 11 kept here make the 44: four of
  // length, four of type, the single data byte and two of the checksum. The claimed length is the
  // largest the PNG format allows.
  test_support::TempFolder::writeFile(
      temp / "Stall.png",
      test_support::pngStart(16, 16) + test_support::pngChunk("teSt", "a", 0x7FFFFFFF).substr(0, 11));
  Image page(8, 8);
  std::string error;
  ASSERT_TRUE(savePng(page, (temp / "Page.png").string(), error)) << error;

  LogCapture logs;
  AssetManager manager;
  manager.enqueue((temp / "Stall.png").string());
  manager.enqueue((temp / "Page.png").string());
  manager.loadQueue([](double) {});
  for (int i = 0; i < 10 && manager.isLoading(); ++i) host.pump();
  ASSERT_FALSE(manager.isLoading());
  EXPECT_FALSE(manager.getTexture("Stall"));
  EXPECT_TRUE(manager.getTexture("Page"));
  EXPECT_TRUE(logs.has("[AssetManager] cannot load picture " + (temp / "Stall.png").string() +
                       ": truncated PNG picture: its teSt chunk runs past the end of the file"));
}

TEST(AssetManagerTest, FilesFarLargerThanAnyRealAssetAreRefusedUnread) {
  // Sparse files: their size is all that is checked, before a byte is read.
  platform::testing::TestHost host(64, 64);
  const test_support::TempFolder temp("asset-manager-huge");
  // The second size is 8388609 bytes, one more than 8 MiB. Spelling out std::uintmax_t gives both
  // pairs the same type, without which the braced list could not be iterated.
  for (const auto& [name, size] : {std::pair{"Huge.png", MAX_PICTURE_FILE_BYTES + 1},
                                   std::pair{"Huge.xml", std::uintmax_t{8 * 1024 * 1024 + 1}}}) {
    // The temporary stream closes at the end of this statement, so its byte is written before
    // resize_file extends the file.
    std::ofstream(temp / name).put('<');
    fs::resize_file(temp / name, size);
  }
  LogCapture logs;
  AssetManager manager;
  manager.enqueue((temp / "Huge.png").string());
  manager.enqueue((temp / "Huge.xml").string());
  manager.loadQueue([](double) {});
  for (int i = 0; i < 10 && manager.isLoading(); ++i) host.pump();
  ASSERT_FALSE(manager.isLoading());
  EXPECT_FALSE(manager.getTexture("Huge"));
  EXPECT_FALSE(manager.getXml("Huge"));
  EXPECT_TRUE(logs.contains("cannot load picture " + (temp / "Huge.png").string() + ": the file is too large"));
  EXPECT_TRUE(logs.contains("cannot read " + (temp / "Huge.xml").string()));
  EXPECT_TRUE(logs.contains("too large"));
}

TEST(AssetNames, AResolutionSuffixIsLeftOutOfTheNameAndGivesTheScale) {
  const struct {
    const char* path;
    const char* name;
    std::optional<double> scale;
  } cases[] = {
      {"dir/Sudoku_Game.png", "Sudoku_Game", std::nullopt},
      {"dir/Sudoku_Game@2x.png", "Sudoku_Game", 2},
      {"BoardNumbers@2x.fnt", "BoardNumbers", 2},
      {"Page@1.5x.xml", "Page", 1.5},
      {"mail@home.png", "mail@home", std::nullopt},
      {"Odd@x.png", "Odd@x", std::nullopt},
      {"Zero@0x.png", "Zero@0x", std::nullopt},
      {"@2x.png", "@2x", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(assetName(c.path), c.name) << c.path;
    EXPECT_EQ(assetScale(c.path), c.scale) << c.path;
  }
}

// The game's atlas and fonts at 1x and at 2x: every picture has the same size in points, and a
// bitmap text lays out the same with either.
TEST(AssetManagerTest, TheTwiceAtlasServesThePicturesUnderTheirNamesAtTheSameSizes) {
  platform::testing::TestHost host(64, 64);
  const fs::path dir = SUDOKU_ASSET_DIR;
  struct Loaded {
    std::unique_ptr<AssetManager> manager;
    std::shared_ptr<scene::BitmapFont> font;
  };
  const auto load = [&](const std::string& suffix, const std::string& fontName) {
    Loaded loaded{std::make_unique<AssetManager>(), nullptr};
    loaded.manager->enqueue((dir / ("Sudoku_Game" + suffix + ".atf")).string());
    loaded.manager->enqueue((dir / ("Sudoku_Game" + suffix + ".xml")).string());
    loaded.manager->loadQueue([](double) {});
    for (int i = 0; i < 10 && loaded.manager->isLoading(); ++i) host.pump();
    std::ifstream in(dir / ("BoardNumbers" + suffix + ".fnt"));
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    // The glyphs are cut from the atlas region BoardNumbers, so the atlas has to be loaded first.
    // A failed parse leaves a null font, which the ASSERTs below catch.
    loaded.font = parseBitmapFont(xml, loaded.manager->getTexture("BoardNumbers"), fontName, error);
    return loaded;
  };
  const Loaded unit = load("", "Unit");
  const Loaded twice = load("@2x", "Twice");
  const auto* unitAtlas = unit.manager->getTextureAtlas("Sudoku_Game");
  ASSERT_TRUE(unitAtlas);
  ASSERT_TRUE(twice.manager->getTextureAtlas("Sudoku_Game")) << "the 2x atlas is served as Sudoku_Game";
  for (const auto& name : unitAtlas->names()) {
    const auto a = unit.manager->getTexture(name), b = twice.manager->getTexture(name);
    ASSERT_TRUE(b) << name;
    // Width and height are in points, that is pixels divided by the scale: a region 80 pixels wide
    // at scale 2 measures 40, like one of 40 pixels at scale 1.
    EXPECT_EQ(b->scale(), 2) << name;
    EXPECT_EQ(b->width(), a->width()) << name;
    EXPECT_EQ(b->height(), a->height()) << name;
  }

  ASSERT_TRUE(unit.font);
  ASSERT_TRUE(twice.font);
  EXPECT_EQ(twice.font->size(), unit.font->size());
  EXPECT_EQ(twice.font->lineHeight(), unit.font->lineHeight());
  EXPECT_EQ(twice.font->baseline(), unit.font->baseline());
  // Registered fonts are shared by the whole process. No ASSERT follows this line, so
  // unregisterAll at the end is reached and neither font stays behind for later tests.
  scene::BitmapFont::registerFont(unit.font);
  scene::BitmapFont::registerFont(twice.font);
  scene::BitmapText a(300, 80, "1234567890", "Unit", 30), b(300, 80, "1234567890", "Twice", 30);
  EXPECT_EQ(b.textBounds(), a.textBounds());
  // The layout is compared again with auto scaling on and a smaller box, 120 by 40 after 300 by
  // 80.
  a.setAutoScale(true), b.setAutoScale(true);
  a.setBoxSize(120, 40), b.setBoxSize(120, 40);
  EXPECT_EQ(b.textBounds(), a.textBounds());
  scene::BitmapFont::unregisterAll();
}
