/*
 * Holds the one open extension context and the listeners in a single static state, shared by the
 * static methods. create() must succeed before calls reach the native side; until then call()
 * answers null, which the queries read as false or empty text. Results come back through
 * deliver(), which parses each notice once and passes the event to the listeners.
 */
#include "mobile/gameservice/GameServices.h"

#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::gameservice {
namespace {

constexpr std::string_view kComponent = "GameServices";

struct State {
  std::shared_ptr<platform::native::ExtensionContext> context;
  // Ordered by id, so listeners hear an event in the order they were added.
  std::map<int, GameServices::Listener> listeners;
  int nextListenerId = 1;
};

State& state() {
  static State current;
  return current;
}

void deliver(const std::string& code, const std::string& level) {
  const GameServiceEvent event = GameServiceEvent::fromNotice(code, level);
  // A copy: a listener may remove itself or others.
  const auto listeners = state().listeners;
  // The copy also means that a listener removed during this loop still gets this event, and one
  // added during it waits for the next.
  for (const auto& [id, listener] : listeners) {
    // Calling an empty std::function throws, so one is skipped.
    if (listener) listener(event);
  }
}

bool isTrue(const nlohmann::json& answer) { return answer.is_boolean() && answer.get<bool>(); }

}  // namespace

bool GameServices::isSupported() { return isCreated() || platform::native::ExtensionRegistry::has(EXTENSION_ID); }

bool GameServices::create() {
  auto& current = state();
  // The early return keeps deliver() registered once per context.
  if (current.context) return true;
  current.context = platform::native::ExtensionRegistry::createContext(EXTENSION_ID);
  if (!current.context) {
    platform::log::debug(kComponent, "no game service on this device");
    return false;
  }
  current.context->addStatusListener(deliver);
  return true;
}

bool GameServices::isCreated() { return state().context != nullptr; }

nlohmann::json GameServices::call(const std::string& function, const std::vector<nlohmann::json>& args) {
  // A copy of the pointer keeps the context object alive through the call even if dispose() runs
  // meanwhile.
  const auto context = state().context;
  if (!context) return nullptr;
  // The bridge turns a failing native side into a null answer and its own log line.
  return context->call(function, args);
}

bool GameServices::isSignedIn() { return isTrue(call("isSignedIn")); }

std::string GameServices::playerId() {
  const nlohmann::json answer = call("getPlayerId");
  return answer.is_string() ? answer.get<std::string>() : std::string();
}

void GameServices::signIn() { call("signIn"); }
void GameServices::signOut() { call("signOut"); }
void GameServices::showAllLeaderboards() { call("showAllLeaderboards"); }
void GameServices::showLeaderboard(const std::string& leaderboardId) { call("showLeaderboard", {leaderboardId}); }
void GameServices::showAchievements() { call("showAchievements"); }

void GameServices::submitScore(const std::string& leaderboardId, std::int64_t score) {
  call("submitScore", {leaderboardId, score});
}

void GameServices::loadLeaderboards() { call("loadLeaderboards"); }

void GameServices::loadScores(const std::string& leaderboardId, int timeSpan, bool forceReload) {
  call("loadScores", {leaderboardId, timeSpan, forceReload});
}

int GameServices::addListener(Listener listener) {
  auto& current = state();
  // dispose() does not restart the numbering, so an id from before it cannot remove a listener
  // added later.
  const int id = current.nextListenerId++;
  current.listeners[id] = std::move(listener);
  return id;
}

void GameServices::removeListener(int listenerId) { state().listeners.erase(listenerId); }

void GameServices::dispose() {
  auto& current = state();
  if (current.context) current.context->dispose();
  current.context.reset();
  current.listeners.clear();
}

}  // namespace mobile::gameservice
