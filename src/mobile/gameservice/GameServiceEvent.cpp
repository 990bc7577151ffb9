/*
 * Turns a notice's two strings into a GameServiceEvent. fromNotice() parses the level once and
 * looks for every field whatever the type, so a field the notice does not carry keeps its empty or
 * zero value. The helpers check a value's JSON type before reading it, since nlohmann::json throws
 * when a value is read as the wrong type.
 */
#include "mobile/gameservice/GameServiceEvent.h"

#include <nlohmann/json.hpp>

#include "platform/codec/Json.h"
#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

namespace mobile::gameservice {
namespace {

std::string valid(std::string_view text) {
  bool replaced = false;
  return platform::text::toValidUtf8(text, replaced);
}

std::string textField(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return {};
  return valid(found->get_ref<const std::string&>());
}

// Integers only, of any size that fits: a score is never a fraction.
bool integerField(const nlohmann::json& object, const char* key, std::int64_t& out) {
  const auto found = object.find(key);
  if (found == object.end()) return false;
  // Tested first because is_number_integer() is true for unsigned values too: 9223372036854775808
  // would otherwise be converted and come out negative. Above INT64_MAX the field counts as
  // missing.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT64_MAX)) return false;
    out = static_cast<std::int64_t>(value);
    return true;
  }
  // A value held as a float, such as 12.0, is refused even though it is whole.
  if (!found->is_number_integer()) return false;
  out = found->get<std::int64_t>();
  return true;
}

std::vector<LeaderboardInfo> leaderboardsOf(const nlohmann::json& details) {
  std::vector<LeaderboardInfo> found;
  const auto list = details.find("leaderboards");
  if (list == details.end() || !list->is_array()) return found;
  for (const auto& item : *list) {
    if (!item.is_object()) continue;
    const auto name = item.find("name");
    if (name == item.end() || !name->is_string()) continue;
    // An empty name passes, since only its type is required; a missing id is left empty.
    found.push_back({textField(item, "id"), textField(item, "name")});
  }
  return found;
}

std::vector<ScoreEntry> scoresOf(const nlohmann::json& details) {
  std::vector<ScoreEntry> found;
  const auto list = details.find("scores");
  if (list == details.end() || !list->is_array()) return found;
  for (const auto& item : *list) {
    if (!item.is_object()) continue;
    ScoreEntry entry{textField(item, "playerId"), textField(item, "playerName")};
    if (!integerField(item, "score", entry.score)) continue;
    // Without a rank the entry stays, with 0; without a score it was dropped above.
    if (!integerField(item, "rank", entry.rank)) entry.rank = 0;
    found.push_back(std::move(entry));
  }
  return found;
}

}  // namespace

bool GameServiceEvent::isFailure() const {
  return type == SIGN_IN_FAILED || type == SCORE_SUBMIT_FAILED || type == LEADERBOARDS_LOAD_FAILED ||
         type == SCORES_LOAD_FAILED;
}

GameServiceEvent GameServiceEvent::fromNotice(const std::string& code, const std::string& level) {
  GameServiceEvent event;
  event.type = code;
  std::string error;
  const auto details = platform::codec::parseJson(level, &error);
  if (!details || !details->is_object()) {
    // Plain text as a level is expected and stays quiet. The warning is for text that is
    // well-formed JSON yet was refused by parseJson().
    if (!details && nlohmann::json::accept(level)) {
      platform::log::warn("GameServices", "the details of '" + valid(code) + "' are not read (" + error + ")");
    }
    event.reason = valid(level);
    return event;
  }
  event.playerId = textField(*details, "playerId");
  event.playerName = textField(*details, "playerName");
  event.leaderboardId = textField(*details, "leaderboardId");
  if (!integerField(*details, "score", event.score)) event.score = 0;
  event.leaderboards = leaderboardsOf(*details);
  event.scores = scoresOf(*details);
  event.reason = textField(*details, "reason");
  return event;
}

}  // namespace mobile::gameservice
