/*
 * Drives the end-of-game screen inside the whole headless program and checks its texts, layout,
 * events and the best time it leaves behind. The fixture opens the screen by a navigation event; a
 * helper then writes a result into the game status and puts END_GAME on the bus, and the tests
 * read back what the screen shows. Events sent by the screens are recorded in `sent`, which is
 * cleared after the setup so that exact comparisons see just what a test causes. A tap's events
 * can be checked at once, but the resulting screen only after settle() has let the page turn end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Key.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/mediator/EndGameMediator.h"
#include "sudoku/model/SavePoint.h"
#include "sudoku/pauseend/RunningGame.h"
#include "sudoku/view/EndGameView.h"

using pauseend::labelOf;
using pauseend::RunningGame;
using sudoku::events::GameEvent;
using sudoku::events::ScreenNavigationEvent;
using sudoku::events::SoundEvent;
using sudoku::model::SavePoint;
using sudoku::view::EndGameView;

namespace {

// The best time of a level that has not been finished yet. A finish that starts from it becomes
// the best time whatever its length: 6000 seconds gives a best time of 6000.
constexpr int NEVER = SavePoint::NONE;

// The end-of-game screen shown as the game screen asks for it, before any game has ended.
struct FinishedGame : RunningGame {
  // The screen is opened without END_GAME, so the texts still have their starting values here.
  // settle() must come before the clear, or events recorded during the page turn would be counted
  // by the tests.
  explicit FinishedGame(const std::string& language = "en") : RunningGame(language) {
    dispatch<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_END_GAME_SCREENS);
    settle();
    sent.clear();
  }
  // Dereferences the mediator's view without a check, so it may be used only once the screen
  // exists; the first test below asserts that.
  EndGameView& screen() { return *mediators().endGame->view; }
  // Ends a game of `mode` and `level` after `seconds`, the level's best time being `best`.
  void finish(int mode, int level, int seconds, int best) {
    // Mode and level come first because the save point is looked up for them, and everything is in
    // place before END_GAME, whose listeners read it. If the assertion fails it leaves just this
    // helper: the event is not sent, and the calling test goes on with the old texts.
    status().currentGameMode = mode;
    status().currentGameLevel = level;
    ASSERT_NE(status().getCurrentSavePoint(), nullptr) << "mode " << mode << ", level " << level;
    status().getCurrentSavePoint()->bestTime = best;
    status().currentTime = seconds;
    dispatch<GameEvent>(GameEvent::END_GAME);
  }
};

}  // namespace

// A base screen is listed in viewsAdded and not among the pop-ups. The count of one also shows
// that no earlier screen is left in the list once the turn is over.
TEST(EndGameScreen, IsShownAsTheBaseScreen) {
  FinishedGame game;
  ASSERT_NE(game.mediators().endGame->view, nullptr);
  EXPECT_TRUE(game.navigation().popUpsAdded().empty());
  ASSERT_EQ(game.navigation().viewsAdded().size(), 1u);
  EXPECT_EQ(game.navigation().viewsAdded()[0].get(), &game.screen());
  EXPECT_TRUE(game.screen().visible());
}

// With no finished mode and level to name, the subtitle falls back to the title's words. The
// header clock and the time line differ in form even at zero: "00:00" against "00 : 00".
TEST(EndGameScreen, BeforeAnyGameEndsTheLinesShowZerosAndTheSubtitleRepeatsTheTitle) {
  FinishedGame game;
  auto& v = game.screen();
  EXPECT_EQ(v.titleText()->text(), "You win!");
  EXPECT_EQ(v.subtitleText()->text(), "You win!");
  EXPECT_DOUBLE_EQ(v.subtitleText()->alpha(), 0.8);
  EXPECT_EQ(v.timeText()->text(), "00:00");
  EXPECT_EQ(v.timeLine()->text(), "Time: 00 : 00");
  EXPECT_EQ(v.bestTimeLine()->text(), "Best Time: 00:00");
  EXPECT_EQ(labelOf(*v.continueBtn()), "Play Again");
  EXPECT_EQ(labelOf(*v.menuBtn()), "Home Menu");
}

// One program serves all the rows, so each row sets the best time again through finish() and
// clears the record first. The best time afterwards is the smaller of the two times, and minutes
// are not carried into hours: 3725 is 62 * 60 + 5 and shows as "62:05", while 6000 needs three
// digits for its minutes.
TEST(EndGameScreen, ShowsTheTimeAndTheBestTimeOfTheFinishedLevel) {
  const struct {
    int seconds, bestBefore;
    const char *header, *line, *bestLine;
    int bestAfter;
  } cases[] = {
      {245, NEVER, "04:05", "Time: 04 : 05", "Best Time: 04:05", 245},  // first finish of the level
      {300, 245, "05:00", "Time: 05 : 00", "Best Time: 04:05", 245},    // slower than the best
      {247, 239, "04:07", "Time: 04 : 07", "Best Time: 03:59", 239},
      {239, 247, "03:59", "Time: 03 : 59", "Best Time: 03:59", 239},  // a new best time
      {245, 245, "04:05", "Time: 04 : 05", "Best Time: 04:05", 245},  // equal changes nothing
      {3725, NEVER, "62:05", "Time: 62 : 05", "Best Time: 62:05", 3725},
      {6000, NEVER, "100:00", "Time: 100 : 00", "Best Time: 100:00", 6000},
  };
  FinishedGame game;
  for (const auto& c : cases) {
    game.sent.clear();
    game.finish(3, 2, c.seconds, c.bestBefore);
    const auto& v = game.screen();
    EXPECT_EQ(v.timeText()->text(), c.header) << c.seconds;
    EXPECT_EQ(v.timeLine()->text(), c.line) << c.seconds;
    EXPECT_EQ(v.bestTimeLine()->text(), c.bestLine) << c.seconds;
    EXPECT_EQ(game.status().bestTime(), c.bestAfter) << c.seconds;
    // Exactly one event: the finish plays its effect and sends none of the recorded save, leave or
    // navigation events.
    ASSERT_EQ(game.sent.size(), 1u);
    EXPECT_EQ(game.sent[0].type, SoundEvent::PLAY_EFFECT);
    EXPECT_EQ(game.sent[0].sound, "vitoria");
  }
}

TEST(EndGameScreen, ANewBestTimeIsStoredByTheGameControllerBeforeTheScreenReadsIt) {
  // The controller hears END_GAME first; had the screen lowered the best time before it, the
  // record would keep the old one.
  for (const int before : {NEVER, 400}) {
    FinishedGame game;
    game.finish(4, 1, 321, before);
    // The record counts levels from zero, so level 1 of mode 4 is found under bestTime4_0. 321
    // seconds is 5 * 60 + 21, and it must win both over no time and over the slower 400.
    EXPECT_EQ(game.controllers().playerRecord->getInfoData().bestTime4_0, 321) << before;
    EXPECT_EQ(game.screen().bestTimeLine()->text(), "Best Time: 05:21") << before;
  }
}

// The mode gives the first word and the level the second. Changing them on one open screen also
// proves that each END_GAME rewrites the subtitle.
TEST(EndGameScreen, TheSubtitleNamesTheModeAndLevel) {
  const struct {
    int mode, level;
    const char* subtitle;
  } cases[] = {{3, 1, "Classic | Very Easy"},
               {3, 3, "Classic | Medium"},
               {4, 2, "Advanced | Easy"},
               {4, 4, "Advanced | Hard"}};
  FinishedGame game;
  for (const auto& c : cases) {
    game.finish(c.mode, c.level, 100, NEVER);
    EXPECT_EQ(game.screen().subtitleText()->text(), c.subtitle);
  }
}

// 247 seconds is 4 minutes and 7 seconds, so the line holds "07 : 04"; the best time of 239
// seconds, 3 minutes and 59, holds "59 : 03". The comparison is on the order of characters in the
// string, not on how right-to-left text is drawn.
TEST(EndGameScreen, ArabicPutsTheSecondsFirstAsItsTemplatesSay) {
  FinishedGame game("ar");
  game.finish(3, 4, 247, 239);
  const auto& v = game.screen();
  EXPECT_EQ(v.timeText()->text(), "04:07") << "the header clock is the same in every language";
  EXPECT_EQ(v.timeLine()->text(), "الوقت: 07 : 04");
  EXPECT_EQ(v.bestTimeLine()->text(), "أفضل وقت: 59 : 03");
  EXPECT_EQ(v.subtitleText()->text(), "كلاسيكي | صعب");
}

TEST(EndGameScreen, PlayAgainStartsTheSameModeAndLevelOnTheGameScreen) {
  FinishedGame game;
  game.finish(4, 3, 500, NEVER);
  // Drops the effect played by the finish, so that the list below holds the tap's events alone.
  // Their order counts: the new game is requested before the game screen is.
  game.sent.clear();
  game.tapOn(*game.screen().continueBtn());
  EXPECT_EQ(game.sentTypes(),
            (std::vector<std::string>{GameEvent::NEW_GAME, ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS}));
  EXPECT_EQ(game.status().currentGameMode, 4);
  EXPECT_EQ(game.status().currentGameLevel, 3);
  game.settle();
  EXPECT_EQ(game.navigation().currentView(), game.navigation().screen("game"));
}

// No END_GAME is needed for leaving. Saving and leaving are among the recorded events, so the
// one-element list proves that neither was sent, unlike on the pause screen. Each way out gets a
// fresh program because it leaves the screen.
TEST(EndGameScreen, HomeHomeMenuAndTheBackKeyGoToTheLobbyOnly) {
  const struct {
    const char* name;
    std::function<void(FinishedGame&)> act;
  } cases[] = {
      {"home button", [](FinishedGame& g) { g.tapOn(*g.screen().homeButton()); }},
      {"home menu button", [](FinishedGame& g) { g.tapOn(*g.screen().menuBtn()); }},
      {"back key", [](FinishedGame& g) { g.host.pressKey(platform::app::Key::Back); }},
  };
  for (const auto& c : cases) {
    FinishedGame game;
    c.act(game);
    EXPECT_EQ(game.sentTypes(), std::vector<std::string>{ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS})
        << c.name << ": nothing is saved, the finished game is already gone";
    game.settle();
    EXPECT_EQ(game.navigation().currentView(), game.navigation().screen("lobby")) << c.name;
  }
}

TEST(EndGameScreen, TheHeaderTimeSitsOnTheBottomOfItsBox) {
  FinishedGame game;
  game.finish(3, 1, 245, NEVER);
  const auto& clock = *game.screen().timeText();
  ASSERT_TRUE(clock.image());
  EXPECT_EQ(clock.vAlign(), "bottom");
  EXPECT_EQ(clock.hAlign(), "left");
  // The image is the rendered text placed inside its box, so its lower edge, y plus height, has to
  // meet the box height. Half a unit is left for rounding.
  EXPECT_NEAR(clock.image()->y() + clock.image()->height(), clock.boxHeight(), 0.5);
  EXPECT_NEAR(clock.image()->x(), 0, 0.5);
}

TEST(EndGameScreen, LaysTheLinesOnPlatesAndTheButtonsOneAboveTheOther) {
  FinishedGame game;
  auto& v = game.screen();
  // Bounds are taken in stage coordinates, so that controls with different parents can be
  // compared. The tolerances of 1 below let neighbouring boxes touch or overlap slightly.
  auto bounds = [&](const platform::scene::DisplayObject& o) { return o.getBounds(&game.host.stage()); };
  const auto title = bounds(*v.titleText()), subtitle = bounds(*v.subtitleText());
  const auto line = bounds(*v.timeLine()), best = bounds(*v.bestTimeLine());
  const auto again = bounds(*v.continueBtn()), menu = bounds(*v.menuBtn());
  EXPECT_LE(title.y + title.height, subtitle.y + 1);
  EXPECT_LE(subtitle.y + subtitle.height, line.y + 1);
  EXPECT_NEAR(line.y, best.y, 1) << "the two lines side by side";
  EXPECT_LT(line.x + line.width, best.x);
  const double middle = game.host.stage().stageWidth() / 2.0;
  // Each text is centred in its box, so the pair's centres sit evenly about the middle.
  EXPECT_NEAR((line.x + line.width / 2 + best.x + best.width / 2) / 2, middle, 1);
  EXPECT_NEAR(again.x + again.width / 2, middle, 1);
  EXPECT_LT(line.y + line.height, again.y);
  EXPECT_LT(again.y + again.height, menu.y) << "Play Again first";
  EXPECT_LE(menu.y + menu.height, game.host.stage().stageHeight() - v.adBlackBkg()->height());
  EXPECT_TRUE(v.adBlackBkg()->parent() == &v);
}

// The same result in three scripts: Japanese keeps the minutes first as English does, Arabic turns
// them round. The expectations check the strings; the look of the saved picture is left to the
// eye.
TEST(EndGameScreen, SavesAPictureInEachScript) {
  const struct {
    const char *language, *line, *subtitle;
  } cases[] = {{"en", "Time: 04 : 07", "Advanced | Hard"},
               {"ar", "الوقت: 07 : 04", "متقدم | صعب"},
               {"ja", "タイム：04 : 07", "アドバンス | 難しい"}};
  for (const auto& c : cases) {
    FinishedGame game(c.language);
    game.finish(4, 4, 247, 239);
    game.host.advance(0.1);
    game.saveScreen(std::string("endgame-") + c.language);
    EXPECT_EQ(game.screen().timeLine()->text(), c.line);
    EXPECT_EQ(game.screen().subtitleText()->text(), c.subtitle);
  }
}
