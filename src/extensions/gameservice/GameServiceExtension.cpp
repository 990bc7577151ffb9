/*
 * Maps game calls onto one Service object, which holds the sign-in flag, the stored records and a
 * queue of notices. Calls that sign in, submit or load answer true as soon as they are accepted;
 * the real outcome, success or failure, is queued as a notice that poll() passes to the context.
 * The show calls instead answer whether an alert was put up, and closing it queues a notice too.
 * Reading and writing of scores goes through GameServiceRecords.
 */
#include "extensions/gameservice/GameServiceExtension.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "extensions/analytics/NativeArguments.h"
#include "extensions/gameservice/GameServiceRecords.h"
#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace extensions {
namespace {

// Draws 16 hexadecimal digits of 4 bits each, so an id carries 64 random bits after the prefix.
// The distribution's bounds are inclusive, which makes 15 the index of the last digit, "f".
std::string newPlayerId() {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id = "local-";
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(source)];
  return id;
}

}  // namespace

// Shared with the alerts' answers, which may come after the context is gone.
struct GameServiceExtension::Service {
  // One outcome waiting to be told to the game: the status code and the JSON object sent as its
  // text.
  struct Notice {
    std::string code;
    nlohmann::json details;
  };

  explicit Service(GameServiceDependencies deps) : dependencies(std::move(deps)), records(dependencies.storage) {
    if (dependencies.playerName.empty()) dependencies.playerName = GameServiceDependencies::DEFAULT_PLAYER_NAME;
  }

  // Must stay declared before records: members are initialised in declaration order, and records
  // is built from dependencies.storage.
  GameServiceDependencies dependencies;
  GameServiceRecords records;
  bool signedIn = false;
  std::vector<Notice> notices;  // raised on the next poll

  void raise(std::string code, nlohmann::json details) { notices.push_back({std::move(code), std::move(details)}); }

  // Falls back to a generated name, so an id outside the configured list, such as "7", still gets
  // a title: "Leaderboard 7".
  std::string nameOf(const std::string& id) const {
    for (const auto& board : dependencies.leaderboards) {
      if (board.id == id) return board.name;
    }
    return "Leaderboard " + id;
  }

  // The named leaderboards, then the others that hold scores.
  std::vector<GameServiceLeaderboard> allLeaderboards() const {
    std::vector<GameServiceLeaderboard> all = dependencies.leaderboards;
    for (const auto& id : records.leaderboards()) {
      // Skips ids that the configured list already holds, so a named leaderboard with scores is
      // listed once.
      const bool named = std::any_of(all.begin(), all.end(), [&](const auto& b) { return b.id == id; });
      if (!named) all.push_back({id, nameOf(id)});
    }
    return all;
  }

  // Reuses the stored id when there is one. A new id must be written before signedIn is set;
  // otherwise the game could be given an id that the next run does not know. If writing fails,
  // signedIn stays as it was and the notice carries the reason.
  void signIn() {
    std::string id = records.playerId();
    if (id.empty()) {
      std::string error;
      id = newPlayerId();
      if (!records.rememberPlayerId(id, error)) {
        raise("signInFailed", {{"reason", "the player's id cannot be kept: " + error}});
        return;
      }
    }
    signedIn = true;
    raise("signInSucceeded", {{"playerId", id}, {"playerName", dependencies.playerName}});
  }

  // The checks run in order, and the first that fails supplies the reason. A score that does not
  // beat the stored best still counts as submitted, because records.submit() returns true for it,
  // so the notice carries the score that was handed in and not the best one.
  void submit(const std::string& board, std::int64_t score) {
    nlohmann::json details = {{"leaderboardId", board}, {"score", score}};
    std::string error;
    if (!signedIn) {
      error = NOT_SIGNED_IN;
    } else if (board.empty()) {
      error = "no leaderboard id";
    } else if (records.submit(board, records.playerId(), dependencies.playerName, score, error)) {
      raise("scoreSubmitted", std::move(details));
      return;
    }
    details["reason"] = error;
    raise("scoreSubmitFailed", std::move(details));
  }

  void loadLeaderboards() {
    if (!signedIn) {
      raise("leaderboardsLoadFailed", {{"reason", NOT_SIGNED_IN}});
      return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& board : allLeaderboards()) list.push_back({{"id", board.id}, {"name", board.name}});
    raise("leaderboardsLoaded", {{"leaderboards", std::move(list)}});
  }

  // A leaderboard without scores loads successfully with an empty list; a missing sign-in or an
  // empty id is what fails here.
  void loadScores(const std::string& board) {
    if (!signedIn || board.empty()) {
      raise("scoresLoadFailed", {{"leaderboardId", board}, {"reason", signedIn ? "no leaderboard id" : NOT_SIGNED_IN}});
      return;
    }
    nlohmann::json list = nlohmann::json::array();
    std::int64_t rank = 0;
    // The scores come lowest first and the rank simply counts up, so ties get different ranks:
    // times 60, 60 and 75 are ranked 1, 2 and 3.
    for (const auto& score : records.scores(board)) {
      list.push_back(
          {{"rank", ++rank}, {"playerId", score.playerId}, {"playerName", score.playerName}, {"score", score.score}});
    }
    raise("scoresLoaded", {{"leaderboardId", board}, {"scores", std::move(list)}});
  }

  std::string boardText(const std::string& board) const {
    const auto scores = records.scores(board);
    if (scores.empty()) return "No scores yet.";
    std::string text;
    int rank = 0;
    for (const auto& score : scores) {
      if (!text.empty()) text += "\n";
      text += std::to_string(++rank) + ". " + score.playerName + "  " + formatTime(score.score);
    }
    return text;
  }

