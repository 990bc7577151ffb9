#include <functional>
#include <map>

#include "GameServiceTestSupport.h"
#include "platform/native/NativeExtension.h"

using namespace gameservice_test;
using Lines = std::vector<std::string>;

namespace {

// The lists count from 0 and the controller's tables from level 1, so index level - 1 lands under
// key level: BOARDS_4X4[2] becomes the entry for level 3. The list must hold at least four names,
// since the index is not checked.
std::map<int, std::string> byLevel(const std::vector<std::string>& boards) {
  std::map<int, std::string> table;
  for (int level = 1; level <= 4; ++level) table[level] = boards[level - 1];
  return table;
}

// Every score the stand-in reported loaded, heard through the wrapper as a screen would.
struct ScoresHeard {
  // The listener keeps this object's address, so the object has to stay where it was built until
  // its destructor has removed the listener. One element is added for each load, so a load without
  // scores still counts as an empty list.
  ScoresHeard() {
    id = GameServices::addListener([this](const GameServiceEvent& e) {
      if (e.type == GameServiceEvent::SCORES_LOADED) loaded.push_back(e.scores);
    });
  }
  // Without this the wrapper would keep calling into a local that is gone when the test body ends.
  // The body's locals are destroyed before the fixture disposes of the wrapper.
  ~ScoresHeard() { GameServices::removeListener(id); }
  int id;
  std::vector<std::vector<mobile::gameservice::ScoreEntry>> loaded;
};

}  // namespace

// The run starts with mode 4 and level 3, which select index 2 of the 4x4 list. Changing the
// status to mode 3 and level 1 then moves the answer to index 0 of the 3x3 list without a restart,
// so the board is looked up at each call. The single line expected from said() also shows that
// start-up logs nothing else under the prefix.
TEST_F(GameServiceTest, StartUpReadsTheBoardsOfTheSettingsAndSaysTheHarnessVersion) {
  installStandIn();
  auto& controller = start(4, 3);
  EXPECT_TRUE(controller.isSupported());
  EXPECT_EQ(controller.RANK3x3, byLevel(BOARDS_3X3));
  EXPECT_EQ(controller.RANK4x4, byLevel(BOARDS_4X4));
  EXPECT_EQ(controller.currentLeaderboard(), BOARDS_4X4[2]);
  run->status->currentGameMode = 3;
  run->status->currentGameLevel = 1;
  EXPECT_EQ(controller.currentLeaderboard(), BOARDS_3X3[0]);
  EXPECT_EQ(said(), Lines{"Harness Loaded version: 2_1_0"});
  // Nobody is signed in by the start-up.
  EXPECT_FALSE(GameServices::isSignedIn());
}

// Walks one player through the whole sequence, checking after each step that the request line
// comes before the turn and the result line after it.
TEST_F(GameServiceTest, SignInSubmitAndLoadReportTheirResultsOnLaterTurns) {
  installStandIn();
  auto& controller = start(3, 2);
  said();
  const std::string board = BOARDS_3X3[1];

  controller.signIn();
  EXPECT_EQ(said(), (Lines{"Attempting to sign in...", "Waiting for sign in response..."}));
  turn();
  const std::string id = GameServices::playerId();
  // The rest of the id is not fixed, so only its beginning is compared: rfind from position 0 can
  // match nowhere but at the front.
  EXPECT_EQ(id.rfind("local-", 0), 0u) << id;
  EXPECT_EQ(said(), Lines{"Player signed in! ID: " + id});
  // Signed in already: nothing to do.
  controller.signIn();
  EXPECT_EQ(said(), Lines{});

  controller.submitScore(95);
  EXPECT_EQ(said(), Lines{"Submitting score of 95 to leaderboard id " + board});
  turn();
  EXPECT_EQ(said(), Lines{"Score 95 submitted to leaderboard " + board});

  // Has to be listening before the turn that delivers the scores; the log line gives only their
  // count.
  ScoresHeard heard;
  controller.loadScores();
  EXPECT_EQ(said(), Lines{"Loading high scores..."});
  turn();
  EXPECT_EQ(said(), Lines{"Loaded 1 scores for board " + board});
  ASSERT_EQ(heard.loaded.size(), 1u);
  EXPECT_EQ(heard.loaded[0], (std::vector<mobile::gameservice::ScoreEntry>{{id, PLAYER, 95, 1}}));

  // Each name in the result line is followed by a comma, the last one too, so the trailing comma
  // belongs to the expected text.
  controller.loadLeaderboards();
  EXPECT_EQ(said(), Lines{"Loading leaderboards metadata..."});
  turn();
  // The named boards in their order, then the others that hold scores (this one is named).
  EXPECT_EQ(said(), Lines{"Loaded leaderboards: Classic - Easy,Advanced - Hard,"});

  // Another mode's board: the stand-in gives it a generic name and lists it too.
  run->status->currentGameMode = 4;
  run->status->currentGameLevel = 1;
  // Board 4x4 level 1 is not among the two the fixture names, so it is listed by its id after
  // them, and only because it now holds a score. said() is read once after both turns, which
  // checks the order of all four lines together.
  controller.submitScore(300);
  turn();
  controller.loadLeaderboards();
  turn();
  EXPECT_EQ(said(), (Lines{"Submitting score of 300 to leaderboard id " + BOARDS_4X4[0],
                           "Score 300 submitted to leaderboard " + BOARDS_4X4[0], "Loading leaderboards metadata...",
                           "Loaded leaderboards: Classic - Easy,Advanced - Hard,Leaderboard " + BOARDS_4X4[0] + ","}));
}

