// The unfinished-game alert of the lobby is modal: until the player answers it, taps on the
// screen and keys do nothing, and the answer goes to the card that raised it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Key.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/menus/MenusTestSupport.h"

using namespace menus_test;
using platform::app::Key;

namespace {

// Event types in the order they must appear on the bus. The tests compare whole lists, so an
// extra, missing or swapped event fails.
const std::vector<std::string> kToLevel{GameEvent::UPDATE_GAME_MODE, ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS};
const std::vector<std::string> kToSavedGame{ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS, GameEvent::CONTINUE_GAME};
const std::vector<std::string> kToLobby{ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS};
const std::vector<std::string> kToSettings{ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS};

// Mode 4 has a slot of its own and the other modes go to the 3x3 one, so the two games the fixture
// saves do not overwrite each other.
void saveGame(sudoku::model::GameStatus& status, int mode, int level) {
  auto& board = mode == 4 ? status.board4x4 : status.board3x3;
  board = sudoku::model::SavedBoard(mode, level, 2, 100, {}, {}, {});
}

// Saved Classic (Easy) and Advanced (Very Easy) games; the Classic card was tapped, its alert
// waits, and the one-second card lock is over, so only the alert stands in the way.
struct PendingAlert : ::testing::Test {
  Started s;
  // A failed ASSERT in here makes GoogleTest skip the test body, so the tests can rely on the
  // alert being up.
  void SetUp() override {
    ASSERT_TRUE(s.ready());
    saveGame(s.status(), 3, 2);
    saveGame(s.status(), 4, 1);
    s.tap(*s.lobbyView().boardBt3x3());
    ASSERT_TRUE(s.host.alerts().isShowing());
    // 1.1 s outlasts the card lock. Without the wait a tap on a card could be ignored because of
    // the lock, and the tests would pass even if the alert let taps through.
    s.host.advance(1.1);
    ASSERT_TRUE(s.lobbyView().boardBt4x4()->touchable());
  }
  sudoku::controller::ScreenNavigationController& navigation() { return *s.root()->controllers()->navigation; }
};

}  // namespace

TEST_F(PendingAlert, TapsAndKeysUnderTheAlertChangeNothing) {
  struct Case {
    std::string what;
    std::function<void()> act;
  };
  const std::vector<Case> cases{
      {"tap on the Advanced card", [&] { s.tap(*s.lobbyView().boardBt4x4()); }},
      {"tap on the Classic card again", [&] { s.tap(*s.lobbyView().boardBt3x3()); }},
      {"tap on the settings gear", [&] { s.tap(*s.lobbyView().configButton()); }},
      {"back key", [&] { EXPECT_TRUE(s.host.pressKey(Key::Back)) << "taken by the alert"; }},
      {"menu key", [&] { s.host.pressKey(Key::Menu); }},
  };
  // The cases share one fixture and never answer the alert, so each starts from the state the one
  // before left, which the checks require to be unchanged.
  for (const auto& c : cases) {
    BusRecorder bus(s.bus());
    c.act();
    // Waits as long as a page turn takes, so a screen change that was only started by the action
    // would show up too.
    s.host.advance(Started::PAGE_TURN_WAIT);
    EXPECT_TRUE(bus.types.empty()) << c.what;
    EXPECT_EQ(s.status().currentGameMode, 3) << c.what;
    // The history counts the alert already waiting, so 1 means that the action raised none.
    EXPECT_EQ(s.host.alerts().history().size(), 1u) << c.what << ": no second alert waits";
    EXPECT_TRUE(navigation().popUpsAdded().empty()) << c.what;
    EXPECT_TRUE(s.lobbyView().visible()) << c.what;
    EXPECT_FALSE(s.host.app().quitRequested()) << c.what;
    EXPECT_TRUE(s.host.app().isActive()) << c.what;
    EXPECT_TRUE(s.host.alerts().isShowing()) << c.what;
  }
}

TEST_F(PendingAlert, ContinueAfterTapsUnderneathContinuesTheGameThatAsked) {
  s.tap(*s.lobbyView().boardBt4x4());
  s.tap(*s.lobbyView().configButton());
  BusRecorder bus(s.bus());
  // Button 1 continues the saved game, while button 0 starts a new one.
  ASSERT_TRUE(s.host.answerAlert(1));
  EXPECT_EQ(bus.types, kToSavedGame);
  EXPECT_EQ(s.status().currentGameMode, 3);
  // Level 2 belongs to the Classic save. Had the tap on the Advanced card taken over the answer,
  // mode 4 and level 1 would stand here.
  EXPECT_EQ(s.status().currentGameLevel, 2);
  EXPECT_FALSE(s.host.alerts().isShowing());
  s.host.advance(Started::PAGE_TURN_WAIT);
  EXPECT_TRUE(navigation().popUpsAdded().empty()) << "no settings opened under the alert";
  EXPECT_FALSE(s.lobbyView().visible());
}

TEST_F(PendingAlert, OnceAnsweredTouchesAndKeysWorkAgain) {
  // Pressed while the alert is still up, so this Back must be swallowed and not kept for later;
  // the quit check at the end covers it as well.
  s.host.pressKey(Key::Back);
  BusRecorder bus(s.bus());
  ASSERT_TRUE(s.host.answerAlert(0));  // New Game
  EXPECT_EQ(bus.types, kToLevel);
  s.host.advance(Started::PAGE_TURN_WAIT);
  ASSERT_TRUE(s.levelView().visible());

  // Emptied before each step, so that the comparison sees only the events of the next action.
  bus.types.clear();
  EXPECT_TRUE(s.host.pressKey(Key::Back));
  EXPECT_EQ(bus.types, kToLobby);
  s.host.advance(Started::PAGE_TURN_WAIT);
  ASSERT_TRUE(s.lobbyView().visible());

  bus.types.clear();
  s.tap(*s.lobbyView().configButton());
  EXPECT_EQ(bus.types, kToSettings);
  s.host.advance(Started::PAGE_TURN_WAIT);
  EXPECT_EQ(navigation().popUpsAdded().size(), 1u);
  EXPECT_FALSE(s.host.app().quitRequested());
}

// Does without the fixture, whose alert is already up: here a finger has to be down before the
// alert appears.
TEST(ModalAlert, APressBegunBeforeTheAlertDoesNotCompleteBehindIt) {
  Started s;
  ASSERT_TRUE(s.ready());
  saveGame(s.status(), 3, 2);
  BusRecorder bus(s.bus());
  // One finger rests on the gear while another taps the Classic card.
  const platform::Point gear = s.centreOf(*s.lobbyView().configButton());
  const platform::Point card = s.centreOf(*s.lobbyView().boardBt3x3());
  // The last argument tells the fingers apart: 1 stays on the gear while 0 taps the card and
  // raises the alert.
  s.host.touchDown(gear.x, gear.y, 1);
  s.host.touchDown(card.x, card.y, 0);
  s.host.touchUp(card.x, card.y, 0);
  ASSERT_TRUE(s.host.alerts().isShowing());
  // Lifting this finger would normally complete a tap on the gear and open the settings.
  s.host.touchUp(gear.x, gear.y, 1);
  s.host.advance(Started::PAGE_TURN_WAIT);
  EXPECT_TRUE(bus.types.empty());
  // The press is dropped but its touch still ends, so no finger is left counted as down on the
  // stage.
  EXPECT_EQ(s.host.stage().activeTouchCount(), 0);
  EXPECT_TRUE(s.root()->controllers()->navigation->popUpsAdded().empty());
}
