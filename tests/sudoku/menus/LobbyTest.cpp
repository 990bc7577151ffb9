/*
 * Drives the lobby of a headless program and checks the choice of a mode, the alert for a saved
 * game, the banner, the invite texts and the way on to the level screen. A card tap sets the mode
 * in the status, then either sends the mode update and the level request or, if that mode has a
 * saved game, waits for the alert: answer 0 starts anew, answer 1 continues. A tap locks both
 * cards for a second of host time, so tests that tap again advance the clock first. Saved games
 * are written straight into the status.
 */
#include <gtest/gtest.h>

#include "MenusTestSupport.h"
#include "mobile/crosspromotion/events/CrosspromotionEvent.h"
#include "mobile/util/BannerPresence.h"
#include "sudoku/events/CustomAdEvent.h"

using namespace menus_test;
using sudoku::view::LobbyView;

namespace {

// The mode update comes first, so listeners learn of the new mode before the level screen is asked
// for.
const std::vector<std::string> kToLevel{GameEvent::UPDATE_GAME_MODE, ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS};
// Here the screen request comes first and the game event second, the reverse of a new game started
// from the level screen.
const std::vector<std::string> kToSavedGame{ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS, GameEvent::CONTINUE_GAME};
constexpr const char* kAdLine = "[LobbyMediator] match-start ad requested";
constexpr const char* kBannerLine = "[LobbyMediator] banner at 0, 0, bottomCenter";

// A saved game of the mode: level, hints left and seconds played.
void saveGame(sudoku::model::GameStatus& status, int mode, int level, int hints, int seconds) {
  // Must stay a reference, as the assignment below has to reach the board in the status. Any mode
  // other than 4 goes to the 3x3 board.
  auto& board = mode == 4 ? status.board4x4 : status.board3x3;
  // The last three arguments stay empty; a board with just these numbers is enough to raise the
  // alert.
  board = sudoku::model::SavedBoard(mode, level, hints, seconds, {}, {}, {});
}

// No navigation is needed, because Started returns with the lobby showing. Some tests also rely on
// the mode still being 0 at that point.
struct LobbyFixture : ::testing::Test {
  Started s;
  LobbyFixture() { EXPECT_TRUE(s.ready()); }
  sudoku::model::GameStatus& status() { return s.status(); }
  LobbyView& view() { return s.lobbyView(); }
};

}  // namespace

TEST_F(LobbyFixture, TheScreenShowsTheTextsOfTheBundle) {
  EXPECT_EQ(textOf(view().title()), "Choose game mode");
  EXPECT_DOUBLE_EQ(view().title()->alpha(), LobbyView::CAPTION_ALPHA);
  EXPECT_EQ(textOf(view().shareText()), "Invite friends");
  EXPECT_EQ(view().logo()->texture(), sudoku::view::BaseView::gameTexture("Inicial_Logo"));
  // Classic left, Advanced right, side by side; the settings button left of the share button.
  EXPECT_LT(view().boardBt3x3()->getBounds(nullptr).x, view().boardBt4x4()->getBounds(nullptr).x);
  EXPECT_DOUBLE_EQ(view().boardBt3x3()->getBounds(nullptr).y, view().boardBt4x4()->getBounds(nullptr).y);
  EXPECT_LT(view().configButton()->getBounds(nullptr).x, view().shareButton()->getBounds(nullptr).x);
  // The share text lies right of its icon.
  EXPECT_GE(view().shareText()->getBounds(nullptr).x, view().shareButton()->getBounds(nullptr).right() - 1);
}

TEST(LobbyLogo, LanguagesWithTheirOwnScriptHaveTheirOwnLogo) {
  // German has no picture of its own and shares the plain logo with English. The lookup is static,
  // so no program has to be started for it.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"ja", "Inicial_Logo_ja"}, {"ar", "Inicial_Logo_ar"}, {"he", "Inicial_Logo_he"}, {"ru", "Inicial_Logo_ru"},
      {"zh", "Inicial_Logo_zh"}, {"de", "Inicial_Logo"},    {"en", "Inicial_Logo"},    {"", "Inicial_Logo"}};
  for (const auto& [language, logo] : cases) EXPECT_EQ(LobbyView::logoTextureName(language), logo) << language;
}

TEST(LobbyLogo, TheJapaneseLobbyAsksForTheJapaneseLogo) {
  Started s("ja");
  ASSERT_TRUE(s.ready());
  EXPECT_EQ(s.lobbyView().logo()->texture(), sudoku::view::BaseView::gameTexture("Inicial_Logo_ja"));
  EXPECT_EQ(textOf(s.lobbyView().title()), "ゲームモードを選択");
}