// One view and what it must show. The message parts are searched for one by one, so the text
// around them is left open; an empty list leaves the message unchecked, as for the achievements.
struct ShowCase {
  const char* name;
  std::function<void(GoogleGamesController&)> show;
  const char* line;
  const char* title;
  std::vector<std::string> messageParts;
};

// The parameter interface is added beside the fixture because GameServiceTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class GameServiceShowTest : public GameServiceTest, public ::testing::WithParamInterface<ShowCase> {};

// The closing is reported in two steps: answering the alert logs nothing yet, and the next turn
// brings the dismissal. The extra turn while the alert is still open shows that opening it is not
// taken for closing it.
TEST_P(GameServiceShowTest, ShowsInTheAlertAndReportsItsClosingOnALaterTurn) {
  installStandIn();
  auto& controller = start(3, 2);
  signInNow();
  controller.submitScore(95);
  turn();
  said();

  GetParam().show(controller);
  EXPECT_EQ(said(), Lines{GetParam().line});
  const auto alert = alerts.pending();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, GetParam().title);
  for (const auto& part : GetParam().messageParts) EXPECT_NE(alert->message.find(part), std::string::npos) << part;
  turn();
  EXPECT_EQ(said(), Lines{}) << "dismissed before the alert closed";

  ASSERT_TRUE(alerts.answer(0));
  EXPECT_EQ(said(), Lines{}) << "the closing is reported from inside the alert's answer";
  turn();
  EXPECT_EQ(said(), Lines{"Games View dismissed."});
}

// The score of 95 submitted by the test is shown as minutes and seconds, 95 = 60 + 35, hence 1:35.
// A named board without a score still has its row, with a dash in place of the time.
INSTANTIATE_TEST_SUITE_P(
    Views, GameServiceShowTest,
    ::testing::Values(
        ShowCase{"CurrentBoard",
                 [](auto& c) { c.showLeaderboard(); },
                 "Showing leaderboards...",
                 "Classic - Easy",
                 {"1. tester  1:35"}},
        ShowCase{"AllBoards",
                 [](auto& c) { c.showAllLeaderboards(); },
                 "Showing leaderboards...",
                 "Leaderboards",
                 {"Classic - Easy: 1:35", "Advanced - Hard: -"}},
        ShowCase{"Achievements", [](auto& c) { c.showAchievements(); }, "Showing achievements...", "Achievements", {}}),
    [](const auto& row) { return std::string(row.param.name); });

struct SignedOutCase {
  const char* name;
  std::function<void(GoogleGamesController&)> operation;
  Lines lines;
};

class GameServiceSignedOutTest : public GameServiceTest, public ::testing::WithParamInterface<SignedOutCase> {};

