// Without its texture atlas the game cannot draw a single screen: the start ends with a clear
// reason and a failing exit status instead of a black window.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/testing/LogCapture.h"
#include "support/ProgramHarness.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A copy of the application directory in `target` with the atlas spoilt by `spoil`.
void copyAssetsInto(const fs::path& target, void (*spoil)(const fs::path&)) {
  fs::copy(SUDOKU_ASSET_DIR, target, fs::copy_options::recursive);
  spoil(target);
}

void removePicture(const fs::path& dir) { fs::remove(dir / "Sudoku_Game.png"); }
void garblePicture(const fs::path& dir) { std::ofstream(dir / "Sudoku_Game.png", std::ios::binary) << "not a PNG"; }
void breakMap(const fs::path& dir) { std::ofstream(dir / "Sudoku_Game.xml") << "<TextureAtlas imagePath="; }

struct Spoilt {
  const char* name;
  void (*spoil)(const fs::path&);
};
void PrintTo(const Spoilt& row, std::ostream* os) { *os << row.name; }

class AtlasFailure : public ::testing::TestWithParam<Spoilt> {};

}  // namespace

TEST_P(AtlasFailure, EndsTheStartWithItsReasonAndBuildsNoScreen) {
  const test_support::TempFolder temp("atlas");
  const fs::path assets = temp / "assets";
  copyAssetsInto(assets, GetParam().spoil);
  test_support::ProgramOptions options;
  options.appDirectory = assets.string();
  options.captureLog = true;
  test_support::ProgramHarness run(options);
  run.start();
  run.host.advance(3);

  const std::string reason = "the texture atlas Sudoku_Game could not be loaded from " + assets.string();
  ASSERT_NE(run.root(), nullptr);
  EXPECT_EQ(run.program->main().startFailure(), reason);
  EXPECT_TRUE(run.log().has("[GameRoot] " + reason + "; the game cannot start"));
  EXPECT_TRUE(run.host.app().quitRequested());
  EXPECT_EQ(run.root()->context(), nullptr) << "no component and no screen is made";
  EXPECT_FALSE(run.log().contains("is not in the atlas")) << "no line for each missing picture";
}

INSTANTIATE_TEST_SUITE_P(Atlases, AtlasFailure,
                         ::testing::Values(Spoilt{"NoPicture", removePicture}, Spoilt{"PictureNotAPng", garblePicture},
                                           Spoilt{"BrokenMap", breakMap}),
                         [](const auto& row) { return std::string(row.param.name); });

// The built game beside an application directory without the atlas picture: it finds that
// directory next to itself, as an installed copy would.
TEST(AtlasFailure, TheBuiltGameExitsWithAFailureAndSaysWhyOnItsErrorOutput) {
  const test_support::TempFolder temp("atlas-binary");
  const fs::path bin = temp / "bin";
  fs::create_directories(bin);
  std::error_code ec;
  fs::create_hard_link(SUDOKU_BINARY, bin / "sudoku", ec);
  if (ec) fs::copy_file(SUDOKU_BINARY, bin / "sudoku");
  copyAssetsInto(bin / "assets", removePicture);

  // A game that does not end by itself would run on with its black screen: 30 s is far more than
  // a failing start takes.
  const std::string command = "timeout 30 '" + (bin / "sudoku").string() +
                              "' --headless --log-level error --data-dir '" + (temp / "data").string() +
                              "' 2>&1 >/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string errors;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) errors += buffer;
  const int raw = ::pclose(pipe);

  ASSERT_TRUE(WIFEXITED(raw)) << errors;
  EXPECT_EQ(WEXITSTATUS(raw), 1) << errors;
  const std::string reason =
      "the texture atlas Sudoku_Game could not be loaded from " + fs::weakly_canonical(bin / "assets").string();
  EXPECT_NE(errors.find("sudoku: cannot start: " + reason + "\n"), std::string::npos) << errors;
  EXPECT_NE(errors.find("[GameRoot] " + reason + "; the game cannot start"), std::string::npos) << errors;
}
