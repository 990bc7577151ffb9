// The application descriptor (application.xml) as the game reads it at start-up. Whatever the
// file holds, reading it must neither crash nor find settings the file does not have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "sudoku/configuration/ApplicationDescriptor.h"

using sudoku::configuration::ApplicationDescriptor;

namespace {

bool isEmpty(const ApplicationDescriptor& d) {
  return d.facebookAppId.empty() && d.analyticsCode.empty() && d.usageAnalyticsKey.empty() && d.storePackage.empty() &&
         d.versionNumber.empty() && d.installTrackerId.empty() && d.installTrackerKey.empty() && d.bannerTags.empty() &&
         d.interstitialTags.empty() && d.leaderboards3x3.empty() && d.leaderboards4x4.empty() &&
         d.storePublisher.empty();
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  const ApplicationDescriptor descriptor = ApplicationDescriptor::parse(xml);
  if (isEmpty(descriptor)) return 0;
  // Element names are never escaped, so settings can only come from the elements written.
  if (xml.find("<application") == std::string::npos) std::abort();
  if (descriptor.bannerTags.size() + descriptor.interstitialTags.size() > occurrences(xml, "<tag")) std::abort();
  // One board per level of each mode, each from an element of its own.
  for (const auto* boards : {&descriptor.leaderboards3x3, &descriptor.leaderboards4x4}) {
    if (boards->size() > 4) std::abort();
    for (const auto& [level, id] : *boards) {
      if (level < 1 || level > 4 || id.empty()) std::abort();
    }
  }
  if (descriptor.leaderboards3x3.size() + descriptor.leaderboards4x4.size() > occurrences(xml, "<leaderboard")) {
    std::abort();
  }
  return 0;
}
