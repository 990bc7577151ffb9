/*
 * Drives the level screen of a headless program with taps, keys and bus events, and checks the
 * events sent, the game status, the stored record and the log lines that follow. The fixture turns
 * to the level screen before a test body runs; the plain tests start their own program because
 * they need another language or a data folder that outlives one run. A BusRecorder is made after
 * the screen has been shown, which keeps that navigation request out of the expected lists. The ad
 * tests step the host's clock across the end of the page turn.
 */
#include <gtest/gtest.h>

#include "MenusTestSupport.h"
#include "platform/app/Key.h"
#include "sudoku/view/ToggleButton.h"

using namespace menus_test;
using sudoku::view::BaseView;
using sudoku::view::LevelView;

namespace {

// The recorder keeps the order of events, so this also fixes that the new game is announced before
// the game screen is asked for.
const std::vector<std::string> kNewGame{GameEvent::NEW_GAME, ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS};
const std::vector<std::string> kToLobby{ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS};
constexpr const char* kAdLine = "[LevelMediator] match-start ad requested";

struct LevelFixture : ::testing::Test {
  Started s;
  LevelFixture() {
    // A constructor cannot hold a fatal ASSERT, which returns from the function, so a failed start
    // is only recorded here and the set-up goes on.
    EXPECT_TRUE(s.ready());
    s.show(s.levelView(), ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS);
  }
  LevelView& view() { return s.levelView(); }
  sudoku::utils::PlayerInfoStoredData& record() { return s.root()->controllers()->playerRecord->getInfoData(); }
};

// The record as a later run reads it from the folder.
sudoku::utils::PlayerInfoStoredData storedRecord(const fs::path& dataDir) {
  // Runs a whole second program over the same folder. The record is returned by value because the
  // one inside `later` dies with it.
  Started later("en", dataDir);
  return later.root()->controllers()->playerRecord->getInfoData();
}

}  // namespace

TEST_F(LevelFixture, TheScreenShowsTheTextsOfTheBundle) {
  EXPECT_EQ(textOf(view().modeLabel()), "Classic");
  // Levels count from 1 and the list from 0: n = 1 reads "Very Easy", n = 4 reads "Hard". More
  // than four levels would read past the list.
  for (int n = 1; n <= LevelView::LEVEL_COUNT; ++n) {
    // The label is found by position. If child 1 were no TLFSprite, textOf would return an empty
    // string and the comparison would fail.
    const auto& label = view().levelBtn(n)->childAt(1);
    EXPECT_EQ(textOf(label), (std::vector<std::string>{"Very Easy", "Easy", "Medium", "Hard"}[n - 1]));
  }
  EXPECT_EQ(view().logo()->texture(), BaseView::gameTexture("Inicial_Logo"));
  // The level buttons are stacked top to bottom on the right of the board pictures.
  for (int n = 2; n <= LevelView::LEVEL_COUNT; ++n) {
    // Neighbours may overlap by less than one unit: with a bottom at 300, a next button at 299.5
    // passes and one at 299 fails.
    EXPECT_GT(view().levelBtn(n)->getBounds(nullptr).y, view().levelBtn(n - 1)->getBounds(nullptr).bottom() - 1);
  }
  EXPECT_GE(view().level1Btn()->getBounds(nullptr).x, view().board3x3()->getBounds(nullptr).right());
  // Back left and logo right in the header.
  EXPECT_LT(view().backBtn()->getBounds(nullptr).right(), view().logo()->getBounds(nullptr).x);
}

TEST(LevelArabic, TakesTheArabicTextsAndTheArabicLogo) {
  Started s("ar");
  ASSERT_TRUE(s.ready());
  auto& view = s.levelView();
  EXPECT_EQ(textOf(view.modeLabel()), "كلاسيكي");
  EXPECT_EQ(textOf(view.level4Btn()->childAt(1)), "صعب");
  EXPECT_EQ(view.logo()->texture(), BaseView::gameTexture("Inicial_Logo_ar"));
}

