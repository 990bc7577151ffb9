#include "mobile/gamelist/GameList.h"

#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::gamelist {
namespace {

constexpr std::string_view kComponent = "GameList";

std::unique_ptr<GameList>& instance() {
  static std::unique_ptr<GameList> current;
  return current;
}

bool isTrue(const nlohmann::json& answer) { return answer.is_boolean() && answer.get<bool>(); }

}  // namespace

GameList& GameList::getInstance() {
  auto& current = instance();
  if (!current) {
    try {
      current = std::make_unique<NativeGameList>();
    } catch (const GameListNotSupported& failure) {
      platform::log::info(kComponent, failure.what());
      current = std::make_unique<FallbackGameList>();
    }
  }
  return *current;
}

bool GameList::hasInstance() { return instance() != nullptr; }

// Destroys the object, so a reference kept from getInstance() must not be used after this.
void GameList::dispose() { instance().reset(); }

NativeGameList::NativeGameList() : _context(platform::native::ExtensionRegistry::createContext(EXTENSION_ID)) {
  // Throwing here means the destructor never runs for this object, so it and the other methods can
  // count on a context.
  if (!_context) throw GameListNotSupported();
}

NativeGameList::~NativeGameList() { _context->dispose(); }

void NativeGameList::setPortraitMode(bool allowed) { _context->call("setPortraitMode", {allowed}); }

bool NativeGameList::getPortraitMode() const { return isTrue(_context->call("getPortraitMode")); }

void NativeGameList::setLandscapeMode(bool allowed) { _context->call("setLandscapeMode", {allowed}); }

bool NativeGameList::getLandscapeMode() const { return isTrue(_context->call("getLandscapeMode")); }

void NativeGameList::showMoreGamesView() { _context->call("showMoreGamesView"); }

void FallbackGameList::showMoreGamesView() { platform::log::info(kComponent, SHOW_LINE); }

}  // namespace mobile::gamelist
