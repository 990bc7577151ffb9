#pragma once
// The list of the maker's other games, ready for a screen that offers it: on iOS the maker's
// native list (GameList), on every other system the store's search for the maker's games.

#include <string>

#include "platform/context/Component.h"
#include "platform/context/Context.h"
#include "platform/native/LinkOpener.h"

namespace mobile::moregames {

class MoreGamesController : public platform::context::Component {
 public:
  static constexpr const char* STORE_SEARCH_PREFIX = "market://search?q=pub:";

  // `manufacturer` is the device's manufacturer text (it names "iOS" on Apple's systems);
  // `publisherName` the maker's name in the store, as written (it is escaped here).
  MoreGamesController(bool landscapeMode, bool portraitMode, platform::native::LinkOpener& links,
                      std::string manufacturer, std::string publisherName);
  void wire(platform::context::Wiring& wiring) override;
  // Tells iOS from the rest by the manufacturer text.
  void postConstruct() override;

  // iOS: the native list, told the allowed orientations first. Elsewhere: the store's search,
  // opened by the system (the store's web page where no program takes store links).
  void showMoreGames();

  bool landscapeMode() const { return _landscapeMode; }
  bool portraitMode() const { return _portraitMode; }
  bool isIOS() const { return _isIOS; }
  bool isAndroid() const { return _isAndroid; }
  // "market://search?q=pub:" followed by the escaped publisher name.
  const std::string& storeSearchLink() const { return _storeSearchLink; }

 private:
  bool _landscapeMode;
  bool _portraitMode;
  platform::native::LinkOpener& _links;
  std::string _manufacturer;
  std::string _storeSearchLink;
  bool _isIOS = false;
  bool _isAndroid = false;
};

}  // namespace mobile::moregames