TEST(LobbyArabic, TakesTheArabicTextsAndKeepsTheCardsInTheirPlaces) {
  Started s("ar");
  ASSERT_TRUE(s.ready());
  auto& view = s.lobbyView();
  EXPECT_EQ(textOf(view.title()), "اختر نمط اللعب");
  EXPECT_EQ(textOf(view.shareText()), "دعوة الأصدقاء");
  EXPECT_EQ(view.logo()->texture(), sudoku::view::BaseView::gameTexture("Inicial_Logo_ar"));
  // The lobby is not mirrored: Classic stays on the left.
  EXPECT_LT(view.boardBt3x3()->getBounds(nullptr).x, view.boardBt4x4()->getBounds(nullptr).x);
}

TEST_F(LobbyFixture, ACardWithoutASavedGameGoesStraightToTheLevelScreen) {
  for (int mode : {3, 4}) {
    BusRecorder bus(s.bus());
    s.tap(mode == 3 ? *view().boardBt3x3() : *view().boardBt4x4());
    EXPECT_EQ(status().currentGameMode, mode);
    EXPECT_EQ(bus.types, kToLevel) << "mode " << mode;
    EXPECT_FALSE(s.host.alerts().isShowing());
    s.host.advance(1.1);  // past the card lock
    // The lobby request also resets the mode to 0, so the second round cannot pass on a value left
    // by the first.
    s.show(view(), ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS);
  }
}

TEST_F(LobbyFixture, ASavedGameRaisesTheAlertEvenAtTimeZero) {
  struct Case {
    int mode, level, seconds;
    std::string title;
  };
  // A game saved at 0 seconds must count too, so the time played cannot be the test for a saved
  // game. The titles join mode and level: mode 4 with level 4 gives "Advanced - Hard".
  const std::vector<Case> cases{{3, 2, 0, "Classic - Easy"},
                                {4, 4, 754, "Advanced - Hard"},
                                {3, 1, 5, "Classic - Very Easy"}};
  for (const auto& c : cases) {
    // The third case overwrites the board of the first, which "New Game" has left in place.
    saveGame(status(), c.mode, c.level, 2, c.seconds);
    BusRecorder bus(s.bus());
    s.tap(c.mode == 3 ? *view().boardBt3x3() : *view().boardBt4x4());
    ASSERT_TRUE(s.host.alerts().isShowing()) << c.title;
    const auto alert = *s.host.alerts().pending();
    EXPECT_EQ(alert.title, c.title);
    EXPECT_EQ(alert.message, "You have an unfinished game. Would you like to continue or start a new game?");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"New Game", "Continue"}));
    EXPECT_EQ(status().currentGameMode, c.mode) << "the mode is set before the answer";
    EXPECT_TRUE(bus.types.empty()) << "nothing is sent before the answer";
    // Both cards are locked, not just the tapped one, so the other mode cannot be picked behind
    // the alert.
    EXPECT_FALSE(view().boardBt3x3()->touchable());
    EXPECT_FALSE(view().boardBt4x4()->touchable());
    // The alert has to be answered before the next round; the 1.1 s after it outlast both the page
    // turn and the card lock.
    ASSERT_TRUE(s.host.answerAlert(0));
    s.host.advance(1.1);
    s.show(view(), ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS);
  }
}

TEST_F(LobbyFixture, NewGameInTheAlertGoesToTheLevelScreenAndLeavesTheSavedGame) {
  saveGame(status(), 4, 3, 2, 754);
  s.tap(*view().boardBt4x4());
  // Made after the tap, so it holds only what the answer itself causes.
  BusRecorder bus(s.bus());
  LogLines logs;
  ASSERT_TRUE(s.host.answerAlert(0));
  EXPECT_EQ(bus.types, kToLevel);
  EXPECT_EQ(status().currentGameMode, 4);
  // The saved time is still there: choosing a new game does not clear the old one at this point.
  EXPECT_EQ(status().board4x4.gametime(), 754);
  // Longer than a page turn, so a request delayed until its end would have been logged by now.
  s.host.advance(1.0);
  EXPECT_FALSE(logs.has(kAdLine)) << "a new game asks for the ad from the level screen, not here";
}

