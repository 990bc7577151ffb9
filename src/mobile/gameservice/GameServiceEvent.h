#pragma once
// One result reported by the game service: a sign-in, a submitted score, a closed view, loaded
// leaderboards or scores, or the failure of one of these. Notices come from a native side, so
// every field is read defensively: a missing or ill-typed value is left empty, and texts are
// made valid UTF-8 for the log.
//
// A notice's code is the result's type; its level a JSON object that may hold:
//   "playerId", "playerName"   text (sign-in)
//   "leaderboardId"            text (score submitted, scores loaded, and their failures)
//   "score"                    integer (score submitted)
//   "leaderboards"             array of {"id": text, "name": text} (leaderboards loaded)
//   "scores"                   array of {"playerId", "playerName": text, "score", "rank": integer}
//   "reason"                   text (every failure)
// A level that is no such object becomes the reason, whole.

#include <cstdint>
#include <string>
#include <vector>

namespace mobile::gameservice {

struct LeaderboardInfo {
  std::string id;
  std::string name;

  bool operator==(const LeaderboardInfo&) const = default;
};

struct ScoreEntry {
  std::string playerId;
  std::string playerName;
  std::int64_t score = 0;
  std::int64_t rank = 0;  // 1 for the best; 0 when the notice gave none

  bool operator==(const ScoreEntry&) const = default;
};

struct GameServiceEvent {
  static constexpr const char* SIGN_IN_SUCCEEDED = "signInSucceeded";
  static constexpr const char* SIGN_IN_FAILED = "signInFailed";
  static constexpr const char* SCORE_SUBMITTED = "scoreSubmitted";
  static constexpr const char* SCORE_SUBMIT_FAILED = "scoreSubmitFailed";
  // An achievements or leaderboard view was closed.
  static constexpr const char* VIEW_DISMISSED = "viewDismissed";
  static constexpr const char* LEADERBOARDS_LOADED = "leaderboardsLoaded";
  static constexpr const char* LEADERBOARDS_LOAD_FAILED = "leaderboardsLoadFailed";
  static constexpr const char* SCORES_LOADED = "scoresLoaded";
  static constexpr const char* SCORES_LOAD_FAILED = "scoresLoadFailed";

  std::string type;
  std::string playerId;
  std::string playerName;
  std::string leaderboardId;
  std::int64_t score = 0;
  // Only the entries that are objects with the fields of their kind (a leaderboard needs a
  // name, a score entry an integer score).
  std::vector<LeaderboardInfo> leaderboards;
  std::vector<ScoreEntry> scores;
  std::string reason;

  bool isFailure() const;

  static GameServiceEvent fromNotice(const std::string& code, const std::string& level);
};

}  // namespace mobile::gameservice
