/*
 * Exercises the pause pop-up over a running game: the time it shows, its ways out, the settings
 * stacked over it and the sound switch. The fixture opens the game screen, then the pop-up, and
 * clears the recorded events, so the tests can compare the exact sequence that a tap or key puts
 * on the bus. Opening the pop-up and pausing the game are separate events: navigation shows the
 * page, while PAUSE_GAME brings the time and the sound effect. Closing is animated, so the pop-up
 * list and the current screen are checked after settle().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Key.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/controller/SoundController.h"
#include "sudoku/mediator/PauseGameMediator.h"
#include "sudoku/pauseend/RunningGame.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/PauseGameView.h"

using pauseend::labelOf;
using pauseend::RunningGame;
using sudoku::events::GameEvent;
using sudoku::events::ScreenNavigationEvent;
using sudoku::events::SoundEvent;
using sudoku::view::PauseGameView;

namespace {

// A game screen with the pause pop-up turned open over it, and nothing recorded yet.
struct PausedGame : RunningGame {
  // Each navigation is settled before the next step. The game screen has to be in place for the
  // pop-up to lie over it, and the pop-up's own turn has to end because its keys do nothing while
  // the page is turning.
  explicit PausedGame(const std::string& language = "en") : RunningGame(language) {
    dispatch<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
    settle();
    dispatch<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS);
    settle();
    sent.clear();
  }
  PauseGameView& pause() { return *mediators().pause->view; }
  // The time is stored before the event goes out, since PAUSE_GAME carries none and the screen
  // takes it from the status. This does not open the pop-up; the constructor has done that
  // already.
  void pauseAt(int seconds) {
    status().currentTime = seconds;
    dispatch<GameEvent>(GameEvent::PAUSE_GAME);
  }
};

// Compared as whole vectors, so the order is part of the check: the pop-up is told to close before
// the game resumes.
const std::vector<std::string> kResume = {ScreenNavigationEvent::REMOVE_POPUP_SCREENS, GameEvent::RESUME_GAME};
// Saving comes first, while the game is still there, and LEAVE_GAME last. RESUME_GAME is recorded
// too, so a stray resume on the way home would break the comparison. The closing of the pop-up
// stands at index 2, where its target view is checked.
const std::vector<std::string> kHome = {GameEvent::SAVE_GAME, ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS,
                                        ScreenNavigationEvent::REMOVE_POPUP_SCREENS, GameEvent::LEAVE_GAME};

}  // namespace

// The pop-up takes over as current view although the game screen still lies beneath it. This is
// what lets the navigation tell whether keys are meant for the pause screen.
TEST(PauseScreen, IsTheCurrentPopupOverTheGameOnceTheNavigationHasLanded) {
  PausedGame game;
  ASSERT_NE(game.mediators().pause->view, nullptr);
  ASSERT_EQ(game.navigation().popUpsAdded().size(), 1u);
  EXPECT_EQ(game.navigation().popUpsAdded()[0].get(), &game.pause());
  EXPECT_EQ(game.navigation().currentView().get(), &game.pause());
  EXPECT_TRUE(game.pause().visible());
  EXPECT_TRUE(game.pause().touchable());
}

// Minutes run on past the hour: 425 is 7 * 60 + 5, "07:05", and 3600 stays "60:00". The last row
// goes back from "100:00" to "01:01", so a longer text must not leave anything behind.
TEST(PauseScreen, EachPauseShowsTheTimeReachedAndPlaysTheVictoryEffect) {
  PausedGame game;
  const struct {
    int seconds;
    const char* shown;
  } cases[] = {{0, "00:00"}, {59, "00:59"}, {425, "07:05"}, {3600, "60:00"}, {6000, "100:00"}, {61, "01:01"}};
  for (const auto& c : cases) {
    game.pauseAt(c.seconds);
    EXPECT_EQ(game.pause().timeText()->text(), c.shown) << c.seconds;
    // Also while the pop-up is already open: every pause on the bus counts.
    ASSERT_EQ(game.sent.size(), 1u) << c.seconds;
    EXPECT_EQ(game.sent[0].type, SoundEvent::PLAY_EFFECT);
    EXPECT_EQ(game.sent[0].sound, "vitoria");
    game.sent.clear();
  }
}

TEST(PauseScreen, ShowsItsTextsInEnglish) {
  PausedGame game;
  EXPECT_EQ(game.pause().titleText()->text(), "Pause");
  EXPECT_EQ(labelOf(*game.pause().continueBtn()), "Continue");
  EXPECT_EQ(labelOf(*game.pause().menuBtn()), "Home Menu");
  EXPECT_EQ(game.pause().timeText()->text(), "00:00") << "no pause has brought a time yet";
}

TEST(PauseScreen, PlayAndContinueCloseThePopupThenResume) {
  const struct {
    const char* name;
    // The return type is spelled out as a reference in both lambdas. Left to deduction they would
    // return by value, and the reference handed on would point to a copy that is already gone.
    std::function<const platform::scene::DisplayObject&(PauseGameView&)> control;
  } cases[] = {
      {"play", [](PauseGameView& v) -> const platform::scene::DisplayObject& { return *v.pauseButton(); }},
      {"continue", [](PauseGameView& v) -> const platform::scene::DisplayObject& { return *v.continueBtn(); }},
  };
  for (const auto& c : cases) {
    PausedGame game;
    game.tapOn(c.control(game.pause()));
    // An assertion rather than an expectation, because the next lines index into the list and must
    // not run on an empty one.
    ASSERT_EQ(game.sent.size(), 2u) << c.name;
    EXPECT_EQ(game.sent[0].view, &game.pause()) << c.name << ": the pop-up to close is the pause screen";
    EXPECT_TRUE(game.sent[0].withAnimation) << c.name;
    EXPECT_EQ(game.sentTypes(), kResume) << c.name;
    game.settle();
    EXPECT_TRUE(game.navigation().popUpsAdded().empty()) << c.name;
    EXPECT_FALSE(game.pause().visible()) << c.name;
  }
}

TEST(PauseScreen, PAndSpaceDoWhatTheContinueButtonDoes) {
  // Only the number of events and the animation flag are used from this copy later. Its view
  // pointers belong to the program of the inner block, which has ended by then, so the key cases
  // compare against their own pause screen.
  std::vector<test_support::SentEvent> byButton;
  {
    PausedGame game;
    game.tapOn(*game.pause().continueBtn());
    byButton = game.sent;
  }
  ASSERT_EQ(byButton.size(), kResume.size());
  for (const auto key : {platform::app::Key::P, platform::app::Key::Space}) {
    PausedGame game;
    // The return value tells whether the program handled the key, which is checked apart from the
    // events it sent.
    EXPECT_TRUE(game.host.pressKey(key)) << "the key is taken";
    ASSERT_EQ(game.sentTypes(), kResume);
    EXPECT_EQ(game.sent[0].view, &game.pause());
    EXPECT_EQ(game.sent[0].withAnimation, byButton[0].withAnimation);
    game.settle();
    EXPECT_TRUE(game.navigation().popUpsAdded().empty());
    EXPECT_FALSE(game.pause().visible());
  }
}

// The keys work only while the pause screen is the current one and has finished turning; each
// block breaks one of these two conditions.
TEST(PauseScreen, KeysDoNotResumeUnderTheSettingsOrWhileThePageTurns) {
  {
    PausedGame game;
    game.tapOn(*game.pause().configButton());
    game.settle();
    game.sent.clear();
    game.host.pressKey(platform::app::Key::P);
    game.host.pressKey(platform::app::Key::Space);
    EXPECT_TRUE(game.sent.empty()) << "the settings are the current screen";
  }
  {
    // Built from RunningGame because PausedGame would let the turn finish. No time passes between
    // the navigation and the key press, so the key falls at the very start of the turn.
    RunningGame game;
    game.dispatch<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
    game.settle();
    game.dispatch<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS);
    game.sent.clear();
    game.host.pressKey(platform::app::Key::Space);
    EXPECT_TRUE(game.sent.empty()) << "the pause page is still turning";
  }
}

// All three ways out must send the same four events, animation included. After the turn the pop-up
// list is empty and the lobby is current, so neither the pause page nor the game screen is left on
// top.
TEST(PauseScreen, HomeHomeMenuAndTheBackKeySaveAndLeaveWithoutResuming) {
  const struct {
    const char* name;
    std::function<void(PausedGame&)> act;
  } cases[] = {
      {"home button", [](PausedGame& g) { g.tapOn(*g.pause().homeButton()); }},
      {"home menu button", [](PausedGame& g) { g.tapOn(*g.pause().menuBtn()); }},
      {"back key", [](PausedGame& g) { g.host.pressKey(platform::app::Key::Back); }},
  };
  for (const auto& c : cases) {
    PausedGame game;
    c.act(game);
    ASSERT_EQ(game.sent.size(), 4u) << c.name;
    EXPECT_EQ(game.sent[2].view, &game.pause()) << c.name;
    EXPECT_TRUE(game.sent[2].withAnimation) << c.name;
    EXPECT_EQ(game.sentTypes(), kHome) << c.name;
    game.settle();
    EXPECT_TRUE(game.navigation().popUpsAdded().empty()) << c.name;
    EXPECT_EQ(game.navigation().currentView(), game.navigation().screen("lobby")) << c.name;
  }
}

// The list runs from the lowest pop-up to the highest: the pause screen stays at index 0 and the
// settings are added at index 1, so the pause is covered and not replaced.
TEST(PauseScreen, TheSettingsButtonStacksTheSettingsOverThePause) {
  PausedGame game;
  game.tapOn(*game.pause().configButton());
  EXPECT_EQ(game.sentTypes(), std::vector<std::string>{ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS});
  game.settle();
  const auto& popUps = game.navigation().popUpsAdded();
  ASSERT_EQ(popUps.size(), 2u);
  EXPECT_EQ(popUps[0].get(), &game.pause());
  EXPECT_EQ(popUps[1], game.navigation().screen("config"));
}

TEST(PauseScreen, TheSoundSwitchSetsTheSoundAndAnnouncesIt) {
  PausedGame game;
  auto& toggle = *game.pause().soundConfig();
  const bool before = game.config().sound;
  ASSERT_EQ(toggle.isOn(), before) << "the switch starts from the stored setting";
  // The first tap leaves the stored value and the second returns to it, so both states and both
  // pictures are covered whichever setting the program starts with.
  for (const bool expected : {!before, before}) {
    game.tapOn(toggle);
    EXPECT_EQ(toggle.isOn(), expected);
    EXPECT_EQ(game.config().sound, expected);
    EXPECT_EQ(toggle.currentTexture(),
              sudoku::view::BaseView::gameTexture(expected ? "Inicial_Bt_SomOn" : "Inicial_Bt_SomOff"));
    EXPECT_EQ(game.sentTypes(), std::vector<std::string>{SoundEvent::UPDATE_AUDIOCONFIG});
  }
}

// The event carries no value, so the setting is written first and the switch has to read it from
// the configuration. With false, true, false at least two real changes happen: two if the sound
// was off at the start, three if it was on.
TEST(PauseScreen, TheSwitchFollowsASoundSettingChangedElsewhere) {
  PausedGame game;
  auto& toggle = *game.pause().soundConfig();
  for (const bool setting : {false, true, false}) {
    game.config().sound = setting;
    game.dispatch<SoundEvent>(SoundEvent::UPDATE_AUDIOCONFIG);
    EXPECT_EQ(toggle.isOn(), setting);
  }
}

TEST(PauseScreen, TheSwitchReachesTheSoundControllerAndTheStoredRecord) {
  PausedGame game;
  // Fixes the starting point: the loop expects the first tap to switch the sound off, which holds
  // only if it is on before. The event passes the setting to the sound controller, and the
  // assertion makes sure it has arrived.
  game.config().sound = true;
  game.dispatch<SoundEvent>(SoundEvent::UPDATE_AUDIOCONFIG);
  ASSERT_FALSE(game.controllers().sound->muteFx());
  for (const bool on : {false, true}) {
    game.tapOn(*game.pause().soundConfig());
    ASSERT_EQ(game.config().sound, on);
    // muteFx has the opposite sense of the setting: sound off means muted.
    EXPECT_EQ(game.controllers().sound->muteFx(), !on) << "effects follow the switch";
    EXPECT_EQ(game.controllers().playerRecord->getInfoData().sound, on) << "the setting is stored";
  }
}

TEST(PauseScreen, LaysTheLargeButtonsInTheMiddleAndTheSwitchRowBelowThem) {
  PausedGame game;
  auto& v = game.pause();
  // Bounds are in stage coordinates, so buttons with different parents can be compared. From top
  // to bottom the checks run Continue, Home Menu, the switch row and the strip at the stage's
  // lower edge.
  auto bounds = [&](const platform::scene::DisplayObject& o) { return o.getBounds(&game.host.stage()); };
  const auto cont = bounds(*v.continueBtn()), menu = bounds(*v.menuBtn());
  const auto sound = bounds(*v.soundConfig()), settings = bounds(*v.configButton());
  const auto stageWidth = game.host.stage().stageWidth(), stageHeight = game.host.stage().stageHeight();
  EXPECT_LT(cont.y + cont.height, menu.y) << "Continue first, Home Menu below it";
  EXPECT_NEAR(cont.x + cont.width / 2, stageWidth / 2.0, 1);
  EXPECT_NEAR(menu.x + menu.width / 2, stageWidth / 2.0, 1);
  EXPECT_NEAR(sound.y, settings.y, 1) << "switch and settings share a row";
  EXPECT_LT(menu.y + menu.height, sound.y);
  EXPECT_LT(sound.x + sound.width, settings.x);
  EXPECT_LE(settings.y + settings.height, stageHeight - v.adBlackBkg()->height()) << "above the banner strip";
  EXPECT_TRUE(v.adBlackBkg()->parent() == &v) << "the strip behind the banner is shown";
}

// PAUSE_GAME is sent so that the picture shows a real time and not "00:00". The clock keeps its
// form in all three languages, Arabic included, while the title and button label are translated.
TEST(PauseScreen, SavesAPictureInEachScript) {
  const struct {
    const char *language, *title, *menu;
  } cases[] = {{"en", "Pause", "Home Menu"}, {"ar", "إيقاف مؤقت", "القائمة الرئيسية"}, {"ja", "ポーズ", "メニューへ"}};
  for (const auto& c : cases) {
    PausedGame game(c.language);
    game.pauseAt(425);
    game.host.advance(0.1);
    game.saveScreen(std::string("pause-") + c.language);
    EXPECT_EQ(game.pause().titleText()->text(), c.title);
    EXPECT_EQ(labelOf(*game.pause().menuBtn()), c.menu);
    EXPECT_EQ(game.pause().timeText()->text(), "07:05");
  }
}