TEST_F(LevelFixture, EachLevelStartsANewGameOfThatLevel) {
  for (int n = 1; n <= LevelView::LEVEL_COUNT; ++n) {
    // Each round needs a new visit, because a choice blocks further ones until the screen is shown
    // again.
    s.show(view(), ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS);
    BusRecorder bus(s.bus());
    int levelWhenNewGame = 0;
    // Samples the level while the event is being delivered, which proves that it is set before the
    // new game is announced and not just by the end of the tap.
    auto id = s.bus().addEventListener(
        GameEvent::NEW_GAME, [&](platform::scene::Event&) { levelWhenNewGame = s.status().currentGameLevel; });
    s.tap(*view().levelBtn(n));
    // The listener writes to a local of this round, so it has to go before the round ends.
    s.bus().removeEventListener(GameEvent::NEW_GAME, id);
    EXPECT_EQ(bus.types, kNewGame) << "level " << n;
    EXPECT_EQ(levelWhenNewGame, n);
    EXPECT_TRUE(s.level().selected());
  }
}

TEST_F(LevelFixture, OneChoicePerVisit) {
  BusRecorder bus(s.bus());
  // Easy, then Hard before the page has turned: only Easy counts.
  platform::scene::TouchEvent noTouch;
  // An event without touches must choose nothing, unlike the ended touch sent below.
  view().level2Btn()->dispatchEvent(noTouch);
  EXPECT_TRUE(bus.types.empty());
  s.tap(*view().level2Btn());
  // Sent straight to the button, since a tap through the host could be stopped by the navigation's
  // lock and would not exercise the screen's own guard.
  endTouchOn(*view().level4Btn());
  EXPECT_EQ(s.status().currentGameLevel, 2);
  EXPECT_EQ(bus.types, kNewGame);
  // Coming back allows a new choice.
  s.show(view(), ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS);
  EXPECT_FALSE(s.level().selected());
  s.tap(*view().level4Btn());
  EXPECT_EQ(s.status().currentGameLevel, 4);
}

TEST(LevelFirstGame, TheFirstGameEverStartsWithoutTheAdAndLaterOnesAskForIt) {
  const test_support::TempFolder folder("first-game");
  const fs::path& data = folder.path();
  {
    // The inner scope ends this program before the next one opens the same folder.
    Started s("en", data);
    ASSERT_TRUE(s.ready());
    auto& record = s.root()->controllers()->playerRecord->getInfoData();
    ASSERT_TRUE(record.firstTime) << "a fresh installation";
    s.show(s.levelView(), ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS);
    LogLines logs;
    s.tap(*s.levelView().level1Btn());
    // The two steps bracket the end of the page turn: at 0.65 s the flag still stands, at 0.75 s
    // it has changed.
    s.host.advance(0.65);
    EXPECT_TRUE(record.firstTime) << "the flag changes once the page has turned";
    s.host.advance(0.1);
    EXPECT_FALSE(record.firstTime);
    EXPECT_FALSE(logs.has(kAdLine));
  }
  EXPECT_FALSE(storedRecord(data).firstTime) << "stored at once";
  {
    Started s("en", data);
    ASSERT_TRUE(s.ready());
    s.show(s.levelView(), ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS);
    LogLines logs;
    s.tap(*s.levelView().level3Btn());
    s.host.advance(0.65);
    EXPECT_FALSE(logs.has(kAdLine));
    s.host.advance(0.1);
    EXPECT_EQ(logs.count(kAdLine), 1) << "every later game asks for the ad";
  }
}

TEST_F(LevelFixture, TheSecondGameOfTheFirstRunAsksForTheAd) {
  LogLines logs;
  s.tap(*view().level1Btn());
  s.host.advance(1.0);
  // The program keeps running, so the second game must see the changed flag in memory and not
  // through a restart.
  s.show(view(), ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS);
  s.tap(*view().level2Btn());
  s.host.advance(1.0);
  // The capture spans both games: a total of one means that the first game added no request of its
  // own.
  EXPECT_EQ(logs.count(kAdLine), 1);
}

