/*
 * Reads the JSON list of house ads and checks the names that requests and entries use. The
 * document is parsed without exceptions, then each entry is validated by itself: a bad one adds
 * its reason to the skipped list and the others still load. A document of the wrong shape fails as
 * a whole, with an error and no ads.
 */
#include "HouseAds.h"

#include <nlohmann/json.hpp>

#include "ContentFolder.h"

namespace maker_server {
namespace {

constexpr std::string_view PNG_EXTENSION = ".png";

// A missing field and one of another type both come back empty, so the caller's checks for empty
// or malformed values cover them too.
std::string stringField(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The creative of one entry, or none with the reason.
std::optional<Creative> creativeOf(const nlohmann::json& entry, std::string& why) {
  if (!entry.is_object()) {
    why = "an entry is not an object";
    return std::nullopt;
  }
  Creative creative{stringField(entry, "id"), stringField(entry, "format"), stringField(entry, "image"),
                    stringField(entry, "link"), stringField(entry, "title")};
  const std::string name = creative.id.empty() ? "a creative without id" : "creative \"" + creative.id + "\"";
  if (creative.id.empty() || creative.title.empty()) {
    why = name + " needs an id and a title";
    return std::nullopt;
  }
  if (!findAdFormat(creative.format)) {
    why = name + " has the unknown format \"" + creative.format + "\"";
    return std::nullopt;
  }
  std::string& image = creative.imageName;
  // The name must be longer than the extension, so ".png" alone fails. For "cat.png" the compare
  // starts at 7 - 4 = 3, and the resize below leaves "cat".
  const bool png = image.size() > PNG_EXTENSION.size() &&
                   image.compare(image.size() - PNG_EXTENSION.size(), PNG_EXTENSION.size(), PNG_EXTENSION) == 0;
  if (png) image.resize(image.size() - PNG_EXTENSION.size());
  // The check runs on the name without its extension because isSafeName allows no dot; "a.b.png"
  // is therefore refused.
  if (!png || !ContentFolder::isSafeName(image)) {
    why = name + " needs an image of the form <name>.png (letters, digits, - and _)";
    return std::nullopt;
  }
  // rfind from position 0 can only match at the very start. The prefix is 8 characters long, so at
  // least one more must follow it.
  if (creative.link.rfind("https://", 0) != 0 || creative.link.size() <= 8) {
    why = name + " needs an https link";
    return std::nullopt;
  }
  return creative;
}

}  // namespace

const AdFormat* findAdFormat(std::string_view name) {
  for (const auto& format : AD_FORMATS) {
    // The loop variable is a reference, so the address returned is that of the table's own entry
    // and outlives the call.
    if (format.name == name) return &format;
  }
  return nullptr;
}

bool isValidAdUnit(std::string_view unit) {
  if (unit.empty() || unit.size() > 128) return false;
  for (char c : unit) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '.' || c == '/' || c == ':' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<HouseAds> parseHouseAds(const std::string& text, std::vector<std::string>& skipped, std::string& error) {
  // The false turns exceptions off: malformed text gives a discarded value, which is tested next.
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "ads/creatives.json is not a JSON object";
    return std::nullopt;
  }
  const auto creatives = document.find("creatives");
  if (creatives == document.end() || !creatives->is_array()) {
    error = "ads/creatives.json has no \"creatives\" array";
    return std::nullopt;
  }
  HouseAds ads;
  for (const auto& entry : *creatives) {
    std::string why;
    if (auto creative = creativeOf(entry, why)) {
      ads.creatives.push_back(std::move(*creative));
    } else {
      skipped.push_back(std::move(why));
    }
  }
  const auto units = document.find("unitsWithoutFill");
  // The key may be absent, which leaves the list empty. Present with another type, it rejects the
  // whole document, even though the creatives were already read.
  if (units != document.end()) {
    if (!units->is_array()) {
      error = "ads/creatives.json: \"unitsWithoutFill\" is not an array";
      return std::nullopt;
    }
    for (const auto& unit : *units) {
      // Elements that are not strings are passed over without a reason in skipped.
      if (unit.is_string()) ads.unitsWithoutFill.push_back(unit.get<std::string>());
    }
  }
  return ads;
}

}  // namespace maker_server