// Each operation is called with nobody signed in, then the board is loaded to prove that nothing
// was stored, which matters for the submitted 12. Loading needs a player, so the cases that did
// not start a sign-in themselves get one first.
TEST_P(GameServiceSignedOutTest, OperationsStopAtTheCheckAndShowingStartsASignIn) {
  installStandIn();
  auto& controller = start(3, 2);
  said();
  GetParam().operation(controller);
  EXPECT_EQ(said(), GetParam().lines);
  EXPECT_FALSE(alerts.pending());
  turn();
  // The number of expected lines tells the two kinds apart: kSignsIn has three, a plain refusal
  // has one. Another refusal case with more than one line would be taken for a sign-in here.
  const bool startsSignIn = GetParam().lines.size() > 1;
  EXPECT_EQ(said(), startsSignIn ? Lines{"Player signed in! ID: " + GameServices::playerId()} : Lines{});

  // Nothing reached the board.
  if (!startsSignIn) signInNow();
  controller.loadScores();
  turn();
  EXPECT_EQ(said(), (Lines{"Loading high scores...", "Loaded 0 scores for board " + BOARDS_3X3[1]}));
}

// Logged by the two leaderboard views only. Showing achievements stops after the first line, just
// as submitting and loading do.
const Lines kSignsIn = {"Not signed in!", "Attempting to sign in...", "Waiting for sign in response..."};

