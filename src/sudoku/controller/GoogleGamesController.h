#pragma once
// The game's link to the game service: signing in and out, one leaderboard per mode and level,
// showing leaderboards and achievements, submitting and loading scores. Ready for a screen that
// offers it; at start-up it only sets the service up and listens for its results, which it logs.
//
// Without the service on the device every operation does nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "mobile/gameservice/GameServiceEvent.h"
#include "platform/context/Component.h"
#include "platform/context/Context.h"
#include "sudoku/model/GameStatus.h"

namespace sudoku::controller {

class GoogleGamesController : public platform::context::Component {
 public:
  static constexpr const char* LOG_COMPONENT = "GPG";
  static constexpr const char* HARNESS_VERSION = "2_1_0";

  GoogleGamesController();
  ~GoogleGamesController() override;
  GoogleGamesController(const GoogleGamesController&) = delete;
  GoogleGamesController& operator=(const GoogleGamesController&) = delete;

  void wire(platform::context::Wiring& wiring) override;
  void postConstruct() override;

  void signIn();
  void signOut();
  void showAllLeaderboards();
  // The leaderboard of the current mode and level.
  void showLeaderboard();
  void showAchievements();
  // To the leaderboard of the current mode and level.
  void submitScore(std::int64_t score);
  void loadLeaderboards();
  // The all-time scores of the current leaderboard.
  void loadScores();

  // Whether the service was found at start-up.
  bool isSupported() const { return _supported; }
  // The leaderboard of the current mode and level; "" when that level has none.
  std::string currentLeaderboard() const;

  std::shared_ptr<sudoku::model::GameStatus> gameStatus;
  // Level (1 to 4) to the leaderboard of that level in mode 3 / mode 4; filled at start-up when
  // the service is supported.
  std::map<int, std::string> RANK3x3;
  std::map<int, std::string> RANK4x4;

 private:
  bool signedIn() const;
  // The current leaderboard, or "" with a log line.
  std::string leaderboardOrNone() const;
  void onResult(const mobile::gameservice::GameServiceEvent& event);

  bool _supported = false;
  int _listenerId = 0;
};

}  // namespace sudoku::controller
