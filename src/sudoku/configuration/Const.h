#pragma once
// The application's names and identifiers. The identifiers of outside services are settings of
// the application descriptor ("application.xml" in the application directory), given at start-up.

#include <map>
#include <string>
#include <vector>

#include "sudoku/configuration/ApplicationDescriptor.h"

namespace sudoku::configuration {

class Const {
 public:
  static constexpr const char* GAME_NAME = "SUDOKU";
  static constexpr const char* DISPLAY_NAME = "Sudoku Tolvinar";
  static constexpr const char* APPLICATION = "ZIVODI_DADIZAR_UVODE";
  static constexpr const char* STORE = "PLAY STORE";

  // The descriptor of this run; until then every setting is empty.
  static void init(ApplicationDescriptor descriptor);

  static std::string FB_ID();
  static std::string ANALYTICS_CODE();
  static std::string USAGE_ANALYTICS_KEY();
  static std::string APPID();
  // The install tracker's advertiser id (4 digits) and conversion key (32 hexadecimal digits).
  static std::string INSTALL_TRACKER_ID();
  static std::string INSTALL_TRACKER_KEY();
  // The game's package identifier in the store, for its details page; "" when not set.
  static std::string STORE_PACKAGE();
  static std::vector<std::string> BANNER_TAGS();
  static std::vector<std::string> INTERSTITIAL_TAGS();
  // Level (1 to 4) to the game service's leaderboard of that level in mode 3 / mode 4.
  static std::map<int, std::string> RANK3x3();
  static std::map<int, std::string> RANK4x4();
  // The maker's publisher name in the store, as written (not escaped); "" when not set.
  static std::string STORE_PUBLISHER();
  // The descriptor's versionNumber; "0.0.0" when it names none.
  static std::string VERSION();
};

}  // namespace sudoku::configuration