  // The local player's best on each leaderboard.
  std::string overviewText() const {
    std::string text;
    const std::string me = records.playerId();
    for (const auto& board : allLeaderboards()) {
      std::string best = "-";
      // Player ids are keys of the leaderboard's object, so at most one entry matches; without a
      // match the dash stays.
      for (const auto& score : records.scores(board.id)) {
        if (score.playerId == me) best = formatTime(score.score);
      }
      if (!text.empty()) text += "\n";
      text += board.name + ": " + best;
    }
    return text.empty() ? "No leaderboards." : text;
  }

  // Needs the shared_ptr that owns this object in order to derive a weak one for the alert's
  // answer. If the Service is gone by the time the alert closes, lock() yields null and no notice
  // is raised; a strong capture would keep the Service alive for as long as the callback. Returns
  // false without showing anything while nobody is signed in.
  bool show(const std::shared_ptr<Service>& self, std::string title, std::string message) {
    if (!signedIn) return false;
    std::weak_ptr<Service> weak = self;
    dependencies.alerts.show(std::move(title), std::move(message), {"OK"}, [weak](int) {
      if (auto alive = weak.lock()) alive->raise("viewDismissed", nlohmann::json::object());
    });
    return true;
  }
};

GameServiceExtension::GameServiceExtension(GameServiceDependencies dependencies)
    : _service(std::make_shared<Service>(std::move(dependencies))) {}

GameServiceExtension::~GameServiceExtension() = default;

// Example: 3665 gives hours 1, minutes 3665 / 60 % 60 = 61 % 60 = 1 and rest 5, hence "1:01:05". A
// negative value is formatted by its magnitude with a sign in front, so -65 becomes "-1:05".
std::string GameServiceExtension::formatTime(std::int64_t seconds) {
  const bool negative = seconds < 0;
  // Unsigned, so that the smallest value has a magnitude too.
  const std::uint64_t total = negative ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
  const auto two = [](std::uint64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  const std::uint64_t hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
  // Minutes are padded to two digits only when hours stand before them.
  std::string text = hours > 0 ? std::to_string(hours) + ":" + two(minutes) : std::to_string(minutes);
  return (negative ? "-" : "") + text + ":" + two(rest);
}

std::optional<nlohmann::json> GameServiceExtension::handle(const std::string& function,
                                                           const std::vector<nlohmann::json>& args,
                                                           platform::native::ExtensionContext&) {
  Service& service = *_service;
  if (function == "isSupported") return nlohmann::json(true);
  if (function == "isSignedIn") return nlohmann::json(service.signedIn);
  if (function == "getPlayerId") {
    // Answers a JSON null while signed out; an empty optional would say that the function is
    // unknown.
    if (!service.signedIn) return nlohmann::json();
    return nlohmann::json(service.records.playerId());
  }
  if (function == "signIn") {
    service.signIn();
    return nlohmann::json(true);
  }
  if (function == "signOut") {
    service.signedIn = false;
    return nlohmann::json(true);
  }
  if (function == "showAllLeaderboards") {
    // The text is built before show() checks the sign-in, so while signed out it is discarded and
    // the answer is false.
    return nlohmann::json(service.show(_service, "Leaderboards", service.overviewText()));
  }
  if (function == "showLeaderboard") {
    const std::string board = textArgument(args, 0);
    return nlohmann::json(service.show(_service, service.nameOf(board), service.boardText(board)));
  }
  if (function == "showAchievements") {
    return nlohmann::json(service.show(_service, "Achievements", "This game has no achievements."));
  }
  if (function == "submitScore") {
    const std::string board = textArgument(args, 0);
    service.submit(board, integerArgument(args, 1));
    return nlohmann::json(true);
  }
  if (function == "loadLeaderboards") {
    service.loadLeaderboards();
    return nlohmann::json(true);
  }
  if (function == "loadScores") {
    const std::string board = textArgument(args, 0);
    // The span is checked to be 0, 1 or 2 but not passed on, so a bad value throws before any
    // notice is queued.
    const long long span = integerArgument(args, 1);
    if (span < 0 || span > 2) throw std::invalid_argument("no such time span");
    // One local player's records: every span and every reload read the same file.
    booleanArgument(args, 2);
    service.loadScores(board);
    return nlohmann::json(true);
  }
  return std::nullopt;
}

void GameServiceExtension::poll(platform::native::ExtensionContext& context) {
  std::vector<Service::Notice> notices;
  // Takes the queue away before dispatching. A notice raised while the loop runs lands in the
  // emptied queue and waits for the next poll, and the loop's iterators stay valid.
  notices.swap(_service->notices);
  for (const auto& notice : notices)
    context.dispatchStatus(notice.code, notice.details.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void registerGameServiceExtension(GameServiceDependencies dependencies) {
  // The factory keeps a copy of the dependencies, but storage and alerts are references in it, so
  // the originals are used. Each extension it makes has its own Service, and so its own sign-in
  // flag and notices.
  platform::native::ExtensionRegistry::add(
      GameServiceExtension::EXTENSION_ID,
      [dependencies](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        return std::make_unique<GameServiceExtension>(dependencies);
      });
}

// The name is copied into the returned string, which matters because getpwuid() may reuse its
// buffer on a later call.
std::string systemUserName() {
  // The account's name from the password database; the environment only when it has none.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name) {
    return entry->pw_name;
  }
  const char* user = std::getenv("USER");
  return user ? user : "";
}

}  // namespace extensions
