/*
 * Drives the settings pop-up in the running program and checks its list, its header, what each row
 * does, the sound switch and the mirrored layout. Most tests build OpenSettings, which starts the
 * program and opens the settings, then tap a control and read the recorded events, the opened
 * links and the navigation. Time moves on through host.advance(), so the timed rules are tested by
 * stepping to either side of their limits. Reading sentTypes() also empties the record, so each
 * call reports what was sent since the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/locale/TLFTextRenderer.h"
#include "platform/app/Key.h"
#include "platform/core/Look.h"
#include "platform/ui/ListRow.h"
#include "sudoku/mediator/ConfigMediator.h"
#include "sudoku/settings/SettingsTestSupport.h"

using settings::RunningProgram;
using sudoku::events::ScreenNavigationEvent;
using sudoku::events::SoundEvent;
using sudoku::view::ConfigView;

namespace {

// The base constructor has the program on the lobby before openSettings() runs, and openSettings()
// ends by emptying the record. The stage keeps its default of 640 by 960, on which the fixed
// coordinates in these tests rest.
struct OpenSettings : RunningProgram {
  explicit OpenSettings(const std::string& language = "en") : RunningProgram(language) { openSettings(); }
};

std::string textOf(const platform::scene::DisplayObjectPtr& label) {
  // A label of another type, or a null one, gives a null pointer here, so the comparison fails
  // with a readable text instead of crashing.
  const auto* renderer = dynamic_cast<const mobile::locale::TLFTextRenderer*>(label.get());
  return renderer ? renderer->text() : "<no text>";
}

const std::string kStoreLink = "market://details?id=com.oakrim.sudoku";

}  // namespace

TEST(SettingsScreen, OpensAsThePopupOverTheLobby) {
  OpenSettings s;
  ASSERT_EQ(s.navigation().popUpsAdded().size(), 1u);
  // top() reads the end of the pop-up list while currentView() is the navigation's own answer; the
  // two have to agree.
  EXPECT_EQ(s.top(), &s.settingsView());
  EXPECT_EQ(s.navigation().currentView().get(), &s.settingsView());
  EXPECT_TRUE(s.settingsView().visible());
  EXPECT_TRUE(s.settingsView().touchable());
  EXPECT_FALSE(s.navigation().screen("lobby")->visible()) << "a pop-up covers the whole screen";
}

TEST(SettingsScreen, ListsItsGroupsAndItemsInEnglish) {
  OpenSettings s;
  const auto& list = *s.settingsView().groupList();
  const struct {
    const char* header;
    // Each item is a label with its value, which is not its row index: "Dark look" is row 4 but
    // has the value 9, and the version row is 5 with the value 8.
    std::vector<std::pair<std::string, int>> items;
  } expected[] = {
      {"Did you like this App?", {{"I Liked it!", 1}, {"Send Comments", 2}}},
      {"Help", {{"Rules", 3}}},
      {"Options", {{"Sounds", 6}, {"Dark look", 9}, {"v" + sudoku::configuration::Const::VERSION(), 8}}},
  };
  // The sizes are checked fatally at both levels, because the loops index the real list by the
  // expected counts.
  ASSERT_EQ(list.groups().size(), std::size(expected));
  for (size_t g = 0; g < std::size(expected); ++g) {
    EXPECT_EQ(list.groups()[g].header, expected[g].header);
    ASSERT_EQ(list.groups()[g].items.size(), expected[g].items.size()) << g;
    for (size_t i = 0; i < expected[g].items.size(); ++i) {
      EXPECT_EQ(list.groups()[g].items[i].label, expected[g].items[i].first);
      EXPECT_EQ(list.groups()[g].items[i].value, expected[g].items[i].second);
    }
  }
  // The rows show those texts, drawn by the list's text renderer; only "Sounds" and "Dark look"
  // have a switch.
  for (int i = 0; i < list.itemCount(); ++i) {
    // Here i runs through the items of all groups in one sequence: 0 and 1 lie in the first group,
    // 2 in the second and 3 to 5 in the third.
    EXPECT_EQ(textOf(list.itemRow(i)->label()), list.item(i)->label) << i;
    EXPECT_EQ(list.itemRow(i)->accessory() != nullptr, i == settings::SOUNDS || i == settings::LOOK) << i;
  }
  // The row must hold the very switch the view hands out, since other tests tap the switch through
  // the view.
  EXPECT_EQ(list.itemRow(settings::SOUNDS)->accessory(), s.settingsView().soundToggle());
  EXPECT_EQ(list.itemRow(settings::LOOK)->accessory(), s.settingsView().lookToggle());
  EXPECT_EQ(s.settingsView().titleText()->text(), "Settings");
}

TEST(SettingsScreen, HeaderIsEightyHighAndTheListStartsRightUnderIt) {
  OpenSettings s;
  const auto& view = s.settingsView();
  // Bounds are taken relative to the stage, so they include the offsets of the parents and can be
  // compared across controls.
  const platform::Rect header = view.headerImage()->getBounds(&s.host.stage());
  EXPECT_DOUBLE_EQ(header.y, 0);
  EXPECT_DOUBLE_EQ(header.width, 640);
  EXPECT_DOUBLE_EQ(header.height, 80);
  const auto& list = *view.groupList();
  const platform::Rect firstRow = list.rows().front()->getBounds(&s.host.stage());
  EXPECT_DOUBLE_EQ(firstRow.y, 80);
  // With the first row at 80, a view height of 860 reaches down to 940 on the 960 high stage.
  EXPECT_DOUBLE_EQ(list.scroller()->viewHeight(), 860);
  EXPECT_DOUBLE_EQ(list.scroller()->viewWidth(), 640);
  const platform::Rect back = view.backButton()->getBounds(&s.host.stage());
  // 320 is the middle of the 640 wide stage.
  EXPECT_LT(back.x + back.width, 320) << "the back button sits at the left";
  EXPECT_GT(view.titleText()->getBounds(&s.host.stage()).x, 320) << "the title sits at the right";
}

TEST(SettingsScreen, EachRowDoesItsOwnThingAndIsClearedAfterAFifthOfASecond) {
  const struct {
    settings::Row row;
    // Counts just the four event types the program records, so an empty list means none of those
    // was sent, not that the bus stayed quiet.
    std::vector<std::string> sent;
    int linksOpened;
    const char* popUp;  // on top once the row was chosen
    // Rules and Feedback lock the settings' back button while they open; the other rows leave it
    // touchable.
    bool locksBack;
  } cases[] = {
      {settings::RATE, {}, 1, "config", false},
      {settings::FEEDBACK, {ScreenNavigationEvent::NAVIGATE_TO_FEEDBACK_SCREENS}, 0, "feedback", true},
      {settings::RULES, {ScreenNavigationEvent::NAVIGATE_TO_RULES_SCREENS}, 0, "rules", true},
      {settings::SOUNDS, {}, 0, "config", false},
      {settings::LOOK, {}, 0, "config", false},
      {settings::VERSION, {}, 0, "config", false},
  };
  for (const auto& c : cases) {
    OpenSettings s;
    const bool soundBefore = s.config().sound;
    // The tap lands a third of the way in, at about 213 of 640, well clear of the switch whose
    // right edge is at 586. That is why the sound and look rows can be chosen without being
    // switched.
    s.tapRow(c.row);
    const auto& list = *s.settingsView().groupList();
    EXPECT_EQ(list.selectedIndex(), c.row) << c.row;
    // This loop must come before sentTypes(), which empties the record.
    for (const auto& sent : s.sent) EXPECT_FALSE(sent.withAnimation) << c.row << ": " << sent.type;
    EXPECT_EQ(s.sentTypes(), c.sent) << c.row;
    EXPECT_EQ(static_cast<int>(s.links().opened().size()), c.linksOpened) << c.row;
    EXPECT_EQ(s.top(), s.navigation().screen(c.popUp).get()) << c.row;
    EXPECT_EQ(s.settingsView().backButton()->touchable(), !c.locksBack) << c.row;
    EXPECT_EQ(s.config().sound, soundBefore) << c.row << ": only the switch changes the sound";
    EXPECT_EQ(platform::LookState::current(), platform::Look::Light) << c.row << ": only the switch changes the look";

    s.host.advance(0.1);
    EXPECT_EQ(list.selectedIndex(), c.row) << c.row << ": still highlighted";
    // The steps add up to 0.25 seconds, so the two checks lie at 0.1 and 0.25, on either side of
    // the fifth of a second.
    s.host.advance(0.15);
    EXPECT_EQ(list.selectedIndex(), -1) << c.row;
    // Clearing moves the index to -1, which must not be taken for another choice. The record was
    // emptied above, so an event found here came from the clearing.
    EXPECT_TRUE(s.sentTypes().empty()) << c.row << ": clearing the selection chooses nothing";
  }
}

TEST(SettingsScreen, TheRateRowOpensTheStorePageEachTimeItIsChosen) {
  OpenSettings s;
  s.tapRow(settings::RATE);
  // Outlasts the highlight of 0.2 seconds, so the second tap finds the row unselected and counts
  // as a new choice.
  s.host.advance(0.3);
  s.tapRow(settings::RATE);
  EXPECT_EQ(s.links().opened(), (std::vector<std::string>{kStoreLink, kStoreLink}));
}

TEST(SettingsScreen, WithoutAStoreAppTheRateRowOpensTheStoresWebPage) {
  OpenSettings s;
  // Leaving out the market scheme makes the store link unanswerable, and it has to be set before
  // the tap. The expected list then holds the web address alone, so the refused link is not listed
  // as opened.
  s.links().setHandledSchemes({"mailto"});
  s.tapRow(settings::RATE);
  EXPECT_EQ(s.links().opened(),
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.oakrim.sudoku"}));
}

TEST(SettingsScreen, TheStoreLinkNeedsAPackage) {
  // The package is passed in, so a name other than the program's own shows that the link is built
  // from the argument.
  EXPECT_EQ(sudoku::mediator::ConfigMediator::storeLink("com.example.game"), "market://details?id=com.example.game");
  EXPECT_EQ(sudoku::mediator::ConfigMediator::storeLink(""), "");
}

TEST(SettingsScreen, BackButtonRestsForASecondAfterRulesOrFeedback) {
  for (const settings::Row row : {settings::RULES, settings::FEEDBACK}) {
    OpenSettings s;
    s.tapRow(row);
    // Closed at once with the back key: the settings are on top again within the second.
    s.host.advance(0.1);
    // Time since the row was chosen: the key comes at 0.1, the first tap on the back button at 0.4
    // and the second at 1.0. The second tap is just 0.9 after the key, so the rest is counted from
    // choosing the row, not from the return.
    s.host.pressKey(platform::app::Key::Back);
    ASSERT_EQ(s.top(), &s.settingsView()) << row;
    // Drops the opening and closing events, so the empty record below speaks for the back button
    // alone.
    s.sent.clear();
    s.host.advance(0.3);
    s.tapOn(*s.settingsView().backButton());
    EXPECT_TRUE(s.sentTypes().empty()) << row << ": the back button does not react yet";
    EXPECT_EQ(s.top(), &s.settingsView()) << row;

    s.host.advance(0.6);
    s.tapOn(*s.settingsView().backButton());
    EXPECT_EQ(s.sentTypes(), std::vector<std::string>{ScreenNavigationEvent::REMOVE_POPUP_SCREENS}) << row;
  }
}

TEST(SettingsScreen, BackButtonAndBackKeyTurnTheSettingsAwayAndShowTheLobby) {
  const struct {
    const char* name;
    // A plain function pointer is enough because these lambdas capture nothing.
    void (*act)(RunningProgram&);
  } cases[] = {
      {"back button", [](RunningProgram& s) { s.tapOn(*s.settingsView().backButton()); }},
      {"back key", [](RunningProgram& s) { s.host.pressKey(platform::app::Key::Back); }},
  };
  for (const auto& c : cases) {
    OpenSettings s;
    c.act(s);
    ASSERT_EQ(s.sent.size(), 1u) << c.name;
    EXPECT_EQ(s.sent[0].type, ScreenNavigationEvent::REMOVE_POPUP_SCREENS) << c.name;
    EXPECT_EQ(s.sent[0].view, &s.settingsView()) << c.name;
    // Unlike the rules and feedback pop-ups, which close without animation, the settings leave
    // with a page turn. The checks on the lobby therefore wait for settle().
    EXPECT_TRUE(s.sent[0].withAnimation) << c.name;
    s.settle();
    EXPECT_TRUE(s.navigation().popUpsAdded().empty()) << c.name;
    EXPECT_EQ(s.navigation().currentView(), s.navigation().screen("lobby")) << c.name;
    EXPECT_TRUE(s.navigation().screen("lobby")->visible()) << c.name;
    EXPECT_FALSE(s.settingsView().visible()) << c.name;
  }
}

TEST(SettingsScreen, TheSwitchSetsTheSoundAnnouncesItAndTheRecordKeepsIt) {
  OpenSettings s;
  auto& toggle = *s.settingsView().soundToggle();
  const bool before = s.config().sound;
  ASSERT_EQ(toggle.isSelected(), before) << "the switch starts from the stored setting";
  // Starting with the opposite value makes both taps a real change, and the second one brings the
  // stored setting back to where it began.
  for (const bool expected : {!before, before}) {
    s.tapOn(toggle);
    EXPECT_EQ(toggle.isSelected(), expected);
    EXPECT_EQ(s.config().sound, expected);
    // The switch, the live configuration and the player record are checked separately, since one
    // could change without the others.
    EXPECT_EQ(s.root()->controllers()->playerRecord->getInfoData().sound, expected);
    EXPECT_EQ(s.sentTypes(), std::vector<std::string>{SoundEvent::UPDATE_AUDIOCONFIG});
    EXPECT_EQ(s.settingsView().groupList()->selectedIndex(), -1) << "the switch does not choose its row";
    s.settle();
  }
}

TEST(SettingsScreen, TheSwitchFollowsTheSettingChangedElsewhereWithoutAnnouncingItAgain) {
  OpenSettings s;
  auto& toggle = *s.settingsView().soundToggle();
  for (const bool sound : {false, true, false}) {
    // The setting is written first and announced afterwards, so the switch finds the new value
    // when the event arrives. The sequence covers both directions whatever the start value is.
    s.config().sound = sound;
    s.dispatch<SoundEvent>(SoundEvent::UPDATE_AUDIOCONFIG);
    EXPECT_EQ(toggle.isSelected(), sound);
    // The one event is the test's own dispatch; a switch that answered with an announcement would
    // make it two.
    EXPECT_EQ(s.sentTypes().size(), 1u) << "only the announcement itself";
  }
}

TEST(SettingsScreen, SoundSwitchedOffBeforeOpeningShowsTheSwitchOff) {
  // Uses the plain program, because the setting has to change before the settings are opened.
  RunningProgram s;
  s.config().sound = false;
  s.dispatch<SoundEvent>(SoundEvent::UPDATE_AUDIOCONFIG);
  s.openSettings();
  const auto& toggle = *s.settingsView().soundToggle();
  EXPECT_FALSE(toggle.isSelected());
  // Checks what is drawn as well as the flag: the track has its off texture and the thumb rests at
  // the off end.
  EXPECT_EQ(toggle.track()->texture(), sudoku::view::BaseView::gameTexture("Config_toogleBkg_off"));
  EXPECT_DOUBLE_EQ(toggle.thumb()->x(), toggle.thumbOffX());
  s.saveScreen("settings-en-sound-off");
}

TEST(SettingsScreen, RightToLeftLanguagesMirrorTheRows) {
  const struct {
    const char* language;
    bool mirrored;
  } cases[] = {{"en", false}, {"ar", true}, {"ja", false}, {"de", false}};
  for (const auto& c : cases) {
    OpenSettings s(c.language);
    const auto& list = *s.settingsView().groupList();
    EXPECT_EQ(list.rightToLeft(), c.mirrored) << c.language;
    for (int i = 0; i < list.itemCount(); ++i) {
      const auto row = list.itemRow(i);
      // Measured inside the row, with a margin of 38 on the label's side: the label starts at 38,
      // or ends at 602 when mirrored. Half a unit of tolerance allows for text measuring.
      const platform::Rect label = row->label()->getBounds(row.get());
      if (c.mirrored) {
        EXPECT_NEAR(label.x + label.width, 640 - 38, 0.5) << c.language << " row " << i;
      } else {
        EXPECT_NEAR(label.x, 38, 0.5) << c.language << " row " << i;
      }
    }
    const auto soundRow = list.itemRow(settings::SOUNDS);
    // The switch sits 16 further in than the margin, on the side opposite the label: its right
    // edge is at 586, or its left edge at 54 when mirrored.
    const platform::Rect toggle = s.settingsView().soundToggle()->getBounds(soundRow.get());
    if (c.mirrored) {
      EXPECT_NEAR(toggle.x, 38 + 16, 0.5) << c.language;
    } else {
      EXPECT_NEAR(toggle.x + toggle.width, 640 - 38 - 16, 0.5) << c.language;
    }
    const auto* format = dynamic_cast<const mobile::locale::TLFTextRenderer*>(list.itemRow(0)->label().get());
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->textFormat().textAlign, c.mirrored ? "right" : "left") << c.language;
  }
}

TEST(SettingsScreen, ArabicRowsAreTappedOnTheirMirroredSide) {
  OpenSettings s("ar");
  // In a mirrored list tapRow() aims two thirds across, at about 427, because the switch now lies
  // on the left.
  s.tapRow(settings::RULES);
  EXPECT_EQ(s.sentTypes(), std::vector<std::string>{ScreenNavigationEvent::NAVIGATE_TO_RULES_SCREENS});
  s.settle();
  s.host.pressKey(platform::app::Key::Back);
  // Removes the closing event of the rules pop-up, so the tap on the switch is the sole source of
  // what follows.
  s.sent.clear();
  s.tapOn(*s.settingsView().soundToggle());
  EXPECT_EQ(s.sentTypes(), std::vector<std::string>{SoundEvent::UPDATE_AUDIOCONFIG});
}

TEST(SettingsScreen, PicturesInThreeLanguages) {
  for (const char* language : {"en", "ar", "ja"}) {
    OpenSettings s(language);
    // Covers a left-to-right, a mirrored and a Japanese list, saved as settings-en, settings-ar
    // and settings-ja.
    s.saveScreen(std::string("settings-") + language);
  }
}
