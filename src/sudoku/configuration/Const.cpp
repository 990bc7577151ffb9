#include "sudoku/configuration/Const.h"

#include <pugixml.hpp>

#include "platform/core/Log.h"

namespace sudoku::configuration {
namespace {

constexpr const char* kNamespace = "urn:oakrim:sudoku:application:1";
std::string g_directory = ".";

// The descriptor's root element, checked to be in the descriptor's own namespace.
bool loadDescriptor(pugi::xml_document& doc, pugi::xml_node& root) {
  const std::string path = g_directory + "/application.xml";
  if (!doc.load_file(path.c_str())) {
    platform::log::error("Const", "cannot read the application descriptor " + path);
    return false;
  }
  root = doc.child("application");
  if (!root || std::string(root.attribute("xmlns").as_string()) != kNamespace) {
    platform::log::error("Const", "the application descriptor is not in its namespace");
    return false;
  }
  return true;
}

std::string setting(const char* name) {
  pugi::xml_document doc;
  pugi::xml_node root;
  if (!loadDescriptor(doc, root)) return "";
  return root.child(name).text().as_string();
}

std::vector<std::string> list(const char* name) {
  pugi::xml_document doc;
  pugi::xml_node root;
  std::vector<std::string> out;
  if (!loadDescriptor(doc, root)) return out;
  for (const pugi::xml_node tag : root.child(name).children("tag")) out.emplace_back(tag.text().as_string());
  return out;
}

}  // namespace

void Const::setApplicationDirectory(std::string path) { g_directory = std::move(path); }

std::string Const::FB_ID() { return setting("facebookAppId"); }
std::string Const::ANALYTICS_CODE() { return setting("analyticsCode"); }
std::string Const::USAGE_ANALYTICS_KEY() { return setting("usageAnalyticsKey"); }
std::string Const::APPID() { return ""; }
std::string Const::STORE_PACKAGE() { return setting("storePackage"); }

std::string Const::INSTALL_TRACKER_ID() {
  pugi::xml_document doc;
  pugi::xml_node root;
  return loadDescriptor(doc, root) ? root.child("installTracker").attribute("advertiserId").as_string() : "";
}

std::string Const::INSTALL_TRACKER_KEY() {
  pugi::xml_document doc;
  pugi::xml_node root;
  return loadDescriptor(doc, root) ? root.child("installTracker").attribute("key").as_string() : "";
}
std::vector<std::string> Const::BANNER_TAGS() { return list("bannerTags"); }
std::vector<std::string> Const::INTERSTITIAL_TAGS() { return list("interstitialTags"); }

std::string Const::VERSION() {
  const std::string version = setting("versionNumber");
  return version.empty() ? "0.0.0" : version;
}

}  // namespace sudoku::configuration