INSTANTIATE_TEST_SUITE_P(
    Operations, GameServiceSignedOutTest,
    ::testing::Values(SignedOutCase{"AllBoards", [](auto& c) { c.showAllLeaderboards(); }, kSignsIn},
                      SignedOutCase{"CurrentBoard", [](auto& c) { c.showLeaderboard(); }, kSignsIn},
                      SignedOutCase{"Achievements", [](auto& c) { c.showAchievements(); }, {"Not signed in!"}},
                      SignedOutCase{"Submit", [](auto& c) { c.submitScore(12); }, {"Not signed in!"}},
                      SignedOutCase{"LoadBoards", [](auto& c) { c.loadLeaderboards(); }, {"Not signed in!"}},
                      SignedOutCase{"LoadScores", [](auto& c) { c.loadScores(); }, {"Not signed in!"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Signing out works within the call: the id is empty before any turn. The later submit stops at
// the sign-in check, so its "Submitting" line never appears.
TEST_F(GameServiceTest, AfterSigningOutTheOperationsFindNobody) {
  installStandIn();
  auto& controller = start();
  signInNow();
  controller.signOut();
  EXPECT_EQ(said(), Lines{"Signing out."});
  EXPECT_FALSE(GameServices::isSignedIn());
  EXPECT_EQ(GameServices::playerId(), "");
  controller.submitScore(40);
  turn();
  EXPECT_EQ(said(), Lines{"Not signed in!"});
}

// Mode 0 with level 0 has no entry in either table. The player is signed in first, so that it is
// the missing board and not the sign-in check that stops both calls; the turn afterwards brings no
// result.
TEST_F(GameServiceTest, OutsideAGameThereIsNoBoardToUse) {
  installStandIn();
  auto& controller = start(0, 0);
  signInNow();
  controller.submitScore(40);
  controller.showLeaderboard();
  turn();
  EXPECT_EQ(said(), (Lines{"No leaderboard for mode 0 level 0", "No leaderboard for mode 0 level 0"}));
  EXPECT_FALSE(alerts.pending());
}

TEST_F(GameServiceTest, WithoutTheServiceEveryOperationDoesNothing) {
  auto& controller = start();
  EXPECT_EQ(said(), Lines{"Game services are not supported on this platform."});
  EXPECT_FALSE(controller.isSupported());
  EXPECT_TRUE(controller.RANK3x3.empty());
  EXPECT_TRUE(controller.RANK4x4.empty());
  // A service that turns up later is not used by this run.
  installStandIn();
  // signOut is kept out of this list because it logs its line even without a service, as the end
  // of the test checks.
  const std::vector<std::function<void()>> operations = {
      [&] { controller.signIn(); },          [&] { controller.showAllLeaderboards(); },
      [&] { controller.showLeaderboard(); }, [&] { controller.showAchievements(); },
      [&] { controller.submitScore(12); },   [&] { controller.loadLeaderboards(); },
      [&] { controller.loadScores(); },
  };
  for (const auto& operation : operations) operation();
  turn();
  EXPECT_EQ(said(), Lines{});
  EXPECT_FALSE(GameServices::isCreated());
  controller.signOut();
  EXPECT_EQ(said(), Lines{"Signing out."});
  EXPECT_FALSE(alerts.pending());
}

// Four times are submitted before a single turn. 80 replaces 95, and neither the slower 120 before
// it nor the 81 after it takes its place, so the next run loads just one entry.
TEST_F(GameServiceTest, ThePlayerAndTheBestTimesOutliveTheRun) {
  installStandIn();
  auto& first = start(3, 2);
  signInNow();
  const std::string id = GameServices::playerId();
  for (const int seconds : {95, 120, 80, 81}) first.submitScore(seconds);
  turn();

  // Destroys the first run together with its controller, so `first` must not be used from here on.
  // The new storage opens the same folder, which is how the id and the best time come back.
  auto& second = restart(3, 2);
  signInNow();
  EXPECT_EQ(GameServices::playerId(), id);
  ScoresHeard heard;
  second.loadScores();
  turn();
  // A leaderboard of times: the lowest is the best and the only one kept.
  ASSERT_EQ(heard.loaded.size(), 1u);
  EXPECT_EQ(heard.loaded[0], (std::vector<mobile::gameservice::ScoreEntry>{{id, PLAYER, 80, 1}}));
}

TEST_F(GameServiceTest, OtherPlayersOfTheFileRankByTimeAndBrokenEntriesAreLeftOut) {
  const std::string board = BOARDS_3X3[1];
  test_support::TempFolder::writeFile(folder / "com.oakrim.gameservices.store.json", R"({"playerId": "local-me",
    "scores": {")" + board + R"(": {
      "local-me": {"name": "tester", "score": 80},
      "friend": {"name": "Ana", "score": 70},
      "slow": {"name": "Rui", "score": 300},
      "broken": {"name": "X", "score": "fast"},
      "fraction": {"name": "Y", "score": 12.5},
      "bare": 7}}})");
  installStandIn();
  auto& controller = start(3, 2);
  signInNow();
  EXPECT_EQ(GameServices::playerId(), "local-me");
  ScoresHeard heard;
  controller.loadScores();
  turn();
  EXPECT_EQ(said(), (Lines{"Loading high scores...", "Loaded 3 scores for board " + board}));
  ASSERT_EQ(heard.loaded.size(), 1u);
  EXPECT_EQ(heard.loaded[0], (std::vector<mobile::gameservice::ScoreEntry>{{"friend", "Ana", 70, 1},
                                                                           {"local-me", "tester", 80, 2},
                                                                           {"slow", "Rui", 300, 3}}));
  // The alert is open as soon as the call returns, with no turn needed. Seconds are padded to two
  // digits: 70 gives 1:10 and 300 gives 5:00.
  controller.showLeaderboard();
  ASSERT_TRUE(alerts.pending());
  EXPECT_EQ(alerts.pending()->message, "1. Ana  1:10\n2. tester  1:20\n3. Rui  5:00");
}

// The text breaks off inside an object, so it cannot be parsed. Its player id must not be taken
// over, even though it stands readable at the front.
TEST_F(GameServiceTest, ACorruptFileIsKeptAsideAndTheServiceStartsEmpty) {
  const std::string garbage = "{\"playerId\": \"local-old\", \"scores\": {";
  test_support::TempFolder::writeFile(folder / "com.oakrim.gameservices.store.json", garbage);
  installStandIn();
  auto& controller = start(3, 2);
  signInNow();
  const std::string id = GameServices::playerId();
  EXPECT_NE(id, "local-old");
  EXPECT_EQ(id.rfind("local-", 0), 0u);
  controller.submitScore(61);
  turn();
  EXPECT_EQ(said(), (Lines{"Submitting score of 61 to leaderboard id " + BOARDS_3X3[1],
                           "Score 61 submitted to leaderboard " + BOARDS_3X3[1]}));

  // The name set aside has an ending that is not fixed, so the folder is searched by prefix.
  // Exactly one copy with the old bytes is expected, although the sign-in and the submit both had
  // reason to use the store.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("com.oakrim.gameservices.store.json.unreadable-", 0) != 0) continue;
    ++kept;
    EXPECT_EQ(test_support::TempFolder::readFile(entry.path()), garbage);
  }
  EXPECT_EQ(kept, 1);
  // The next run finds what this one wrote.
  restart(3, 2);
  signInNow();
  EXPECT_EQ(GameServices::playerId(), id);
}

TEST_F(GameServiceTest, WhatCannotBeWrittenFailsAndIsNotRemembered) {
  installStandIn();
  auto& controller = start(3, 2);
  storage->refuseWrites("the disk is read-only");
  controller.signIn();
  turn();
  EXPECT_EQ(said().back(), "ERROR: signInFailed: the player's id cannot be kept: the disk is read-only");
  EXPECT_FALSE(GameServices::isSignedIn());

  // The restart builds a new storage object, which accepts writes again. The sign-in must come
  // before the next refusal, or it would fail as above and the submit would stop at the sign-in
  // check.
  auto& next = restart(3, 2);
  signInNow();
  storage->refuseWrites("the disk is full");
  next.submitScore(50);
  turn();
  EXPECT_EQ(said(), (Lines{"Submitting score of 50 to leaderboard id " + BOARDS_3X3[1],
                           "ERROR: scoreSubmitFailed: the disk is full"}));
  // Asks the same run again: zero scores means that the refused 50 was not kept in memory either.
  next.loadScores();
  turn();
  EXPECT_EQ(said().back(), "Loaded 0 scores for board " + BOARDS_3X3[1]);
}

namespace {

// A device's game service that is signed in and answers loading the leaderboards with the
// given notices, as a real one may: failures, odd levels, codes of its own.
class NoticeService final : public platform::native::NativeExtension {
 public:
  explicit NoticeService(std::vector<std::pair<std::string, std::string>> notices) : _notices(std::move(notices)) {}
  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>&,
                                       platform::native::ExtensionContext& context) override {
    // Saying yes without any sign-in lets loadLeaderboards pass the controller's check.
    if (function == "isSignedIn") return nlohmann::json(true);
    if (function == "loadLeaderboards") {
      // All notices leave within one call and in list order, which the expected log lines rely on.
      for (const auto& [code, level] : _notices) context.dispatchStatus(code, level);
    }
    return nlohmann::json(true);
  }

 private:
  std::vector<std::pair<std::string, std::string>> _notices;
};

}  // namespace

// Ten notices give nine lines, since an unknown code is passed over. A level that is plain text
// serves as the reason itself, while a reason that is a number leaves the text empty. List
// elements without a usable name or score are skipped: four boards give "One,Two," and three
// scores count as 2.
TEST_F(GameServiceTest, EveryResultOfADevicesServiceIsLogged) {
  const std::vector<std::pair<std::string, std::string>> notices = {
      {"signInSucceeded", R"({"playerId": "g0123"})"},
      {"signInFailed", R"({"reason": "cancelled by the player"})"},
      {"scoreSubmitted", R"({"leaderboardId": "B1", "score": 42})"},
      {"scoreSubmitFailed", "network unreachable"},
      {"viewDismissed", ""},
      {"leaderboardsLoaded", R"({"leaderboards": [{"id": "B1", "name": "One"}, 5, {"id": "B2"}, {"name": "Two"}]})"},
      {"leaderboardsLoadFailed", R"({"reason": 17})"},
      {"scoresLoaded", R"({"leaderboardId": "B1", "scores": [{"score": 3}, {"score": "x"}, {"score": 9, "rank": 2}]})"},
      {"scoresLoadFailed", R"({"leaderboardId": "B1", "reason": "timed out"})"},
      {"somethingNew", R"({"reason": "not ours"})"},
  };
  // Registered before start(), as the run looks for its service only then. The factory holds its
  // own copy of the notices and builds a service from it on each call.
  platform::native::ExtensionRegistry::add(
      GameServices::EXTENSION_ID, [notices](const std::string&) { return std::make_unique<NoticeService>(notices); });
  auto& controller = start();
  said();
  controller.loadLeaderboards();
  turn();
  EXPECT_EQ(
      said(),
      (Lines{"Loading leaderboards metadata...", "Player signed in! ID: g0123",
             "ERROR: signInFailed: cancelled by the player", "Score 42 submitted to leaderboard B1",
             "ERROR: scoreSubmitFailed: network unreachable", "Games View dismissed.", "Loaded leaderboards: One,Two,",
             "ERROR: leaderboardsLoadFailed: ", "Loaded 2 scores for board B1", "ERROR: scoresLoadFailed: timed out"}));
}
