#pragma once
// Desktop stand-in for the game service ("com.oakrim.ane.gameservices"). It signs in one local
// player, the system user, whose id is made once and kept in the private storage, and keeps
// each player's best score of every leaderboard there too (GameServiceRecords). The game's
// leaderboards are times in seconds: lower is better.
//
// It answers the whole call vocabulary of mobile::gameservice::GameServices. Every result comes
// as a notice on a later turn of the main loop, never from inside the call. The "show" calls
// put the board's scores in the native alert and report "viewDismissed" when it is closed.
// Operations that need a player fail (or show nothing) while nobody is signed in; the player is
// signed out at the start of every run.

#include <memory>
#include <string>
#include <vector>

#include "platform/io/PrivateStorage.h"
#include "platform/native/AlertDialog.h"
#include "platform/native/NativeExtension.h"

namespace extensions {

struct GameServiceLeaderboard {
  std::string id;
  std::string name;
};

struct GameServiceDependencies {
  static constexpr const char* DEFAULT_PLAYER_NAME = "Player";

  platform::io::PrivateStorage& storage;
  platform::native::AlertDialog& alerts;
  // The local player's name (the system user's); empty: DEFAULT_PLAYER_NAME.
  std::string playerName;
  // The leaderboards the service knows by name, in the order it lists them. Any other id is a
  // leaderboard too, named "Leaderboard " + id.
  std::vector<GameServiceLeaderboard> leaderboards;
};

class GameServiceExtension final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.gameservices";
  static constexpr const char* NOT_SIGNED_IN = "Not signed in";

  explicit GameServiceExtension(GameServiceDependencies dependencies);
  ~GameServiceExtension() override;

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;
  void poll(platform::native::ExtensionContext& context) override;

  // "1:05" for 65 seconds, "1:01:05" past the hour.
  static std::string formatTime(std::int64_t seconds);

 private:
  struct Service;
  std::shared_ptr<Service> _service;
};

// Makes the stand-in available to the game. Every dependency must outlive the contexts.
void registerGameServiceExtension(GameServiceDependencies dependencies);

// The system user's name for the local player; "" when the system tells none.
std::string systemUserName();

}  // namespace extensions
