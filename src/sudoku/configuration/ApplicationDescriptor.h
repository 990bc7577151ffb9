#pragma once
// The settings of the application descriptor ("application.xml" in the application directory):
// the identifiers of outside services, the store package and the version. Read once at start-up.

#include <map>
#include <string>
#include <vector>

#include "platform/io/AppDirectory.h"

namespace sudoku::configuration {

struct ApplicationDescriptor {
  static constexpr const char* FILE_NAME = "application.xml";
  static constexpr const char* NAMESPACE = "urn:oakrim:sudoku:application:1";

  std::string facebookAppId;
  std::string analyticsCode;
  std::string usageAnalyticsKey;
  std::string storePackage;
  std::string versionNumber;  // empty when the descriptor names none
  std::string installTrackerId;
  std::string installTrackerKey;
  std::vector<std::string> bannerTags;
  std::vector<std::string> interstitialTags;
  // The game service's leaderboard of each level (1 to 4) of mode 3 and of mode 4, from
  // <leaderboards><leaderboard mode="3" level="1">id</leaderboard>...; entries of any other mode
  // or level, and empty ids, are left out; of two for the same board the first counts.
  std::map<int, std::string> leaderboards3x3;
  std::map<int, std::string> leaderboards4x4;
  // The maker's publisher name in the store, for the store's search of its games.
  std::string storePublisher;

  // Every setting empty (and one error logged) when the file cannot be read or is not a
  // descriptor in its namespace.
  static ApplicationDescriptor read(const platform::io::AppDirectory& directory);
  static ApplicationDescriptor parse(const std::string& xml);
};

}  // namespace sudoku::configuration
