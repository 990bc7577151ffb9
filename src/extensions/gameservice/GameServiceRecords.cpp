/*
 * Reads and changes two entries of a key-value store: the player id and one nested object with the
 * scores of all leaderboards. Reads tolerate entries of the wrong shape by skipping them. Changes
 * build a complete new value and pass through setAndSave(), which writes it out or puts the old
 * value back. The store pointer may be null; reads then come back empty and writes fail with a
 * reason.
 */
#include "extensions/gameservice/GameServiceRecords.h"

#include <algorithm>

namespace extensions {
namespace {

constexpr const char* kPlayerId = "playerId";
// {leaderboard id: {player id: {"name": text, "score": integer}}}
constexpr const char* kScores = "scores";

// Leaves score untouched when it returns false. The JSON library can hold an integer as unsigned,
// and one above INT64_MAX, such as 9223372036854775808, would turn negative when read as signed
// and rank as the best time, so it is refused.
bool readScore(const nlohmann::json& entry, std::int64_t& score) {
  if (!entry.is_object()) return false;
  const auto value = entry.find("score");
  if (value == entry.end() || !value->is_number_integer()) return false;
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
    return false;
  }
  score = value->get<std::int64_t>();
  return true;
}

}  // namespace

GameServiceRecords::GameServiceRecords(platform::io::PrivateStorage& storage)
    : _store(platform::io::KeyValueStore::open(storage, STORE_NAME)) {}

std::string GameServiceRecords::playerId() const {
  if (!_store) return {};
  const auto value = _store->get(kPlayerId);
  return value.is_string() ? value.get<std::string>() : std::string();
}

bool GameServiceRecords::setAndSave(const std::string& key, nlohmann::json value, std::string& error) {
  if (!_store) {
    error = "no store to keep it in";
    return false;
  }
  // Taken before the change so that a failed flush can be undone; null here means that the key was
  // absent, and undoing then removes it.
  const nlohmann::json before = _store->get(key);
  if (!_store->set(key, std::move(value))) {
    error = "the value cannot be stored";
    return false;
  }
  if (_store->flush(error)) return true;
  // What was not written is not remembered either, so a later run agrees with this one.
  if (before.is_null()) {
    _store->remove(key);
  } else {
    _store->set(key, before);
  }
  return false;
}

bool GameServiceRecords::rememberPlayerId(const std::string& id, std::string& error) {
  return setAndSave(kPlayerId, id, error);
}

std::vector<GameServiceRecords::Score> GameServiceRecords::scores(const std::string& leaderboardId) const {
  std::vector<Score> found;
  if (!_store) return found;
  const auto all = _store->get(kScores);
  if (!all.is_object()) return found;
  const auto board = all.find(leaderboardId);
  if (board == all.end() || !board->is_object()) return found;
  for (const auto& [player, entry] : board->items()) {
    // The name stays empty if the entry has none or it is not a text; the score alone decides
    // whether the entry counts.
    Score score{player, ""};
    if (!readScore(entry, score.score)) continue;
    const auto name = entry.find("name");
    if (name != entry.end() && name->is_string()) score.playerName = name->get<std::string>();
    found.push_back(std::move(score));
  }
  // The object's keys come sorted, so equal scores keep the order of the ids.
  std::stable_sort(found.begin(), found.end(), [](const Score& a, const Score& b) { return a.score < b.score; });
  return found;
}

std::vector<std::string> GameServiceRecords::leaderboards() const {
  std::vector<std::string> found;
  if (!_store) return found;
  const auto all = _store->get(kScores);
  if (!all.is_object()) return found;
  for (const auto& [id, board] : all.items()) {
    // Asks scores() so that a leaderboard whose entries are all unreadable is left out, just as it
    // would load empty.
    if (!scores(id).empty()) found.push_back(id);
  }
  return found;
}

// Edits a copy of the scores object, so the store does not change until setAndSave(). With a best
// of 60, submitting 75 or 60 keeps 60 and at most updates the name, while 55 replaces the entry.
// An unreadable entry counts as no best and is replaced as well.
bool GameServiceRecords::submit(const std::string& leaderboardId, const std::string& playerId,
                                const std::string& playerName, std::int64_t score, std::string& error) {
  nlohmann::json all = _store ? _store->get(kScores) : nlohmann::json();
  if (!all.is_object()) all = nlohmann::json::object();
  // A reference into all, as is the iterator below, so neither may be used once all is moved away
  // at the end.
  nlohmann::json& board = all[leaderboardId];
  if (!board.is_object()) board = nlohmann::json::object();
  std::int64_t best = 0;
  const auto current = board.find(playerId);
  const bool hasBest = current != board.end() && readScore(*current, best);
  // A readable score implies that the entry is an object, so indexing it by "name" is valid. With
  // score and name both unchanged, it returns without writing the store.
  if (hasBest && best <= score) {
    // Not better, but the name may have changed since.
    if ((*current)["name"] == playerName) return true;
    (*current)["name"] = playerName;
  } else {
    board[playerId] = {{"name", playerName}, {"score", score}};
  }
  return setAndSave(kScores, std::move(all), error);
}

}  // namespace extensions
