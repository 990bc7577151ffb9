/*
 * Opens the game's alerts through the static AlertHelper functions and reads their title, message
 * and buttons from a scripted dialog. answer(index) stands for pressing the button at that place
 * in the list and closes the alert. Apart from the last test, which takes the dialog away, each
 * works on a started program in a chosen language.
 */
#include <gtest/gtest.h>

#include "MenusTestSupport.h"
#include "platform/native/headless/ScriptedAlertDialog.h"

using namespace menus_test;
using platform::native::Alert;
using sudoku::utils::AlertHelper;

namespace {

// The alerts of a running program in `language`, over its own dialog.
struct AlertFixture {
  // ASSERT macros cannot be used in a constructor, so a failed start is recorded here and the test
  // goes on.
  explicit AlertFixture(const std::string& language) : s(language) { EXPECT_TRUE(s.ready()); }
  Started s;
  platform::native::ScriptedAlertDialog& dialog() { return s.host.alerts(); }
  // With no alert open this gives an empty Alert, so a comparison fails with readable values
  // instead of reading an empty optional.
  Alert pending() { return dialog().pending().value_or(Alert{}); }
};

}  // namespace

// Levels 5 and -1 have no text: the title then shows the key between "!-" and "-!", built from
// "game.level" and the number, while the mode's name is still found.
TEST(AlertHelper, TheUnfinishedGameAlertNamesModeAndLevel) {
  AlertFixture f("en");
  struct Case {
    int mode, level;
    std::string title;
  };
  const std::vector<Case> cases{
      {3, 2, "Classic - Easy"},    {4, 4, "Advanced - Hard"},           {3, 1, "Classic - Very Easy"},
      {4, 3, "Advanced - Medium"}, {3, 5, "Classic - !-game.level5-!"}, {4, -1, "Advanced - !-game.level-1-!"}};
  for (const auto& c : cases) {
    AlertHelper::showLevelConfirm(c.mode, c.level, {}, {});
    const Alert alert = f.pending();
    EXPECT_EQ(alert.title, c.title);
    EXPECT_EQ(alert.message, "You have an unfinished game. Would you like to continue or start a new game?");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"New Game", "Continue"}));
    // Closes the alert before the next case opens its own. Both actions are empty, so the press
    // does nothing more.
    ASSERT_TRUE(f.dialog().answer(0));
  }
}

// The first action belongs to button 0, "New Game", and the second to button 1. The list is new in
// each round, so a second action running as well would show.
TEST(AlertHelper, EachButtonRunsItsOwnAction) {
  AlertFixture f("en");
  for (int answer : {0, 1}) {
    std::vector<std::string> ran;
    AlertHelper::showLevelConfirm(
        3, 2, [&] { ran.push_back("new"); }, [&] { ran.push_back("continue"); });
    ASSERT_TRUE(f.dialog().answer(answer));
    EXPECT_EQ(ran, std::vector<std::string>{answer == 0 ? "new" : "continue"});
  }
}

// "No" is button 0 and "Yes" is button 1, so the index pressed equals the number of exits
// expected.
TEST(AlertHelper, TheExitAlertRunsItsActionOnYesOnly) {
  AlertFixture f("en");
  for (int answer : {0, 1}) {
    int exits = 0;
    AlertHelper::showExitConfirm([&] { ++exits; });
    const Alert alert = f.pending();
    EXPECT_EQ(alert.title, "Quit Game");
    EXPECT_EQ(alert.message,
              "Are you sure you want to quit this game and return to the home screen? Your game will be saved "
              "automatically.");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"No", "Yes"}));
    ASSERT_TRUE(f.dialog().answer(answer));
    EXPECT_EQ(exits, answer);
  }
}

// Runs in Arabic to show that the label stays "OK". The refused answer(1) leaves the alert open,
// which is why answer(0) still succeeds after it.
TEST(AlertHelper, ThePlainAlertHasOneOkButtonWithOrWithoutAnAction) {
  AlertFixture f("ar");
  int oks = 0;
  AlertHelper::sendAlert("Title", "Message", [&] { ++oks; });
  EXPECT_EQ(f.pending(), (Alert{"Title", "Message", {"OK"}}));
  ASSERT_TRUE(f.dialog().answer(0));
  EXPECT_EQ(oks, 1);
  AlertHelper::sendAlert("Title", "Message");
  EXPECT_FALSE(f.dialog().answer(1)) << "there is no second button";
  EXPECT_TRUE(f.dialog().answer(0)) << "a button without an action only closes the alert";
}

// The buttons keep their places in Arabic, so the same index means the same choice as in English.
TEST(AlertHelper, ArabicTakesTheArabicTextsOfTheSameKeys) {
  AlertFixture f("ar");
  AlertHelper::showLevelConfirm(4, 4, {}, {});
  EXPECT_EQ(
      f.pending(),
      (Alert{"متقدم - صعب", "لديك لعبة لم تكتمل. هل تريد متابعتها أم بدء لعبة جديدة؟", {"لعبة جديدة", "متابعة"}}));
  ASSERT_TRUE(f.dialog().answer(1));
  AlertHelper::showExitConfirm({});
  EXPECT_EQ(f.pending().buttons, (std::vector<std::string>{"لا", "نعم"}));
}

TEST(AlertHelper, AlertsAreShownInTheGamesLanguage) {
  for (const std::string language : {"en", "ar", "zh", "ja"}) {
    AlertFixture f(language);
    AlertHelper::showLevelConfirm(3, 1, {}, {});
    // One language is recorded for each alert shown, so the last one belongs to the alert just
    // opened. The check for an empty list must come before back().
    ASSERT_EQ(f.dialog().historyLanguages().size(), f.dialog().history().size());
    ASSERT_FALSE(f.dialog().historyLanguages().empty());
    EXPECT_EQ(f.dialog().historyLanguages().back(), language) << "the dialog draws the game's texts in their language";
  }
}

// The action is dropped together with the alert and not run as if the player had agreed. The
// dialog is set for the whole helper, so code running after this needs another init before it can
// show alerts.
TEST(AlertHelper, WithoutADialogTheAlertIsLoggedAndDropped) {
  AlertHelper::init(nullptr);
  LogLines logs;
  bool ran = false;
  AlertHelper::sendAlert("Lost", "Nobody sees this", [&] { ran = true; });
  EXPECT_TRUE(logs.has("[AlertHelper] no alert dialog; dropped the alert 'Lost'"));
  EXPECT_FALSE(ran);
}
