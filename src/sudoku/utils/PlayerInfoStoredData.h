#pragma once
// The player record: everything that survives a restart. Plain fields in the order they are
// stored; a new record holds the values below.

#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/AmfValue.h"

namespace sudoku::utils {

class PlayerInfoStoredData {
 public:
  // The class name of the stored typed object.
  static constexpr std::string_view CLASS_NAME = "com.oakrim.sudoku.utils::PlayerInfoStoredData";
  // Best times and hints left start here: nothing recorded yet.
  static constexpr int NONE_YET = 2147483647;
  // A saved game with this time is not offered for continuing.
  static constexpr int NO_GAME = -1;
  // Hints a game starts with, and the highest level: stored values beyond them are not ours.
  static constexpr int MAX_HINTS = 10;
  static constexpr int MAX_LEVEL = 4;

  // Best results of the 9 x 9 mode, digit n for level n + 1.
  int bestTime0 = NONE_YET;
  int bestTime1 = NONE_YET;
  int bestTime2 = NONE_YET;
  int bestTime3 = NONE_YET;
  int bestPoint0 = 0;
  int bestPoint1 = 0;
  int bestPoint2 = 0;
  int bestPoint3 = 0;
  int bestHint0 = NONE_YET;
  int bestHint1 = NONE_YET;
  int bestHint2 = NONE_YET;
  int bestHint3 = NONE_YET;
  // The same for the 16 x 16 mode.
  int bestTime4_0 = NONE_YET;
  int bestTime4_1 = NONE_YET;
  int bestTime4_2 = NONE_YET;
  int bestTime4_3 = NONE_YET;
  int bestPoint4_0 = 0;
  int bestPoint4_1 = 0;
  int bestPoint4_2 = 0;
  int bestPoint4_3 = 0;
  int bestHint4_0 = NONE_YET;
  int bestHint4_1 = NONE_YET;
  int bestHint4_2 = NONE_YET;
  int bestHint4_3 = NONE_YET;

  bool sound = true;
  int gametime = NO_GAME;
  int gametime4x4 = NO_GAME;

  // The saved 9 x 9 game; its matrices in their text form.
  int gamemode = 0;
  int level = -1;
  int hint = 0;
  std::string numbers;
  std::string spaces;
  std::string usednumbers;

  // The saved 16 x 16 game.
  int gamemode4x4 = 0;
  int level4x4 = -1;
  int hint4x4 = 0;
  std::string numbers4x4;
  std::string spaces4x4;
  std::string usednumbers4x4;

  bool firstTime = true;

  // The typed object with every field as a sealed member, in the order above.
  platform::codec::AmfValue toAmf() const;

  // Reads a stored object. A member that is missing or of another type keeps its default (one
  // log line says which), an unknown member is skipped, and an int outside the values the game
  // writes there goes back to its default (one log line each); anything but an object of
  // CLASS_NAME is refused with nullopt and, when `error` is given, the reason.
  static std::optional<PlayerInfoStoredData> fromAmf(const platform::codec::AmfValue& value,
                                                     std::string* error = nullptr);

  bool operator==(const PlayerInfoStoredData&) const = default;
};

}  // namespace sudoku::utils
