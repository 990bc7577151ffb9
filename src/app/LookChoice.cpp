/*
 * Decides between the light and the dark look and puts the result on the scene. readPlayerLook
 * turns the remembered file into an optional choice, which the controller takes as one of three
 * optional inputs beside the forced look and the desktop's. The constructor, choose and
 * desktopChanged each change an input and then run apply, which asks chooseLook again and hands
 * look and palette to the scene. A choice is written to disk only while a storage is set.
 */
#include "app/LookChoice.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/io/PrivateStorage.h"
#include "platform/scene/LookSwitch.h"

namespace app {

namespace log = platform::log;
using platform::Look;

namespace {
constexpr const char* kLog = "Look";
// The file holds one word; anything longer is not ours.
constexpr std::streamsize kMaxChoiceBytes = 64;

std::string trimmed(std::string text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r\n");
  // For " dark\n" first is 1 and last is 4, so 4 characters are kept.
  return text.substr(first, last - first + 1);
}
}  // namespace

Look chooseLook(std::optional<Look> forced, std::optional<Look> player, std::optional<Look> desktop) {
  if (forced) return *forced;
  if (player) return *player;
  if (desktop) return *desktop;
  return Look::Light;
}

std::optional<Look> readPlayerLook(const std::filesystem::path& dataDirectory) {
  std::ifstream in(dataDirectory / kLookChoiceFile, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<size_t>(kMaxChoiceBytes), '\0');
  in.read(text.data(), kMaxChoiceBytes);
  // A file shorter than the buffer ends the read early, and gcount tells how much came. With 5
  // bytes read, the other 59 zeros must go, since trimmed would not strip them and the word would
  // not match.
  text.resize(static_cast<size_t>(in.gcount()));
  auto look = platform::parseLook(trimmed(text));
  if (!look) log::warn(kLog, std::string(kLookChoiceFile) + " holds no look; the desktop's preference counts");
  return look;
}

LookController::LookController(std::filesystem::path applicationDirectory, std::optional<Look> forced,
                               std::optional<Look> player, std::optional<Look> desktop)
    : _applicationDirectory(std::move(applicationDirectory)), _forced(forced), _player(player), _desktop(desktop) {
  apply();
}

LookController::~LookController() { platform::scene::applyLook(Look::Light, {}); }

void LookController::choose(Look look) {
  _player = look;
  if (_storage) {
    std::string error;
    if (!_storage->writeAtomic(kLookChoiceFile, std::string(platform::lookName(look)) + "\n", error)) {
      log::warn(kLog, "the look is not remembered: " + error);
    }
  }
  // The player's choice wins over the desktop, and over a look forced for the run too: they
  // see what they chose.
  _forced.reset();
  // Has to follow the reset: chooseLook asks _forced first and would return it again instead of
  // the new choice.
  apply();
}

void LookController::desktopChanged(std::optional<Look> desktop) {
  _desktop = desktop;
  apply();
}

void LookController::apply() {
  const Look wanted = chooseLook(_forced, _player, _desktop);
  // The palette is kept once loaded, so switching back and forth reads the file only once.
  if (wanted == Look::Dark && !_darkPalette) {
    std::string error;
    _darkPalette = platform::ColourPalette::load((_applicationDirectory / kDarkPaletteFile).string(), &error);
    if (!_darkPalette) {
      // Without its table every colour set in code still turns dark, only less exactly.
      log::warn(kLog, "no dark palette (" + error + "); colours set in code have their lightness turned over");
      _darkPalette = platform::ColourPalette::parse("");
    }
  }
  if (wanted != _look) log::info(kLog, std::string("drawing the ") + platform::lookName(wanted) + " look");
  _look = wanted;
  platform::scene::applyLook(wanted, wanted == Look::Dark ? *_darkPalette : platform::ColourPalette());
}

}  // namespace app
