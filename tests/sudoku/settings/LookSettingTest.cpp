// The settings' "Dark look" row: its switch shows the look in force, turning it puts the other
// look in force and remembers it, and the row fits in every language.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mobile/locale/LanguageChoice.h"
#include "mobile/locale/TLFTextRenderer.h"
#include "platform/core/Look.h"
#include "platform/ui/ListRow.h"
#include "sudoku/settings/SettingsTestSupport.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"

using platform::Look;
using platform::LookState;
using settings::RunningProgram;

namespace {

// A running game whose settings are already open when the constructor returns. The options are
// built by a static function because they are needed before the base class exists; an empty look
// forces none.
struct OpenSettings : RunningProgram {
  explicit OpenSettings(const test_support::ProgramOptions& options) : RunningProgram(options) { openSettings(); }
  static test_support::ProgramOptions settingsFor(const std::string& language = "en", std::optional<Look> look = {},
                                                  int width = 640, int height = 960) {
    test_support::ProgramOptions o;
    o.language = language;
    o.look = look;
    o.stageWidth = width;
    o.stageHeight = height;
    return o;
  }
  platform::ui::ToggleSwitch& lookSwitch() { return *settingsView().lookToggle(); }
  std::filesystem::path dataFolder() const { return ProgramHarness::options().dataDir; }
};

}  // namespace

TEST(LookSetting, TheSwitchShowsTheLookInForce) {
  // With no look forced the switch is expected to be off, the same as for light.
  for (const auto& [forced, on] : {std::pair{std::optional<Look>{}, false}, std::pair{std::optional{Look::Dark}, true},
                                   std::pair{std::optional{Look::Light}, false}}) {
    OpenSettings s(OpenSettings::settingsFor("en", forced));
    EXPECT_EQ(s.lookSwitch().isSelected(), on) << (forced ? platform::lookName(*forced) : "none");
    EXPECT_EQ(s.settingsView().groupList()->item(settings::LOOK)->label, "Dark look");
  }
}

TEST(LookSetting, TurningTheSwitchChangesTheLookRemembersItAndLeavesTheRecordAndTheSoundAlone) {
  OpenSettings s(OpenSettings::settingsFor());
  const auto record = s.dataFolder() / std::string(sudoku::utils::LocalFilePlayerInfo::FILE_NAME);
  // The record may not exist at this point, so its presence is noted along with its content, and
  // both must be the same at the end.
  const bool hadRecord = std::filesystem::exists(record);
  const std::string recordBefore = hadRecord ? test_support::TempFolder::readFile(record) : "";
  const bool sound = s.config().sound;
  // The game starts light, so the first tap gives dark. Three taps cover both directions and a
  // return to a look chosen before.
  for (const Look expected : {Look::Dark, Look::Light, Look::Dark}) {
    s.tapOn(s.lookSwitch());
    EXPECT_EQ(LookState::current(), expected);
    EXPECT_EQ(s.lookSwitch().isSelected(), expected == Look::Dark);
    // Read before settle is called, so the choice has to be in the file by the end of the tap and
    // not only once the screen has come to rest.
    EXPECT_EQ(test_support::TempFolder::readFile(s.dataFolder() / "look.txt"),
              std::string(platform::lookName(expected)) + "\n");
    EXPECT_TRUE(s.sentTypes().empty()) << "the look is no sound setting";
    EXPECT_EQ(s.config().sound, sound);
    s.settle();
  }
  EXPECT_EQ(std::filesystem::exists(record), hadRecord);
  const std::string recordAfter = hadRecord ? test_support::TempFolder::readFile(record) : "";
  EXPECT_EQ(recordAfter, recordBefore) << "the record is not touched";
}

// A desktop change moves the switch but writes no look.txt, because only the player's own choice
// is remembered. The tap then turns dark into light, and from there a second report of a dark
// desktop must change nothing.
TEST(LookSetting, TheSwitchFollowsTheDesktopUntilThePlayerTurnsIt) {
  OpenSettings s(OpenSettings::settingsFor());
  s.program->look().desktopChanged(Look::Dark);
  EXPECT_TRUE(s.lookSwitch().isSelected());
  EXPECT_FALSE(std::filesystem::exists(s.dataFolder() / "look.txt"));
  s.tapOn(s.lookSwitch());
  EXPECT_EQ(LookState::current(), Look::Light);
  s.program->look().desktopChanged(Look::Dark);
  EXPECT_FALSE(s.lookSwitch().isSelected()) << "the player chose light";
  EXPECT_EQ(LookState::current(), Look::Light);
}

TEST(LookSetting, TheRowFitsBesideItsSwitchInEveryLanguageOnAPhoneSizedWindow) {
  for (const std::string_view code : mobile::locale::SUPPORTED_LANGUAGES) {
    const std::string language(code);
    OpenSettings s(OpenSettings::settingsFor(language, Look::Dark, 540, 960));
    const auto& list = *s.settingsView().groupList();
    const auto row = list.itemRow(settings::LOOK);
    // A failed assertion leaves the whole test, so the languages after this one are not tried.
    ASSERT_TRUE(row) << language;
    const auto* label = dynamic_cast<const mobile::locale::TLFTextRenderer*>(row->label().get());
    ASSERT_NE(label, nullptr) << language;
    EXPECT_EQ(label->text().find("!-"), std::string::npos) << language << ": the text is missing";
    // Both rectangles are measured in the row's own coordinates, so they can be compared with each
    // other and with the row's height.
    const platform::Rect text = row->label()->getBounds(row.get());
    const platform::Rect toggle = s.lookSwitch().getBounds(row.get());
    // Rules out an empty label, which could pass the gap check below with nothing to read.
    EXPECT_GT(text.width, 20) << language;
    // A clear gap between the words and the switch, on whichever side it sits.
    if (list.rightToLeft()) {
      // The switch is on the left here: if it ends at 100, the text may begin at 116 at the
      // earliest.
      EXPECT_GE(text.x, toggle.right() + 16) << language;
    } else {
      // The switch is on the right here: if it begins at 400, the text must end by 384.
      EXPECT_LE(text.right(), toggle.x - 16) << language;
    }
    EXPECT_LE(text.bottom(), row->height()) << language;
    const std::string lang(language);
    // Pictures are saved for these five languages only; the checks above run for every supported
    // one.
    if (lang == "en" || lang == "de" || lang == "fi" || lang == "ar" || lang == "ja") {
      s.saveScreen("look/settings-dark-" + lang);
    }
  }
}
