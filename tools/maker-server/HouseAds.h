#pragma once
// The house ads: the maker's own games advertised in the ad slots of its other games. The
// document ads/creatives.json of the content folder lists the creatives and the ad units that
// get no fill; the creative route picks from it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maker_server {

struct AdFormat {
  std::string_view name;
  int width;
  int height;
};

// The formats an ad slot asks for, with the size of their pictures in pixels.
inline constexpr AdFormat AD_FORMATS[] = {
    {"banner", 320, 50},        {"iabBanner", 468, 60}, {"iabLeaderboard", 728, 90},
    {"interstitial", 640, 960}, {"mrect", 300, 250},
};

// None when `name` is not one of AD_FORMATS.
const AdFormat* findAdFormat(std::string_view name);

// 1 to 128 of [A-Za-z0-9_./:-]: what the ad networks' unit ids are made of.
bool isValidAdUnit(std::string_view unit);

struct Creative {
  std::string id;
  std::string format;
  std::string imageName;  // the picture's name in ads/, without ".png"
  std::string link;
  std::string title;
};

struct HouseAds {
  std::vector<Creative> creatives;  // in the document's order
  std::vector<std::string> unitsWithoutFill;
};

// The document's creatives and units; none, with the reason in `error`, when it is not a JSON
// object of that form. A creative that cannot be served (unknown format, a picture name that
// is no plain name, a link that is not https) is left out, with its reason added to `skipped`.
std::optional<HouseAds> parseHouseAds(const std::string& text, std::vector<std::string>& skipped, std::string& error);

}  // namespace maker_server
