// The atlas the game draws its pictures from follows the stage's size at start-up: the 2x one
// from a content scale of 1.5, the 1x one below it or when the 2x one is missing or broken.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AtlasChoice.h"
#include "mobile/locale/SharedTextRenderer.h"
#include "platform/scene/BitmapFont.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "support/ProgramHarness.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(AtlasChoiceTest, TakesTheTwiceAtlasFromOneAndAHalfWhenBothItsFilesAreThere) {
  const test_support::TempFolder temp("atlas-choice");
  for (const char* name : {"Sudoku_Game.png", "Sudoku_Game.xml", "Sudoku_Game@2x.png", "Sudoku_Game@2x.xml"})
    test_support::TempFolder::writeFile(temp / "full" / name, "x");
  for (const char* name : {"Sudoku_Game.png", "Sudoku_Game.xml", "Sudoku_Game@2x.xml"})
    test_support::TempFolder::writeFile(temp / "partial" / name, "x");
  const struct {
    const char* folder;
    double contentScale;
    double expectedScale;
    bool logsFallback;
  } cases[] = {
      {"full", 1, 1, false},   {"full", 1.49, 1, false}, {"full", 1.5, 2, false}, {"full", 3, 2, false},
      {"partial", 2, 1, true}, {"partial", 1, 1, false}, {"missing", 2, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " at " + std::to_string(c.contentScale));
    platform::testing::LogCapture logs;
    const app::AtlasChoice choice = app::chooseAtlas(temp / c.folder, c.contentScale);
    EXPECT_EQ(choice.scale, c.expectedScale);
    const std::string stem = c.expectedScale == 2 ? "Sudoku_Game@2x" : "Sudoku_Game";
    EXPECT_EQ(choice.files, (std::vector<std::string>{stem + ".atf", stem + ".xml"}));
    EXPECT_EQ(logs.contains("[GameRoot] no 2x atlas Sudoku_Game@2x in " + (temp / c.folder).string() +
                            "; pictures are drawn from the 1x atlas"),
              c.logsFallback);
  }
}

struct StartCase {
  const char* label;
  int stageWidth, stageHeight;
  // What happens to the 2x atlas's picture: nothing, removed, or garbled.
  enum class Spoil { None, Remove, Garble } spoil;
  double pictureScale;
  double textScale;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.label; }

class SharpStart : public ::testing::TestWithParam<StartCase> {};

// The whole program on stages of a few sizes: its pictures and fonts come from the atlas the
// stage asks for, with the same sizes in points, and the texts draw at the content scale.
TEST_P(SharpStart, LoadsTheAtlasForTheStageAndShowsTheLobby) {
  const StartCase& c = GetParam();
  const test_support::TempFolder temp("sharp-start");
  test_support::ProgramOptions options;
  options.stageWidth = c.stageWidth;
  options.stageHeight = c.stageHeight;
  options.captureLog = true;
  if (c.spoil != StartCase::Spoil::None) {
    fs::copy(SUDOKU_ASSET_DIR, temp / "assets", fs::copy_options::recursive);
    if (c.spoil == StartCase::Spoil::Remove) fs::remove(temp / "assets" / "Sudoku_Game@2x.png");
    if (c.spoil == StartCase::Spoil::Garble)
      test_support::TempFolder::writeFile(temp / "assets" / "Sudoku_Game@2x.png", "no PNG");
    options.appDirectory = (temp / "assets").string();
  }
  test_support::ProgramHarness run(options);
  run.start();
  ASSERT_TRUE(run.runUntilShown("lobby"));

  EXPECT_EQ(mobile::locale::textContentScale(), c.textScale);
  const auto* manager = sudoku::configuration::AssetsLoader::assetManager();
  ASSERT_TRUE(manager);
  const auto background = manager->getTexture("Ingame_BG");
  ASSERT_TRUE(background);
  EXPECT_EQ(background->scale(), c.pictureScale);
  EXPECT_EQ(background->width(), 640);
  EXPECT_EQ(background->height(), 960);
  const auto font = platform::scene::BitmapFont::get("BoardNumbers");
  ASSERT_TRUE(font) << "the font's descriptor matches the atlas it was loaded with";
  EXPECT_EQ(font->size(), 46);
  EXPECT_EQ(font->charFor('5')->texture->scale(), c.pictureScale);
  EXPECT_EQ(run.log().contains("no 2x atlas"), c.spoil == StartCase::Spoil::Remove);
  EXPECT_EQ(run.log().contains("[GameRoot] the 2x atlas could not be loaded; pictures are drawn from the 1x atlas"),
            c.spoil == StartCase::Spoil::Garble);
  EXPECT_EQ(run.program->main().startFailure(), "");
  EXPECT_FALSE(run.log().contains("[BitmapFonts]")) << "both fonts load";

  ASSERT_TRUE(run.host.saveFrame(std::string(SUDOKU_TEST_OUTPUT_DIR) + "/lobby-" + c.label + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, SharpStart,
    ::testing::Values(StartCase{"design", 640, 960, StartCase::Spoil::None, 1, 1},
                      // A little over the design: texts sharpen, pictures keep the 1x atlas.
                      StartCase{"683x1024", 683, 1024, StartCase::Spoil::None, 1, 2},
                      StartCase{"1080x1920", 1080, 1920, StartCase::Spoil::None, 2, 2},
                      StartCase{"1080x1920-no-2x-atlas", 1080, 1920, StartCase::Spoil::Remove, 1, 2},
                      StartCase{"1080x1920-broken-2x-atlas", 1080, 1920, StartCase::Spoil::Garble, 1, 2}),
    [](const auto& testInfo) {
      std::string name = testInfo.param.label;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

// A resize after the start keeps the atlas and draws the texts at the new content scale.
TEST(SharpResize, TextsFollowTheStageAndThePicturesStay) {
  test_support::ProgramHarness run;
  run.start();
  ASSERT_TRUE(run.runUntilShown("lobby"));
  EXPECT_EQ(mobile::locale::textContentScale(), 1);
  run.host.stage().setSize(1280, 1920);
  EXPECT_EQ(mobile::locale::textContentScale(), 2);
  run.host.stage().setSize(540, 810);
  EXPECT_EQ(mobile::locale::textContentScale(), 1);
  EXPECT_EQ(sudoku::configuration::AssetsLoader::assetManager()->getTexture("Ingame_BG")->scale(), 1);
}

}  // namespace
