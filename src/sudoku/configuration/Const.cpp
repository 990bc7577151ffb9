/*
 * Keeps the run's descriptor in one place and answers the settings from it. The getters return
 * copies, so a value read before init stays empty after it.
 */
#include "sudoku/configuration/Const.h"

#include <utility>

namespace sudoku::configuration {
namespace {

// A function-local static is built on first use, so a getter called before init finds an empty
// descriptor.
ApplicationDescriptor& descriptor() {
  static ApplicationDescriptor value;
  return value;
}

}  // namespace

// Replaces the descriptor as a whole: a setting the new one lacks becomes empty, whatever it was
// before.
void Const::init(ApplicationDescriptor value) { descriptor() = std::move(value); }

std::string Const::FB_ID() { return descriptor().facebookAppId; }
std::string Const::ANALYTICS_CODE() { return descriptor().analyticsCode; }
std::string Const::USAGE_ANALYTICS_KEY() { return descriptor().usageAnalyticsKey; }
std::string Const::APPID() { return ""; }
std::string Const::STORE_PACKAGE() { return descriptor().storePackage; }
std::string Const::INSTALL_TRACKER_ID() { return descriptor().installTrackerId; }
std::string Const::INSTALL_TRACKER_KEY() { return descriptor().installTrackerKey; }
std::vector<std::string> Const::BANNER_TAGS() { return descriptor().bannerTags; }
std::vector<std::string> Const::INTERSTITIAL_TAGS() { return descriptor().interstitialTags; }
std::map<int, std::string> Const::RANK3x3() { return descriptor().leaderboards3x3; }
std::map<int, std::string> Const::RANK4x4() { return descriptor().leaderboards4x4; }
std::string Const::STORE_PUBLISHER() { return descriptor().storePublisher; }

std::string Const::VERSION() {
  const std::string& version = descriptor().versionNumber;
  return version.empty() ? "0.0.0" : version;
}

}  // namespace sudoku::configuration
