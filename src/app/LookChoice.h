#pragma once
// Which look the game is drawn in, and keeping the player's choice of it. The rule: a look forced
// for the run (--look), else the player's "Dark look" switch if they ever set it, else the
// desktop's preference, else light. The player's choice lives in private storage in a file of
// its own, written atomically; the player record is not touched.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/app/LookSetting.h"
#include "platform/core/ColourPalette.h"
#include "platform/core/Look.h"

namespace platform::io {
class PrivateStorage;
}

namespace app {

inline constexpr const char* kLookChoiceFile = "look.txt";
inline constexpr const char* kDarkPaletteFile = "looks/dark.palette";

platform::Look chooseLook(std::optional<platform::Look> forced, std::optional<platform::Look> player,
                          std::optional<platform::Look> desktop);

// The player's remembered choice in `dataDirectory`; nullopt when never made (or unreadable).
std::optional<platform::Look> readPlayerLook(const std::filesystem::path& dataDirectory);

class LookController : public platform::app::LookSetting {
 public:
  // Puts the look the rule gives in force at once. The dark palette is read from
  // `applicationDirectory` when the dark look is first needed.
  LookController(std::filesystem::path applicationDirectory, std::optional<platform::Look> forced,
                 std::optional<platform::Look> player, std::optional<platform::Look> desktop);
  // The light look again: the next run in this process starts from it.
  ~LookController() override;
  LookController(const LookController&) = delete;
  LookController& operator=(const LookController&) = delete;

  // Where the player's choice is remembered; without it a choice lasts for the run only.
  void rememberIn(platform::io::PrivateStorage* storage) { _storage = storage; }

  platform::Look look() const override { return _look; }
  void choose(platform::Look look) override;
  // The desktop's preference changed; it matters only while nothing overrides it.
  void desktopChanged(std::optional<platform::Look> desktop);

  std::optional<platform::Look> playerChoice() const { return _player; }

 private:
  void apply();
  std::filesystem::path _applicationDirectory;
  std::optional<platform::Look> _forced, _player, _desktop;
  platform::Look _look = platform::Look::Light;
  std::optional<platform::ColourPalette> _darkPalette;
  platform::io::PrivateStorage* _storage = nullptr;
};

}  // namespace app