TEST_F(LobbyFixture, ContinueTakesTheSavedLevelHintsAndTimeThenAsksForTheAdAfterThePageTurn) {
  saveGame(status(), 4, 3, 2, 754);
  // A decoy in the other mode: if the wrong board were read, level 1, 9 hints and 40 seconds would
  // turn up below.
  saveGame(status(), 3, 1, 9, 40);
  s.tap(*view().boardBt4x4());
  BusRecorder bus(s.bus());
  LogLines logs;
  int levelWhenGameRequested = 0, hintsWhenGameRequested = 0, timeWhenGameRequested = 0;
  // Reads the status while the screen request is being delivered. The saved values must be in
  // place by then, not merely after the whole answer has been handled.
  auto id = s.bus().addEventListener(
      ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS,
      [&](platform::scene::Event&) {
        levelWhenGameRequested = status().currentGameLevel;
        hintsWhenGameRequested = status().currentHints;
        timeWhenGameRequested = status().currentTime;
      },
      100);
  ASSERT_TRUE(s.host.answerAlert(1));
  s.bus().removeEventListener(ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS, id);
  EXPECT_EQ(bus.types, kToSavedGame) << "no mode update on this path";
  EXPECT_EQ(levelWhenGameRequested, 3);
  EXPECT_EQ(hintsWhenGameRequested, 2);
  EXPECT_EQ(timeWhenGameRequested, 754);

  // The steps bracket the end of the page turn: no request at 0.65 s, exactly one at 0.75 s.
  s.host.advance(0.65);
  EXPECT_FALSE(logs.has(kAdLine)) << "the page is still turning";
  s.host.advance(0.1);
  EXPECT_EQ(logs.count(kAdLine), 1);
}

TEST_F(LobbyFixture, ASecondTapWithinOneSecondIsIgnoredOnEitherCard) {
  BusRecorder bus(s.bus());
  s.tap(*view().boardBt3x3());
  s.host.advance(0.5);
  // Both touches go straight to the cards, past the navigation's own lock, so only the lobby's
  // guard can turn them away. The mode staying 3 shows that the first tap won.
  endTouchOn(*view().boardBt4x4());
  endTouchOn(*view().boardBt3x3());
  EXPECT_EQ(status().currentGameMode, 3);
  EXPECT_EQ(bus.types, kToLevel);
  // 0.5 s and 0.55 s make 1.05 s since the tap, just past the lock.
  s.host.advance(0.55);
  EXPECT_TRUE(view().boardBt3x3()->touchable());
  EXPECT_TRUE(view().boardBt4x4()->touchable());
}

TEST_F(LobbyFixture, TheLockLastsItsSecondWhileTheAlertIsStillOpen) {
  saveGame(status(), 3, 2, 2, 10);
  s.tap(*view().boardBt3x3());
  ASSERT_TRUE(s.host.alerts().isShowing());
  // The lock is timed from the tap and does not wait for an answer, so the cards are free again
  // although the alert is open.
  s.host.advance(1.05);
  EXPECT_TRUE(s.host.alerts().isShowing());
  EXPECT_TRUE(view().boardBt3x3()->touchable());
  EXPECT_TRUE(view().boardBt4x4()->touchable());
}

TEST_F(LobbyFixture, OnlyTheEndOfATouchChoosesAMode) {
  BusRecorder bus(s.bus());
  const auto bounds = view().boardBt3x3()->getBounds(nullptr);
  // Bounds come in stage units, while the host takes touches in design units. At a scale of 2, a
  // card centre at 300 is touched at 150.
  const double s2 = s.host.designScale();
  const double x = (bounds.x + bounds.width / 2) / s2, y = (bounds.y + bounds.height / 2) / s2;
  s.host.touchDown(x, y);
  s.host.touchMove(x + 5, y + 5);
  EXPECT_TRUE(bus.types.empty());
  EXPECT_EQ(status().currentGameMode, 0);
  // The same finger lifts 5 units from where it went down, and this end alone makes the choice.
  s.host.touchUp(x + 5, y + 5);
  EXPECT_EQ(bus.types, kToLevel);
}

TEST_F(LobbyFixture, TheSettingsButtonAsksForTheSettings) {
  BusRecorder bus(s.bus());
  // The trigger is sent directly, so this checks the reaction to the button and not its touch
  // handling.
  view().configButton()->dispatchEventWith(platform::scene::events::TRIGGERED);
  EXPECT_EQ(bus.types, std::vector<std::string>{ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS});
  EXPECT_EQ(status().currentGameMode, 0) << "the mode stays unchosen";
}

TEST_F(LobbyFixture, TheLobbyPauseAndEndOfGameRequestsPlaceTheBanner) {
  const std::vector<std::string> requests{ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS,
                                          ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS,
                                          ScreenNavigationEvent::NAVIGATE_TO_END_GAME_SCREENS};
  for (const auto& type : requests) {
    // Set anew each round so that a reset is visible: the lobby request must bring it to 0, the
    // other two must leave it at 4.
    status().currentGameMode = 4;
    LogLines logs;
    ScreenNavigationEvent request(type);
    s.bus().dispatchEvent(request);
    EXPECT_EQ(logs.count(kBannerLine), 1) << type;
    EXPECT_EQ(status().currentGameMode, type == ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS ? 0 : 4) << type;
  }
}

