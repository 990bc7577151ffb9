#pragma once
// What the desktop game service keeps between runs, in the named store "com.oakrim.gameservices":
// the local player's id and the best score of every player on every leaderboard. Scores are
// times, so lower is better. Entries that cannot be read count as absent; a file that is no
// store at all is kept aside and the records start empty.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/KeyValueStore.h"
#include "platform/io/PrivateStorage.h"

namespace extensions {

class GameServiceRecords {
 public:
  static constexpr const char* STORE_NAME = "com.oakrim.gameservices";

  struct Score {
    std::string playerId;
    std::string playerName;
    std::int64_t score = 0;

    bool operator==(const Score&) const = default;
  };

  explicit GameServiceRecords(platform::io::PrivateStorage& storage);

  // "" until one is remembered.
  std::string playerId() const;
  // False, with the reason, when it could not be written; then nothing is remembered.
  bool rememberPlayerId(const std::string& id, std::string& error);

  // The best score of each player on `leaderboardId`, best (lowest) first; equal scores in the
  // order of the players' ids.
  std::vector<Score> scores(const std::string& leaderboardId) const;
  // The leaderboards holding any score, in the order of their ids.
  std::vector<std::string> leaderboards() const;
  // Keeps `score` as the player's best when it is lower than the best so far (or the first).
  // False, with the reason, when it could not be written; then the records stay as they were.
  bool submit(const std::string& leaderboardId, const std::string& playerId, const std::string& playerName,
              std::int64_t score, std::string& error);

 private:
  bool setAndSave(const std::string& key, nlohmann::json value, std::string& error);

  std::unique_ptr<platform::io::KeyValueStore> _store;
};

}  // namespace extensions
