#pragma once
// The platform's game service (leaderboards, achievements), reached through the native-extension
// bridge. One context per run; every call that cannot be made does nothing, and every outcome
// arrives later as a notice (GameServiceEvent), never from inside the call.
//
// Vocabulary of the native side ("com.oakrim.ane.gameservices"):
//   "isSignedIn"                          -> boolean
//   "getPlayerId"                         -> text, or null when nobody is signed in
//   "signIn"                              -> boolean (started); then signInSucceeded / signInFailed
//   "signOut"                             -> boolean
//   "showAllLeaderboards"                 -> boolean (shown); then viewDismissed when closed
//   "showLeaderboard"(leaderboardId)      -> boolean; then viewDismissed
//   "showAchievements"                    -> boolean; then viewDismissed
//   "submitScore"(leaderboardId, score)   -> boolean; then scoreSubmitted / scoreSubmitFailed
//   "loadLeaderboards"                    -> boolean; then leaderboardsLoaded / leaderboardsLoadFailed
//   "loadScores"(leaderboardId, timeSpan, forceReload)
//                                         -> boolean; then scoresLoaded / scoresLoadFailed
// Scores are whole numbers (the game's are times in seconds); timeSpan is one of the TIME_SPAN
// values; forceReload asks for the service's latest scores rather than a cached copy.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mobile/gameservice/GameServiceEvent.h"

namespace mobile::gameservice {

class GameServices {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.gameservices";
  static constexpr int TIME_SPAN_DAILY = 0;
  static constexpr int TIME_SPAN_WEEKLY = 1;
  static constexpr int TIME_SPAN_ALL_TIME = 2;

  using Listener = std::function<void(const GameServiceEvent&)>;

  // The extension exists on this device.
  static bool isSupported();
  // Opens the extension once; true when it is open (now or before).
  static bool create();
  static bool isCreated();

  static bool isSignedIn();
  // The signed-in player's id; "" when nobody is signed in or the service is not there.
  static std::string playerId();
  static void signIn();
  static void signOut();
  static void showAllLeaderboards();
  static void showLeaderboard(const std::string& leaderboardId);
  static void showAchievements();
  static void submitScore(const std::string& leaderboardId, std::int64_t score);
  static void loadLeaderboards();
  static void loadScores(const std::string& leaderboardId, int timeSpan, bool forceReload);

  // Listeners hear every outcome, on the event thread; the id removes them again.
  static int addListener(Listener listener);
  static void removeListener(int listenerId);

  // Closes the extension and forgets the listeners.
  static void dispose();

 private:
  static nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& args = {});
};

}  // namespace mobile::gameservice
