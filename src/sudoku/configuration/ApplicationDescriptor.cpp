/*
 * Turns the XML descriptor into a struct of plain settings. read fetches the bytes and passes them
 * to parse, which checks the root and then copies the elements. A wrong root rejects the whole
 * descriptor, while a missing element leaves just its own setting empty, without a log line.
 */
#include "sudoku/configuration/ApplicationDescriptor.h"

#include <pugixml.hpp>

#include "platform/core/Log.h"

namespace sudoku::configuration {
namespace {

constexpr const char* kLog = "Const";
// Far above any real descriptor (a kilobyte).
constexpr std::size_t kMaxBytes = 1024 * 1024;

// A missing list arrives as a null node, which has no children, so the result is empty. A tag
// without text is kept as an empty string.
std::vector<std::string> tagsOf(const pugi::xml_node& list) {
  std::vector<std::string> tags;
  for (const pugi::xml_node tag : list.children("tag")) tags.emplace_back(tag.text().as_string());
  return tags;
}

void readLeaderboards(const pugi::xml_node& list, ApplicationDescriptor& d) {
  for (const pugi::xml_node board : list.children("leaderboard")) {
    // A missing or non-numeric attribute reads as 0: such a level fails the range test below, and
    // such a mode matches neither map.
    const int mode = board.attribute("mode").as_int(0);
    const int level = board.attribute("level").as_int(0);
    const std::string id = board.text().as_string();
    if (level < 1 || level > 4 || id.empty()) continue;
    if (mode == 3) d.leaderboards3x3.emplace(level, id);
    if (mode == 4) d.leaderboards4x4.emplace(level, id);
  }
}

}  // namespace

ApplicationDescriptor ApplicationDescriptor::read(const platform::io::AppDirectory& directory) {
  platform::io::ReadFailure failure;
  const auto bytes = directory.readBytes(FILE_NAME, kMaxBytes, failure);
  if (!bytes) {
    platform::log::error(kLog, "cannot read the application descriptor " + (directory.root() / FILE_NAME).string());
    return {};
  }
  return parse(std::string(bytes->begin(), bytes->end()));
}

ApplicationDescriptor ApplicationDescriptor::parse(const std::string& xml) {
  pugi::xml_document doc;
  // Text that does not parse gives a null node, so the test below covers malformed XML as well as
  // a different root name.
  const pugi::xml_node root = doc.load_buffer(xml.data(), xml.size()) ? doc.child("application") : pugi::xml_node();
  // pugixml does not resolve namespaces, so xmlns is compared as an ordinary attribute and a
  // prefixed root is not accepted.
  if (!root || std::string(root.attribute("xmlns").as_string()) != NAMESPACE) {
    platform::log::error(kLog, "the application descriptor is not in its namespace");
    return {};
  }
  ApplicationDescriptor d;
  d.facebookAppId = root.child("facebookAppId").text().as_string();
  d.analyticsCode = root.child("analyticsCode").text().as_string();
  d.usageAnalyticsKey = root.child("usageAnalyticsKey").text().as_string();
  d.storePackage = root.child("storePackage").text().as_string();
  d.versionNumber = root.child("versionNumber").text().as_string();
  d.installTrackerId = root.child("installTracker").attribute("advertiserId").as_string();
  d.installTrackerKey = root.child("installTracker").attribute("key").as_string();
  d.bannerTags = tagsOf(root.child("bannerTags"));
  d.interstitialTags = tagsOf(root.child("interstitialTags"));
  readLeaderboards(root.child("leaderboards"), d);
  d.storePublisher = root.child("storePublisher").text().as_string();
  return d;
}

}  // namespace sudoku::configuration
