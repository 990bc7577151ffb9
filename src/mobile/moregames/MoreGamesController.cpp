/*
 * Opens a list of further games by one of two routes, chosen once from the manufacturer text. The
 * constructor prepares the store link, postConstruct sets the platform flags, and showMoreGames
 * acts on them. Before postConstruct both flags are false, so showMoreGames would take the store
 * route.
 */
#include "mobile/moregames/MoreGamesController.h"

#include <utility>

#include "mobile/gamelist/GameList.h"
#include "platform/core/Log.h"
#include "platform/net/PercentEncoding.h"

namespace mobile::moregames {
namespace {
constexpr std::string_view kComponent = "MoreGamesController";
}

MoreGamesController::MoreGamesController(bool landscapeMode, bool portraitMode, platform::native::LinkOpener& links,
                                         std::string manufacturer, std::string publisherName)
    : _landscapeMode(landscapeMode),
      _portraitMode(portraitMode),
      _links(links),
      _manufacturer(std::move(manufacturer)),
      // The name goes into the query: a blank or an "&" in it must stay part of the name.
      _storeSearchLink(STORE_SEARCH_PREFIX + platform::net::percentEncoded(publisherName)) {}

void MoreGamesController::wire(platform::context::Wiring& wiring) { (void)wiring; }

void MoreGamesController::postConstruct() {
  // A case-sensitive substring search; any text without "iOS" counts as Android.
  _isIOS = _manufacturer.find("iOS") != std::string::npos;
  _isAndroid = !_isIOS;
}

void MoreGamesController::showMoreGames() {
  if (_isIOS) {
    auto& list = gamelist::GameList::getInstance();
    list.setPortraitMode(_portraitMode);
    list.setLandscapeMode(_landscapeMode);
    list.showMoreGamesView();
    return;
  }
  // The callback holds its own copy of the link, so it doesn't need this controller to be alive
  // when the result arrives.
  _links.open(_storeSearchLink, [link = _storeSearchLink](bool ok) {
    if (!ok) platform::log::warn(kComponent, "the store's search did not open: " + link);
  });
}

}  // namespace mobile::moregames