TEST_F(LobbyFixture, TheBannerHidesWhileTheCampaignCoversTheScreen) {
  using mobile::crosspromotion::events::CrosspromotionEvent;
  const std::vector<std::pair<std::string, std::string>> cases{
      {CrosspromotionEvent::SHOWED, "[LobbyMediator] banner hidden"},
      {CrosspromotionEvent::CLOSED, "[LobbyMediator] banner shown"},
      {sudoku::events::CustomAdEvent::REOPEN_BANNER_AD, "[LobbyMediator] banner shown"}};
  for (const auto& [type, line] : cases) {
    LogLines logs;
    // A plain BusEvent will do, since the reaction depends on the type alone; no campaign runs in
    // this test.
    platform::context::BusEvent notice(type);
    s.bus().dispatchEvent(notice);
    EXPECT_TRUE(logs.has(line)) << type;
  }
}

TEST_F(LobbyFixture, TheInvitePopupGetsTheTextsWithTheGameName) {
  const auto texts = s.lobby().inviteTexts();
  EXPECT_EQ(texts.appName, "Sudoku Tolvinar");
  EXPECT_EQ(texts.title, "Share");
  EXPECT_EQ(texts.smsTitle, "Message");
  EXPECT_EQ(texts.othersTitle, "Other");
  EXPECT_EQ(texts.facebookMsg, "Come play Sudoku with me. I love playing on my smartphone and tablet!");
  EXPECT_EQ(texts.subject, "Let's play Sudoku!");
  // No server in this run, so no invite link: the texts end with their own words.
  EXPECT_EQ(s.root()->controllers()->invitations->getInviteLink("sudoku"), "");
  EXPECT_EQ(texts.smsMsg, texts.facebookMsg);
  EXPECT_EQ(texts.genericMsg, texts.facebookMsg);
  EXPECT_EQ(texts.fontName, "Bitstream Cyberbit");
}

TEST_F(LobbyFixture, ACardTapOpensTheLevelScreenWithThatModeAndALevelTapStartsTheGame) {
  // One recorder spans both screens, so the list below checks the whole path from card to game in
  // order.
  BusRecorder bus(s.bus());
  s.tap(*view().boardBt4x4());
  // The level screen must have finished turning in before it can take the tap below.
  s.host.advance(Started::PAGE_TURN_WAIT);
  auto& level = s.levelView();
  ASSERT_TRUE(level.visible() && level.touchable());
  EXPECT_FALSE(view().visible()) << "the lobby has turned away";
  EXPECT_EQ(textOf(level.modeLabel()), "Advanced");
  s.tap(*level.level3Btn());
  EXPECT_EQ(bus.types,
            (std::vector<std::string>{GameEvent::UPDATE_GAME_MODE, ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS,
                                      GameEvent::NEW_GAME, ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS}));
  EXPECT_EQ(status().currentGameMode, 4);
  EXPECT_EQ(status().currentGameLevel, 3);
}

TEST_F(LobbyFixture, TheBannersRoomShowsTheScreenUntilABannerIsOnScreen) {
  // Mean brightness of the bottom rows, where the dark strip behind a banner would be.
  auto bottomBrightness = [this] {
    // Takes a new frame on every call, so the same function can measure before and after the
    // banner changes.
    const platform::Image frame = s.host.frame();
    long sum = 0, count = 0;
    for (int y = frame.height - 20; y < frame.height; ++y) {
      // Every fourth pixel of a row is enough for a mean.
      for (int x = 0; x < frame.width; x += 4) {
        const auto* p = frame.at(x, y);
        sum += p[0] + p[1] + p[2];
        ++count;
      }
    }
    // Three channels were added per sample, so this is a mean from 0 to 255: one sample of 200,
    // 200, 200 sums to 600 and gives 200.
    return static_cast<double>(sum) / (3.0 * count);
  };
  // No server in this run, so no banner: the lobby's paper shows to the bottom edge.
  EXPECT_FALSE(view().adBlackBkg()->visible());
  EXPECT_GT(bottomBrightness(), 150);
  // Sets only the presence flag, with no banner behind it; the dark strip has to follow the flag
  // by itself.
  mobile::util::BannerPresence::setOnScreen(true);
  EXPECT_TRUE(view().adBlackBkg()->visible());
  EXPECT_LT(bottomBrightness(), 5);
  // The flag is static and outlives this program, so it must be cleared for later tests. The
  // checks above are EXPECTs, so a failure there still reaches this line.
  mobile::util::BannerPresence::setOnScreen(false);
  EXPECT_GT(bottomBrightness(), 150);
}
