// Screen navigation in the running program: the screens built at loading, base screens and the
// pop-up stack, the waiting list, transitions cut short, and the back and menu keys.

#include <algorithm>
#include <functional>
#include <ostream>

#include "platform/app/Key.h"
#include "sudoku/navigation/NavigationTestSupport.h"
#include "sudoku/view/PageFlip.h"
#include "sudoku/view/PauseGameView.h"

namespace navtest {
namespace {

using N = ScreenNavigationEvent;
using platform::app::Key;

// The step functions below are free functions that take a NavigationTest&, so the navigate, host
// and screen they use must be public in the fixture.
class NavigationTest : public ProgramFixture {};

TEST_F(NavigationTest, LoadingBuildsEveryScreenAboveTheBackdropAndTheLobbyFollows) {
  // The backdrop first, the loading screen next, then the eight screens in the order their
  // mediators expect them.
  std::vector<std::string> attached;
  // This is the order in which the views were registered. How they lie on the screen is a separate
  // matter, checked with depth below.
  for (const auto& view : nav().viewManager->views()) attached.push_back(view->name());
  EXPECT_EQ(attached, (std::vector<std::string>{"backdrop", "loading", "lobby", "game", "endgame", "pause", "config",
                                                "rules", "feedback", "level"}));
  EXPECT_EQ(depth(nav().backdrop()), 0) << "the backdrop stays at the bottom";
  EXPECT_GT(depth(nav().loadingView()), depth(screen("lobby"))) << "the loading screen turned away over the lobby";

  for (const char* name : {"game", "endgame", "pause", "config", "rules", "feedback", "level"}) {
    EXPECT_FALSE(screen(name)->visible()) << name;
  }
  EXPECT_TRUE(nav().backdrop()->visible());
  EXPECT_FALSE(nav().loadingView()->visible()) << "the loading screen turned away";
  EXPECT_TRUE(shown(screen("lobby")));
  // All the screens are attached by now, yet the list holds the lobby alone: viewsAdded names the
  // base screen in use, not what has been built.
  EXPECT_EQ(nav().viewsAdded(), std::vector<BaseViewPtr>{screen("lobby")});
  EXPECT_EQ(nav().currentView(), screen("lobby"));
  EXPECT_TRUE(nav().popUpsAdded().empty());
  EXPECT_NE(std::find(logLines.begin(), logLines.end(), "[ScreenNavigationController] ADD VIEW loading"),
            logLines.end());
  EXPECT_NE(std::find(logLines.begin(), logLines.end(), "[ScreenNavigationController] ADD VIEW lobby"), logLines.end());
}

TEST_F(NavigationTest, BaseScreensReplaceEachOtherWithOnePageTurnEach) {
  navigate(N::NAVIGATE_TO_LEVEL_SCREENS);
  // The clock has not moved since the request, so the checks up to the advance see the very start
  // of the turn.
  ASSERT_NE(nav().pageflip(), nullptr);
  EXPECT_EQ(nav().pageflip()->view(), screen("lobby")) << "the old screen turns away";
  EXPECT_GT(depth(screen("lobby")), depth(screen("level"))) << "over the new one";
  // Neither page may answer touches during the turn: one is leaving and the other is still partly
  // covered.
  EXPECT_FALSE(screen("lobby")->touchable());
  EXPECT_FALSE(screen("level")->touchable());
  host.advance(kTurnSeconds);

  EXPECT_FALSE(screen("lobby")->visible());
  EXPECT_TRUE(screen("lobby")->touchable()) << "ready for its next showing";
  EXPECT_TRUE(shown(screen("level")));
  EXPECT_EQ(nav().viewsAdded(), std::vector<BaseViewPtr>{screen("level")});
  EXPECT_EQ(nav().currentView(), screen("level"));
  // pageflip() goes on returning the finished transition, so it is its place in the scene that
  // shows it is over, with -1 for no child of the root.
  EXPECT_EQ(root().childIndex(nav().pageflip().get()), -1) << "the finished transition is detached";
  // One sound per page turn, which makes the sound list a count of the turns.
  EXPECT_EQ(sounds, std::vector<std::string>{"page_flip01"});
}

TEST_F(NavigationTest, NavigatingToTheScreenAlreadyShownKeepsItShown) {
  navigate(N::NAVIGATE_TO_LOBBY_SCREENS);
  host.advance(kTurnSeconds);
  EXPECT_TRUE(shown(screen("lobby")));
  // The lobby must not be listed twice, nor be hidden as the old page of a turn to itself.
  EXPECT_EQ(nav().viewsAdded(), std::vector<BaseViewPtr>{screen("lobby")});
}

TEST_F(NavigationTest, PausePopupCoversTheGameAndClosingShowsTheGameAgain) {
  navigate(N::NAVIGATE_TO_GAME_SCREENS);
  host.advance(kTurnSeconds);
  // Drops the sound of the turn to the game, so that the two expected at the end belong to opening
  // and closing the pause.
  sounds.clear();

  navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  // Opening a pop-up is shown as the screen above it leaving: the pop-up lies still underneath and
  // the game is the page that moves.
  EXPECT_EQ(nav().pageflip()->view(), screen("game")) << "the game turns away to reveal the pause";
  EXPECT_GT(depth(screen("game")), depth(screen("pause")));
  EXPECT_FALSE(screen("pause")->touchable());
  host.advance(kTurnSeconds);
  EXPECT_TRUE(shown(screen("pause")));
  EXPECT_FALSE(screen("game")->visible());
  EXPECT_EQ(nav().popUpsAdded(), std::vector<BaseViewPtr>{screen("pause")});
  EXPECT_EQ(nav().currentView(), screen("pause"));

  // A removal names its screen by pointer. Now the pause is the page that moves and the game lies
  // below it, the reverse of the opening.
  navigate(N::REMOVE_POPUP_SCREENS, screen("pause").get());
  EXPECT_EQ(nav().pageflip()->view(), screen("pause"));
  EXPECT_GT(depth(screen("pause")), depth(screen("game")));
  EXPECT_TRUE(screen("game")->visible()) << "the game is there as the pause turns away";
  host.advance(kTurnSeconds);
  EXPECT_FALSE(screen("pause")->visible());
  EXPECT_TRUE(shown(screen("game")));
  EXPECT_TRUE(nav().popUpsAdded().empty());
  // With the stack empty again, the current screen is the base screen.
  EXPECT_EQ(nav().currentView(), screen("game"));
  EXPECT_EQ(sounds, (std::vector<std::string>{"page_flip01", "page_flip01"}));
}

TEST_F(NavigationTest, SettingsFromPauseStacksTwoPopupsAndClosingItReturnsToPause) {
  navigate(N::NAVIGATE_TO_GAME_SCREENS);
  host.advance(kTurnSeconds);
  navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  host.advance(kTurnSeconds);
  navigate(N::NAVIGATE_TO_SETTINGS_SCREENS);
  EXPECT_EQ(nav().pageflip()->view(), screen("pause")) << "the top of the stack turns away";
  host.advance(kTurnSeconds);

  // The list runs from the bottom of the stack to the top, and its last entry is the current
  // screen.
  EXPECT_EQ(nav().popUpsAdded(), (std::vector<BaseViewPtr>{screen("pause"), screen("config")}));
  EXPECT_EQ(nav().currentView(), screen("config"));
  EXPECT_TRUE(shown(screen("config")));
  EXPECT_FALSE(screen("pause")->visible());

  // Closing the top uncovers the one directly below. The game two levels down must stay hidden, or
  // it would show behind the pause.
  navigate(N::REMOVE_POPUP_SCREENS, screen("config").get());
  host.advance(kTurnSeconds);
  EXPECT_EQ(nav().popUpsAdded(), std::vector<BaseViewPtr>{screen("pause")});
  EXPECT_EQ(nav().currentView(), screen("pause"));
  EXPECT_TRUE(shown(screen("pause")));
  EXPECT_FALSE(screen("config")->visible());
  EXPECT_FALSE(screen("game")->visible()) << "still covered by the pause";
}

TEST_F(NavigationTest, RulesOverSettingsWithoutAnimationChangeAtOnce) {
  navigate(N::NAVIGATE_TO_SETTINGS_SCREENS);
  host.advance(kTurnSeconds);
  sounds.clear();
  // The turn that opened the settings is still held here after it finished, so the test for no new
  // turn compares pointers instead of expecting null.
  const auto flipBefore = nav().pageflip();

  ScreenNavigationEvent rules(N::NAVIGATE_TO_RULES_SCREENS);
  // Without animation the change must be complete when dispatchEvent returns; the clock is not
  // advanced anywhere below.
  rules.withAnimation = false;
  dispatcher().dispatchEvent(rules);
  EXPECT_TRUE(shown(screen("rules")));
  EXPECT_FALSE(screen("config")->visible());
  EXPECT_EQ(nav().pageflip(), flipBefore) << "no page turn";

  // The last argument switches the animation off for the closing as well, so the settings are back
  // at once.
  navigate(N::REMOVE_POPUP_SCREENS, screen("rules").get(), true, false);
  EXPECT_FALSE(screen("rules")->visible());
  EXPECT_TRUE(shown(screen("config")));
  EXPECT_EQ(nav().currentView(), screen("config"));
  EXPECT_TRUE(sounds.empty());
}

TEST_F(NavigationTest, LobbyWhilePauseIsOpenKeepsPauseAboveUntilClosed) {
  navigate(N::NAVIGATE_TO_GAME_SCREENS);
  host.advance(kTurnSeconds);
  navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  host.advance(kTurnSeconds);

  navigate(N::NAVIGATE_TO_LOBBY_SCREENS);
  // The new base screen has to be slipped in below the open pop-up, not put on top as a base
  // screen would be otherwise.
  EXPECT_GT(depth(screen("pause")), depth(screen("lobby")));
  EXPECT_GT(depth(screen("pause")), depth(screen("game")));
  host.advance(kTurnSeconds);
  EXPECT_TRUE(shown(screen("pause")));
  EXPECT_GT(depth(screen("pause")), depth(screen("lobby")));
  // The base screen is exchanged while the stack stays as it was, so closing the pause below
  // uncovers the lobby and not the game it was opened on.
  EXPECT_EQ(nav().viewsAdded(), std::vector<BaseViewPtr>{screen("lobby")});
  EXPECT_FALSE(screen("game")->visible());

  navigate(N::REMOVE_POPUP_SCREENS, screen("pause").get());
  host.advance(kTurnSeconds);
  EXPECT_FALSE(screen("pause")->visible());
  EXPECT_TRUE(shown(screen("lobby")));
  EXPECT_EQ(nav().currentView(), screen("lobby"));
}

TEST_F(NavigationTest, ASecondTransitionFinishesTheFirstAtOnce) {
  navigate(N::NAVIGATE_TO_LEVEL_SCREENS);
  // Part of a turn: the lobby is now drawn through a clip rectangle, which the next check relies
  // on.
  host.advance(0.2);
  const auto first = nav().pageflip();
  ASSERT_TRUE(screen("lobby")->clipRect().has_value());

  navigate(N::NAVIGATE_TO_GAME_SCREENS);
  // The first turn is completed before the second begins. If it were merely dropped, the lobby
  // would stay visible and clipped, with nothing left to finish it.
  EXPECT_TRUE(first->completed());
  EXPECT_EQ(root().childIndex(first.get()), -1) << "the first transition is gone";
  EXPECT_FALSE(screen("lobby")->visible()) << "the first turn is in its final state";
  EXPECT_FALSE(screen("lobby")->clipRect().has_value());
  EXPECT_NE(nav().pageflip(), first);
  // The second turn starts from the level screen, which became the base screen with the first
  // request and not when its turn ended.
  EXPECT_EQ(nav().pageflip()->view(), screen("level"));

  host.advance(kTurnSeconds);
  EXPECT_FALSE(screen("lobby")->visible());
  EXPECT_FALSE(screen("level")->visible());
  EXPECT_FALSE(screen("level")->clipRect().has_value());
  EXPECT_TRUE(shown(screen("game")));
  EXPECT_EQ(nav().viewsAdded(), std::vector<BaseViewPtr>{screen("game")});
  // Counting the children also finds a transition that was left in the scene but is no longer the
  // one held by pageflip().
  int transitions = 0;
  for (const auto& child : root().children()) {
    if (dynamic_cast<sudoku::view::PageFlip*>(child.get())) ++transitions;
  }
  EXPECT_EQ(transitions, 0);
}

// A change requested while the page of the previous one is still turning: once everything has
// settled, each screen is in the state the last change asked for.
struct QuickChangeCase {
  // The screens are given by name because the table is built before a test has started the
  // program, when there are no views to point to.
  const char* name;
  std::function<void(NavigationTest&)> steps;
  std::vector<std::string> bases, popups;
  std::string current;
  std::vector<std::string> shownScreens;  // visible and touchable; every other screen hidden
};

void PrintTo(const QuickChangeCase& c, std::ostream* os) { *os << c.name; }

// NavigationTest already brings in testing::Test. TestWithParam would add a second copy of that
// base, so the parameter comes through WithParamInterface instead.
class QuickChangeTest : public NavigationTest, public ::testing::WithParamInterface<QuickChangeCase> {};

std::vector<std::string> names(const std::vector<BaseViewPtr>& views) {
  std::vector<std::string> result;
  for (const auto& view : views) result.push_back(view->name());
  return result;
}

TEST_P(QuickChangeTest, EveryScreenEndsInItsFinalState) {
  const QuickChangeCase& c = GetParam();
  c.steps(*this);
  // Time for two turns, so that a turn started in the middle of another can finish as well.
  host.advance(2 * kTurnSeconds);

  EXPECT_EQ(names(nav().viewsAdded()), c.bases);
  EXPECT_EQ(names(nav().popUpsAdded()), c.popups);
  ASSERT_NE(nav().currentView(), nullptr);
  EXPECT_EQ(nav().currentView()->name(), c.current);
  for (const char* name : {"lobby", "game", "endgame", "pause", "config", "rules", "feedback", "level"}) {
    const bool wanted = std::find(c.shownScreens.begin(), c.shownScreens.end(), name) != c.shownScreens.end();
    EXPECT_EQ(screen(name)->visible(), wanted) << name;
    // Touches are checked for the wanted screens alone, since a hidden screen may be left either
    // way.
    if (wanted) {
      EXPECT_TRUE(screen(name)->touchable()) << name;
    }
    // A clip rectangle left from a turn cut short would show the screen as a part of itself the
    // next time, so hidden screens are checked too.
    EXPECT_FALSE(screen(name)->clipRect().has_value()) << name;
  }
  ASSERT_NE(nav().pageflip(), nullptr);
  EXPECT_TRUE(nav().pageflip()->completed());
  // None of the Back presses in the steps may get through to the system, where it would end the
  // program.
  EXPECT_FALSE(host.app().quitRequested());
}

// At 0.3 seconds the pause is still turning away, but the settings are already on top of the
// stack. Back closes them and the pause has to return in full, though it was the page in motion.
void settingsOpeningOverPauseClosedByBack(NavigationTest& t) {
  t.navigate(N::NAVIGATE_TO_GAME_SCREENS);
  t.host.advance(kTurnSeconds);
  t.navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  t.host.advance(kTurnSeconds);
  t.navigate(N::NAVIGATE_TO_SETTINGS_SCREENS);
  t.host.advance(0.3);
  EXPECT_TRUE(t.host.pressKey(Key::Back));
}
void homeFromPauseThenBackDuringTheTurn(NavigationTest& t) {
  t.navigate(N::NAVIGATE_TO_GAME_SCREENS);
  t.host.advance(kTurnSeconds);
  t.navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  t.host.advance(kTurnSeconds);
  // The pause is settled here, so this press reaches it and starts the way to the lobby.
  EXPECT_TRUE(t.host.pressKey(Key::Back)) << "the pause's home action";
  t.host.advance(0.2);
  EXPECT_FALSE(t.screen("lobby")->touchable()) << "the pause page still sweeps over the lobby";
  // This second press has to be swallowed. Passed on with the lobby as the current screen, it
  // would go to the system and quit.
  EXPECT_TRUE(t.host.pressKey(Key::Back));
}
// The lobby is both the page turning away and the screen asked for. Finishing the first turn hides
// it, so the second request has to show it again.
void backToLobbyWhileItTurnsAway(NavigationTest& t) {
  t.navigate(N::NAVIGATE_TO_LEVEL_SCREENS);
  t.host.advance(0.3);
  t.navigate(N::NAVIGATE_TO_LOBBY_SCREENS);
}
// The removal arrives while the game is still turning away to uncover the pause, so the game must
// be made visible again and the pause hidden.
void pauseClosedWhileItOpens(NavigationTest& t) {
  t.navigate(N::NAVIGATE_TO_GAME_SCREENS);
  t.host.advance(kTurnSeconds);
  t.navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  t.host.advance(0.3);
  t.navigate(N::REMOVE_POPUP_SCREENS, t.screen("pause").get());
}

// After the name and steps come the base screens, the pop-ups, the current screen and the screens
// shown. A covered base screen stays in its list: the first case has the game as base while the
// pause alone is shown.
INSTANTIATE_TEST_SUITE_P(
    Changes, QuickChangeTest,
    ::testing::Values(
        QuickChangeCase{"BackWhileSettingsOpenOverPauseReturnsToPause",
                        settingsOpeningOverPauseClosedByBack,
                        {"game"},
                        {"pause"},
                        "pause",
                        {"pause"}},
        QuickChangeCase{"BackWhilePauseTurnsAwayToLobbyLandsOnLobby",
                        homeFromPauseThenBackDuringTheTurn,
                        {"lobby"},
                        {},
                        "lobby",
                        {"lobby"}},
        QuickChangeCase{"LobbyAgainWhileItTurnsAwayKeepsLobby",
                        backToLobbyWhileItTurnsAway,
                        {"lobby"},
                        {},
                        "lobby",
                        {"lobby"}},
        QuickChangeCase{"PauseClosedWhileItOpensShowsGame", pauseClosedWhileItOpens, {"game"}, {}, "game", {"game"}}),
    [](const ::testing::TestParamInfo<QuickChangeCase>& param) { return std::string(param.param.name); });

// In the background the frame clock stands still, so a page turn started there would hold the
// screens untouchable until the player comes back; changes made then happen at once.
TEST_F(NavigationTest, ChangesWhileTheFrameClockStandsStillEndInTheirFinalStatesAtOnce) {
  // From here to bringToForeground the clock is not advanced, so every state checked must come
  // from the requests themselves.
  host.sendToBackground();
  sounds.clear();
  navigate(N::NAVIGATE_TO_GAME_SCREENS);
  EXPECT_FALSE(screen("lobby")->visible());
  EXPECT_TRUE(screen("lobby")->touchable()) << "ready for its next showing";
  EXPECT_TRUE(shown(screen("game"))) << "the new base screen answers touches";
  EXPECT_EQ(nav().currentView(), screen("game"));

  navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  EXPECT_TRUE(shown(screen("pause")));
  EXPECT_FALSE(screen("game")->visible());
  navigate(N::REMOVE_POPUP_SCREENS, screen("pause").get());
  EXPECT_FALSE(screen("pause")->visible());
  EXPECT_TRUE(shown(screen("game")));
  EXPECT_EQ(nav().currentView(), screen("game"));
  for (const char* name : {"lobby", "game", "pause"}) {
    EXPECT_FALSE(screen(name)->clipRect().has_value()) << name;
  }
  // No sound means no turn was started, rather than one that was started and cut short.
  EXPECT_TRUE(sounds.empty()) << "no page turned";

  host.bringToForeground();
  // A turn held back until the return would run now and spoil the final state, so the screens are
  // checked once more after time for two.
  host.advance(2 * kTurnSeconds);
  EXPECT_TRUE(shown(screen("game")));
  EXPECT_FALSE(screen("lobby")->visible());
  EXPECT_FALSE(screen("pause")->visible());
}

TEST_F(NavigationTest, APopupThatMayWaitOpensWhenTheLastPopupCloses) {
  navigate(N::NAVIGATE_TO_SETTINGS_SCREENS);
  host.advance(kTurnSeconds);

  // The false after the screen lets this pop-up wait. Since the settings are open, it goes to the
  // waiting list and is neither shown nor stacked.
  navigate(N::ADD_POPUP_SCREENS, screen("feedback").get(), false, true);
  EXPECT_EQ(nav().waitingToAdd(), std::vector<BaseViewPtr>{screen("feedback")});
  EXPECT_EQ(nav().popUpsAdded(), std::vector<BaseViewPtr>{screen("config")});
  EXPECT_FALSE(screen("feedback")->visible());

  // Closing the last pop-up moves the waiting one onto the stack in the same change, so the
  // settings give way to it and the lobby is not uncovered in between.
  navigate(N::REMOVE_POPUP_SCREENS, screen("config").get());
  host.advance(kTurnSeconds);
  EXPECT_TRUE(nav().waitingToAdd().empty());
  EXPECT_EQ(nav().popUpsAdded(), std::vector<BaseViewPtr>{screen("feedback")});
  EXPECT_EQ(nav().currentView(), screen("feedback"));
  EXPECT_TRUE(shown(screen("feedback")));
  EXPECT_FALSE(screen("config")->visible());
  EXPECT_FALSE(screen("lobby")->visible()) << "covered by the pop-up that waited";
}

TEST_F(NavigationTest, APopupThatMayWaitOpensAtOnceOnAnEmptyStack) {
  // The permission to wait matters only while another pop-up is open; on an empty stack the list
  // is passed by and, without animation, the screen is up on return.
  navigate(N::ADD_POPUP_SCREENS, screen("rules").get(), false, false);
  EXPECT_TRUE(nav().waitingToAdd().empty());
  EXPECT_EQ(nav().popUpsAdded(), std::vector<BaseViewPtr>{screen("rules")});
  EXPECT_TRUE(shown(screen("rules")));
}

TEST_F(NavigationTest, OpeningAnOpenPopupOrClosingAClosedOneLeavesTheStack) {
  navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  host.advance(kTurnSeconds);
  navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  // Another screen of a class already open counts as open too.
  auto otherPause = std::make_shared<sudoku::view::PauseGameView>();
  // The request names a different object, yet it is refused because a pause is already on the
  // stack. The missing parent shows that the second one was not attached either.
  navigate(N::ADD_POPUP_SCREENS, otherPause.get());
  EXPECT_EQ(nav().popUpsAdded(), std::vector<BaseViewPtr>{screen("pause")});
  EXPECT_EQ(otherPause->parent(), nullptr);
  EXPECT_TRUE(shown(screen("pause")));

  // The rules screen exists but is not open, so its removal must not take away the pause that is
  // on top.
  navigate(N::REMOVE_POPUP_SCREENS, screen("rules").get(), true, false);
  EXPECT_EQ(nav().popUpsAdded(), std::vector<BaseViewPtr>{screen("pause")});
}

// Each kind of request that needs a screen is sent without one. None may fail on the null pointer,
// change the stack or disturb the lobby.
TEST_F(NavigationTest, RequestsWithoutAScreenAreIgnored) {
  navigate(N::ADD_POPUP_SCREENS, nullptr);
  navigate(N::REMOVE_POPUP_SCREENS, nullptr);
  navigate(N::ADD_VIEW_SCREENS, nullptr);
  navigate(N::REMOVE_VIEW_SCREENS, nullptr);
  EXPECT_TRUE(nav().popUpsAdded().empty());
  EXPECT_EQ(nav().currentView(), screen("lobby"));
  EXPECT_TRUE(shown(screen("lobby")));
}

TEST_F(NavigationTest, AddAndRemoveViewShowAndTurnAwayOneScreen) {
  navigate(N::ADD_VIEW_SCREENS, screen("endgame").get());
  EXPECT_TRUE(screen("endgame")->visible());
  // The last child of the root lies on top, so an added view covers whatever was there.
  EXPECT_EQ(root().children().back(), screen("endgame"));
  EXPECT_EQ(nav().currentView(), screen("endgame"));

  // Removal turns the page by default, so the screen is hidden after the time for one turn and not
  // at once.
  navigate(N::REMOVE_VIEW_SCREENS, screen("endgame").get());
  EXPECT_EQ(nav().pageflip()->view(), screen("endgame"));
  host.advance(kTurnSeconds);
  EXPECT_FALSE(screen("endgame")->visible());
}

// The back and menu keys, on each kind of screen.
struct KeyCase {
  // arrange brings the program into the state in which the key is pressed, which may be the middle
  // of a turn.
  const char* name;
  std::function<void(NavigationTest&)> arrange;
  Key key;
  const char* goBackOn;  // the screen that receives the go-back event; null for none
  bool handled;          // the system's own action is cancelled
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class BackKeyTest : public NavigationTest, public ::testing::WithParamInterface<KeyCase> {};

void onGame(NavigationTest& t) {
  t.navigate(N::NAVIGATE_TO_GAME_SCREENS);
  t.host.advance(kTurnSeconds);
}
// Both turns run to their end, so the pause is settled and takes keys. The functions below that
// build on this one then start a further change.
void onPauseOverGame(NavigationTest& t) {
  onGame(t);
  t.navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  t.host.advance(kTurnSeconds);
}
void duringTurnToLevel(NavigationTest& t) {
  t.navigate(N::NAVIGATE_TO_LEVEL_SCREENS);
  t.host.advance(0.3);
}
// The game is turning away to uncover the first pop-up of the stack. Unlike the settings opening
// over a pause, this state does not let Back through.
void duringFirstPopupOpening(NavigationTest& t) {
  onGame(t);
  t.navigate(N::NAVIGATE_TO_PAUSE_SCREENS);
  t.host.advance(0.3);
}
// The pause's home action turns the game away and then the pause over the lobby.
void duringHomeFromPause(NavigationTest& t) {
  onPauseOverGame(t);
  t.host.pressKey(Key::Back);
  t.host.advance(0.2);
}
// The stack already held the pause when the settings began to open. Here Back does reach the new
// top screen in the middle of the turn.
void duringSettingsOpeningOverPause(NavigationTest& t) {
  onPauseOverGame(t);
  t.navigate(N::NAVIGATE_TO_SETTINGS_SCREENS);
  t.host.advance(0.3);
}

TEST_P(BackKeyTest, GoesToTheCurrentScreenOrTheSystem) {
  const KeyCase& c = GetParam();
  // This has to come before the listeners are added: duringHomeFromPause presses Back itself, and
  // the pause would be recorded for a press that is not under test.
  c.arrange(*this);
  std::vector<std::string> received;
  for (const char* name : {"lobby", "game", "endgame", "pause", "config", "rules", "feedback", "level"}) {
    // The name is captured by value because the loop variable moves on, while the list is shared
    // by all eight listeners.
    screen(name)->addEventListener(N::GO_BACK_SCREEN,
                                   [&received, name](platform::scene::Event&) { received.push_back(name); });
  }

  EXPECT_EQ(host.pressKey(c.key), c.handled);
  if (c.goBackOn) {
    // The whole list is compared, so a second screen that also hears the key makes the case fail.
    EXPECT_EQ(received, std::vector<std::string>{c.goBackOn});
  } else {
    EXPECT_TRUE(received.empty());
  }
  // A quit follows from Back alone, when nothing handled it. Menu on the lobby and the A key on
  // the game are also left to the system, but must not end the program.
  EXPECT_EQ(host.app().quitRequested(), !c.handled && c.key == Key::Back);
}

// Three outcomes appear: a go-back event with the key handled, a key handled without an event
// because a turn is running, and a key left alone. The lobby has nowhere to go back to, so Back
// and Menu there belong to the last group.
INSTANTIATE_TEST_SUITE_P(
    Keys, BackKeyTest,
    ::testing::Values(
        KeyCase{"BackOnLobbyGoesToTheSystem", [](NavigationTest&) {}, Key::Back, nullptr, false},
        KeyCase{"MenuOnLobbyGoesToTheSystem", [](NavigationTest&) {}, Key::Menu, nullptr, false},
        KeyCase{"BackDuringPageTurnIsSwallowed", duringTurnToLevel, Key::Back, nullptr, true},
        KeyCase{"BackWhilePauseOpensIsSwallowed", duringFirstPopupOpening, Key::Back, nullptr, true},
        KeyCase{"BackWhilePauseTurnsAwayToLobbyIsSwallowed", duringHomeFromPause, Key::Back, nullptr, true},
        KeyCase{"MenuWhilePauseTurnsAwayToLobbyIsSwallowed", duringHomeFromPause, Key::Menu, nullptr, true},
        KeyCase{"BackWhileSettingsOpenOverPause", duringSettingsOpeningOverPause, Key::Back, "config", true},
        KeyCase{"BackOnGame", onGame, Key::Back, "game", true}, KeyCase{"MenuOnGame", onGame, Key::Menu, "game", true},
        KeyCase{"BackOnPauseOverGame", onPauseOverGame, Key::Back, "pause", true},
        KeyCase{"OtherKeyOnGameIsLeftAlone", onGame, Key::A, nullptr, false}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace navtest
