#pragma once
// The settings of the application descriptor ("application.xml" in the application directory):
// the identifiers of outside services, the store package and the version. Read once at start-up.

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

  // Every setting empty (and one error logged) when the file cannot be read or is not a
  // descriptor in its namespace.
  static ApplicationDescriptor read(const platform::io::AppDirectory& directory);
  static ApplicationDescriptor parse(const std::string& xml);
};

}  // namespace sudoku::configuration
