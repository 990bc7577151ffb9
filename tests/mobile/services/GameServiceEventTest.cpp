/*
 * Checks how the text of a game-service notice becomes a typed event, and which codes count as
 * failures. Each row pairs a raw text with the event it should give; one parameterized test parses
 * the text and compares the two field by field. Fields or list entries that do not fit are left
 * out, while text that is no readable JSON object ends up whole in the reason.
 */
#include <gtest/gtest.h>

#include "mobile/gameservice/GameServiceEvent.h"
#include "platform/testing/LogCapture.h"

using mobile::gameservice::GameServiceEvent;
using mobile::gameservice::LeaderboardInfo;
using mobile::gameservice::ScoreEntry;

namespace {

struct NoticeCase {
  // Becomes the suffix of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  std::string level;
  GameServiceEvent expected;  // its type is the notice's code
};

// Starts from an empty event, so a row states only the fields that should differ from their
// defaults. The type matches the code which the test passes to fromNotice.
GameServiceEvent expect(std::function<void(GameServiceEvent&)> fill) {
  GameServiceEvent event;
  event.type = "aResult";
  fill(event);
  return event;
}

class GameServiceNotice : public ::testing::TestWithParam<NoticeCase> {};

}  // namespace

TEST_P(GameServiceNotice, KeepsWhatIsWellFormedAndNothingElse) {
  // Captures the log while the text is parsed; its lines are not checked here.
  const platform::testing::LogCapture quiet;
  const auto event = GameServiceEvent::fromNotice("aResult", GetParam().level);
  const auto& expected = GetParam().expected;
  EXPECT_EQ(event.type, expected.type);
  EXPECT_EQ(event.playerId, expected.playerId);
  EXPECT_EQ(event.playerName, expected.playerName);
  EXPECT_EQ(event.leaderboardId, expected.leaderboardId);
  EXPECT_EQ(event.score, expected.score);
  EXPECT_EQ(event.leaderboards, expected.leaderboards);
  EXPECT_EQ(event.scores, expected.scores);
  EXPECT_EQ(event.reason, expected.reason);
}

// The rows go from well-formed objects to lists with unfit entries, then to texts taken whole as
// the reason, such as 100 nested brackets.
INSTANTIATE_TEST_SUITE_P(
    Levels, GameServiceNotice,
    ::testing::Values(
        NoticeCase{"Player", R"({"playerId": "g1", "playerName": "Ana"})", expect([](auto& e) {
                     e.playerId = "g1";
                     e.playerName = "Ana";
                   })},
        NoticeCase{"Score", R"({"leaderboardId": "B", "score": 9007199254740993})", expect([](auto& e) {
                     e.leaderboardId = "B";
                     // This is 2^53 + 1, which a double cannot hold: a detour through floating
                     // point would give 9007199254740992.
                     e.score = 9007199254740993;
                   })},
        NoticeCase{
            "ScoresBeyondTheIntegersOrFractionsAreNone",
            R"({"score": 18446744073709551615, "scores": [{"score": 1.5}, {"score": 1e300}, {"score": -4, "rank": "1"}]})",
            expect([](auto& e) {
              // The top score is 2^64 - 1, too large for a signed 64-bit integer, so it stays at
              // its default. The entries with 1.5 and 1e300 are dropped entirely; the one with -4
              // stays, and its rank, a string, becomes 0.
              e.scores = {ScoreEntry{"", "", -4, 0}};
            })},
        NoticeCase{
            "Leaderboards",
            R"({"leaderboards": [{"id": "B1", "name": "One"}, [], {"id": 3, "name": "Two"}, {"id": "B4", "name": 4}]})",
            expect([](auto& e) {
              // A leaderboard needs a text name: "B4" with the name 4 is dropped, as is the array.
              // A wrong id only empties the id, so "Two" is kept.
              e.leaderboards = {LeaderboardInfo{"B1", "One"}, LeaderboardInfo{"", "Two"}};
            })},
        NoticeCase{"ScoresOfPlayers",
                   R"({"scores": [{"playerId": "a", "playerName": "A", "score": 5, "rank": 1}, "x", {"rank": 2}]})",
                   expect([](auto& e) {
                     // A score entry needs its score, so {"rank": 2} is dropped along with the
                     // plain string "x".
                     e.scores = {ScoreEntry{"a", "A", 5, 1}};
                   })},
        NoticeCase{"FieldsOfTheWrongKindAreEmpty",
                   R"({"playerId": 7, "leaderboardId": null, "reason": {"a": 1}, "scores": {}, "leaderboards": "B"})",
                   expect([](auto&) {})},
        NoticeCase{"PlainTextIsTheReason", "network down", expect([](auto& e) { e.reason = "network down"; })},
        NoticeCase{"AnArrayIsTheReasonWhole", "[1,2]", expect([](auto& e) { e.reason = "[1,2]"; })},
        NoticeCase{"TooDeepIsTheReasonWhole", std::string(100, '[') + std::string(100, ']'),
                   expect([](auto& e) { e.reason = std::string(100, '[') + std::string(100, ']'); })},
        NoticeCase{"BrokenUtf8IsMadeValid",
                   "\xff"
                   "bad",
                   expect([](auto& e) {
                     // The bytes EF BF BD are U+FFFD, the replacement character, standing in for
                     // the lone FF. The literals are split because b, a and d are hexadecimal
                     // digits and would be read as part of the escape.
                     e.reason =
                         "\xef\xbf\xbd"
                         "bad";
                   })}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(GameServiceNoticeKinds, OnlyTheFourFailuresAreFailures) {
  for (const char* code : {GameServiceEvent::SIGN_IN_FAILED, GameServiceEvent::SCORE_SUBMIT_FAILED,
                           GameServiceEvent::LEADERBOARDS_LOAD_FAILED, GameServiceEvent::SCORES_LOAD_FAILED}) {
    EXPECT_TRUE(GameServiceEvent::fromNotice(code, "").isFailure()) << code;
  }
  // The last code is no known one: a word that sounds like a failure is not enough.
  for (const char* code :
       {GameServiceEvent::SIGN_IN_SUCCEEDED, GameServiceEvent::SCORE_SUBMITTED, GameServiceEvent::VIEW_DISMISSED,
        GameServiceEvent::LEADERBOARDS_LOADED, GameServiceEvent::SCORES_LOADED, "failed"}) {
    EXPECT_FALSE(GameServiceEvent::fromNotice(code, "").isFailure()) << code;
  }
}
