// A run whose record cannot be saved tells the player once, and says where it would have gone;
// without a usable data folder it saves nothing anywhere, not even in the current folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "mobile/locale/LocaleManager.h"
#include "sudoku/events/SoundEvent.h"
#include "support/ProgramHarness.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using mobile::locale::LocaleManager;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const std::string& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvVar() {
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

// Runs in `folder` for one scope.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : _previous(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolder() { fs::current_path(_previous); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  fs::path _previous;
};

// A folder with a regular file in it: no folder can be made under the file, whoever runs the test
// (a read-only folder would not stop root).
struct Blocked {
  test_support::TempFolder temp{"unsaved"};
  fs::path file = temp / "afile";
  Blocked() { std::ofstream(file) << "not a folder"; }
};

// Saves the sound setting, as the settings screen's switch does.
void saveTheSoundSetting(test_support::ProgramHarness& run) {
  run.config().sound = !run.config().sound;
  run.dispatch<sudoku::events::SoundEvent>(sudoku::events::SoundEvent::UPDATE_AUDIOCONFIG);
}

}  // namespace

class UnsavedProgress : public ::testing::TestWithParam<std::string> {};

TEST_P(UnsavedProgress, ASaveThatFailsRaisesOneAlertPerRunNamingTheFolder) {
  const Blocked blocked;
  const fs::path data = blocked.file / "data";
  test_support::ProgramOptions options;
  options.language = GetParam();
  options.dataDir = data;
  options.captureLog = true;
  test_support::ProgramHarness run(options);
  run.start();
  ASSERT_TRUE(run.runUntilShown("lobby"));

  // The first start saves a new record at once, and that save fails.
  const auto& alerts = run.host.alerts();
  ASSERT_EQ(alerts.history().size(), 1u);
  const platform::native::Alert& alert = alerts.history().front();
  EXPECT_EQ(alert.title, LocaleManager::getString("game.name"));
  EXPECT_EQ(alert.message, LocaleManager::getString("alert.nosave.description", {data.string()}));
  EXPECT_NE(alert.message.find(data.string()), std::string::npos) << alert.message;
  EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
  const std::string english = "Your progress is not being saved: the game cannot store it in " + data.string() + ".";
  EXPECT_EQ(alert.message == english, GetParam() == "en") << alert.message;
  EXPECT_EQ(alert.message.find("!-"), std::string::npos) << "a text of the language's own";
  EXPECT_TRUE(run.log().has("[LocalFilePlayerInfo] progress is not being saved in " + data.string() + ""));

  ASSERT_TRUE(run.host.answerAlert(0));
  saveTheSoundSetting(run);
  saveTheSoundSetting(run);
  EXPECT_EQ(alerts.history().size(), 1u) << "one alert a run";
  EXPECT_FALSE(alerts.isShowing());
  EXPECT_GE(run.log().countContaining("[LocalFilePlayerInfo] cannot save savegame.bin: "), 3);
  EXPECT_TRUE(fs::is_regular_file(blocked.file));
}

INSTANTIATE_TEST_SUITE_P(Languages, UnsavedProgress, ::testing::Values("en", "ar", "ja"),
                         [](const auto& row) { return row.param; });

TEST(UnsavedProgress, WithoutAUsableDataFolderNothingIsSavedAnywhereAndThePlayerIsTold) {
  const Blocked blocked;
  // The system's folder would be under the file: it cannot be made.
  const EnvVar dataHome("XDG_DATA_HOME", (blocked.file / "share").string());
  const EnvVar home("HOME", blocked.file.string());
  const fs::path current = blocked.temp / "current";
  fs::create_directories(current);
  const WorkingFolder inCurrent(current);
  const std::string intended = (blocked.file / "share" / "Oakrim" / "SudokuTolvinar").string() + "/";

  test_support::ProgramOptions options;
  options.systemDataFolder = true;
  options.captureLog = true;
  test_support::ProgramHarness run(options);
  EXPECT_EQ(run.program->runtime().storage->root().string(), intended);
  run.start();
  ASSERT_TRUE(run.runUntilShown("lobby"));
  saveTheSoundSetting(run);

  EXPECT_TRUE(run.log().has("[Program] the system gives no usable data folder (it would be " + intended +
                            "); nothing is saved in this run"));
  const auto& alerts = run.host.alerts();
  ASSERT_EQ(alerts.history().size(), 1u);
  EXPECT_NE(alerts.history().front().message.find(intended), std::string::npos) << alerts.history().front().message;
  EXPECT_TRUE(fs::is_empty(current)) << "nothing is written into the current folder";
  EXPECT_TRUE(fs::is_regular_file(blocked.file));
}