TEST_F(LevelFixture, TheBackButtonAndTheBackKeyReturnToTheLobby) {
  const std::vector<std::pair<std::string, std::function<void()>>> ways{
      {"back button", [&] { s.tap(*view().backBtn()); }},
      {"go-back event",
       [&] {
         // Dispatched on the view itself and not on the bus; the recorder then hears the lobby
         // request that answers it.
         ScreenNavigationEvent goBack(ScreenNavigationEvent::GO_BACK_SCREEN);
         view().dispatchEvent(goBack);
       }},
      {"back key", [&] { s.host.pressKey(platform::app::Key::Back); }},
      {"menu key", [&] { s.host.pressKey(platform::app::Key::Menu); }}};
  for (const auto& [name, goBack] : ways) {
    // Every way leaves the level screen, so each round has to return to it first.
    s.show(view(), ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS);
    BusRecorder bus(s.bus());
    goBack();
    EXPECT_EQ(bus.types, kToLobby) << name;
  }
}

TEST_F(LevelFixture, TheSettingsButtonAsksForTheSettings) {
  BusRecorder bus(s.bus());
  s.tap(*view().configButton());
  EXPECT_EQ(bus.types, std::vector<std::string>{ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS});
}

TEST_F(LevelFixture, TheModeLabelFollowsTheLastModeUpdate) {
  // Any mode here other than 4 reads as Classic, 0 included. The closing 4 shows that the label
  // can change back again.
  const std::vector<std::pair<int, std::string>> cases{{4, "Advanced"},
                                                       {3, "Classic"},
                                                       {0, "Classic"},
                                                       {4, "Advanced"}};
  for (const auto& [mode, label] : cases) {
    // The event carries only its type, so the mode must be in the status before it is sent.
    s.status().currentGameMode = mode;
    GameEvent update(GameEvent::UPDATE_GAME_MODE);
    s.bus().dispatchEvent(update);
    EXPECT_EQ(textOf(view().modeLabel()), label) << mode;
    // The pictures stay: Classic over Advanced, both shown.
    EXPECT_TRUE(view().board3x3()->visible() && view().board4x4()->visible());
    // A higher child index is drawn later and so on top. The comparison has meaning only while
    // both pictures share a parent.
    EXPECT_GT(view().board3x3()->parent()->childIndex(view().board3x3().get()),
              view().board4x4()->parent()->childIndex(view().board4x4().get()));
  }
}

TEST_F(LevelFixture, TheSoundSwitchChangesTheSettingAndAnnouncesIt) {
  auto& config = *s.root()->models()->gameConfig;
  const bool before = config.sound;
  ASSERT_EQ(view().soundConfig()->isOn(), before);
  for (int i = 1; i <= 2; ++i) {
    BusRecorder bus(s.bus());
    s.tap(*view().soundConfig());
    // The first tap flips the setting and the second restores it: starting from true, it reads
    // false, then true.
    EXPECT_EQ(config.sound, i == 1 ? !before : before);
    EXPECT_EQ(view().soundConfig()->isOn(), config.sound);
    EXPECT_EQ(bus.types, std::vector<std::string>{SoundEvent::UPDATE_AUDIOCONFIG});
  }
  // A change made elsewhere shows on this switch.
  config.sound = !config.sound;
  // The notice carries no value, so the setting is changed first and the switch reads it from
  // there.
  SoundEvent notice(SoundEvent::UPDATE_AUDIOCONFIG);
  s.bus().dispatchEvent(notice);
  EXPECT_EQ(view().soundConfig()->isOn(), config.sound);
}

TEST(LevelSound, SoundSwitchedOffInAnEarlierRunShowsOffOnTheFirstVisit) {
  const test_support::TempFolder folder("sound-off");
  const fs::path& data = folder.path();
  {
    Started s("en", data);
    ASSERT_TRUE(s.ready());
    auto& player = *s.root()->controllers()->playerRecord;
    // Set in the player record, not in the game config, so the next run has to carry the stored
    // value over to its switch.
    player.getInfoData().sound = false;
    player.saveData();
  }
  Started s("en", data);
  ASSERT_TRUE(s.ready());
  auto& view = s.levelView();
  // The level screen is never shown here: the switch has to be right as soon as the program has
  // loaded.
  EXPECT_FALSE(view.soundConfig()->isOn());
  EXPECT_EQ(view.soundConfig()->currentTexture(), BaseView::gameTexture("Inicial_Bt_SomOff"));
}
