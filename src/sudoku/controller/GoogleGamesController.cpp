/*
 * Passes requests on to GameServices and logs the answers. Requests for boards, achievements and
 * scores must first get through signedIn, which needs both the setup done in postConstruct and a
 * signed-in player. Those that concern a single board then look up its id from the mode and level
 * that gameStatus holds at that moment, and stop if there is none. No method waits for a result:
 * it arrives later as an event in onResult, which logs it and keeps no state.
 */
#include "sudoku/controller/GoogleGamesController.h"

#include "mobile/gameservice/GameServices.h"
#include "platform/core/Log.h"
#include "sudoku/configuration/Const.h"

namespace sudoku::controller {
namespace {

using mobile::gameservice::GameServiceEvent;
using mobile::gameservice::GameServices;

constexpr const char* NOT_SUPPORTED = "Game services are not supported on this platform.";

void say(const std::string& message) { platform::log::info(GoogleGamesController::LOG_COMPONENT, message); }

}  // namespace

GoogleGamesController::GoogleGamesController() = default;

GoogleGamesController::~GoogleGamesController() {
  // The listener captures this, so it must be gone before the object is. An id of 0 means that
  // none was added.
  if (_listenerId != 0) GameServices::removeListener(_listenerId);
}

void GoogleGamesController::wire(platform::context::Wiring& wiring) {
  gameStatus = wiring.inject<sudoku::model::GameStatus>();
}

void GoogleGamesController::postConstruct() {
  if (!GameServices::isSupported()) {
    say(NOT_SUPPORTED);
    return;
  }
  RANK3x3 = configuration::Const::RANK3x3();
  RANK4x4 = configuration::Const::RANK4x4();
  // The tables are already filled here, so a failed create has to empty them again:
  // currentLeaderboard does not look at _supported and would go on handing out ids.
  if (!GameServices::create()) {
    RANK3x3.clear();
    RANK4x4.clear();
    say(NOT_SUPPORTED);
    return;
  }
  _listenerId = GameServices::addListener([this](const GameServiceEvent& event) { onResult(event); });
  // Set after the listener is in place, so no request passes signedIn while its result would go
  // unheard.
  _supported = true;
  say(std::string("Harness Loaded version: ") + HARNESS_VERSION);
}

void GoogleGamesController::onResult(const GameServiceEvent& event) {
  if (event.type == GameServiceEvent::SIGN_IN_SUCCEEDED) {
    say("Player signed in! ID: " + event.playerId);
  } else if (event.type == GameServiceEvent::SCORE_SUBMITTED) {
    say("Score " + std::to_string(event.score) + " submitted to leaderboard " + event.leaderboardId);
  } else if (event.type == GameServiceEvent::VIEW_DISMISSED) {
    say("Games View dismissed.");
  } else if (event.type == GameServiceEvent::LEADERBOARDS_LOADED) {
    std::string names;
    // The last name gets its comma too: boards A and B are logged as "A,B,".
    for (const auto& board : event.leaderboards) names += board.name + ",";
    say("Loaded leaderboards: " + names);
  } else if (event.type == GameServiceEvent::SCORES_LOADED) {
    say("Loaded " + std::to_string(event.scores.size()) + " scores for board " + event.leaderboardId);
  } else if (event.isFailure()) {
    say("ERROR: " + event.type + ": " + event.reason);
  }
}

bool GoogleGamesController::signedIn() const {
  if (!_supported) return false;
  if (GameServices::isSignedIn()) return true;
  say("Not signed in!");
  return false;
}

std::string GoogleGamesController::currentLeaderboard() const {
  if (!gameStatus) return {};
  // Mode 3 reads RANK3x3, any other mode RANK4x4; mode 3 with level 2 gives the entry for 2 in
  // RANK3x3. A level without an entry gives "", and find, unlike operator[], does not insert one.
  const auto& table = gameStatus->currentGameMode == 3 ? RANK3x3 : RANK4x4;
  const auto found = table.find(gameStatus->currentGameLevel);
  return found == table.end() ? std::string() : found->second;
}

std::string GoogleGamesController::leaderboardOrNone() const {
  std::string id = currentLeaderboard();
  if (id.empty()) {
    // Outside a game (the lobby's mode 0, no level chosen) there is no board to use.
    say("No leaderboard for mode " + std::to_string(gameStatus ? gameStatus->currentGameMode : 0) + " level " +
        std::to_string(gameStatus ? gameStatus->currentGameLevel : 0));
  }
  return id;
}

void GoogleGamesController::signIn() {
  if (!_supported || GameServices::isSignedIn()) return;
  say("Attempting to sign in...");
  GameServices::signIn();
  say("Waiting for sign in response...");
}

void GoogleGamesController::signOut() {
  say("Signing out.");
  if (_supported) GameServices::signOut();
}

void GoogleGamesController::showAllLeaderboards() {
  // Starts the sign-in instead when the player is not signed in. The request is not remembered, so
  // the boards must be asked for again afterwards.
  if (!signedIn()) {
    signIn();
    return;
  }
  GameServices::showAllLeaderboards();
  say("Showing leaderboards...");
}

void GoogleGamesController::showLeaderboard() {
  if (!signedIn()) {
    signIn();
    return;
  }
  const std::string id = leaderboardOrNone();
  if (id.empty()) return;
  GameServices::showLeaderboard(id);
  say("Showing leaderboards...");
}

void GoogleGamesController::showAchievements() {
  if (!signedIn()) return;
  GameServices::showAchievements();
  say("Showing achievements...");
}

void GoogleGamesController::submitScore(std::int64_t score) {
  // Without a signed-in player the score is dropped; it is not kept for later and does not start a
  // sign-in.
  if (!signedIn()) return;
  const std::string id = leaderboardOrNone();
  if (id.empty()) return;
  GameServices::submitScore(id, score);
  say("Submitting score of " + std::to_string(score) + " to leaderboard id " + id);
}

void GoogleGamesController::loadLeaderboards() {
  if (!signedIn()) return;
  GameServices::loadLeaderboards();
  say("Loading leaderboards metadata...");
}

void GoogleGamesController::loadScores() {
  if (!signedIn()) return;
  say("Loading high scores...");
  const std::string id = leaderboardOrNone();
  if (id.empty()) return;
  GameServices::loadScores(id, GameServices::TIME_SPAN_ALL_TIME, false);
}

}  // namespace sudoku::controller
