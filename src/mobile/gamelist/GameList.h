#pragma once
// The maker's native more-games list ("com.tolvinar.gamelistane"): two orientation flags and a
// view of the maker's games shown over the game until the player closes it.
//
// One instance per run, made by the first getInstance(). Where the extension cannot be opened
// the instance is a stand-in with the same interface: its setters do nothing, its getters
// give true, and showMoreGamesView() only writes a console line.

#include <memory>
#include <stdexcept>

namespace platform::native {
class ExtensionContext;
}

namespace mobile::gamelist {

class GameList {
 public:
  static constexpr const char* EXTENSION_ID = "com.tolvinar.gamelistane";
  static constexpr const char* NOT_SUPPORTED = "Not supported on this platform";

  // The one instance: the native list, or the stand-in when the extension is not there.
  static GameList& getInstance();
  // Whether getInstance() has made the instance (and not been disposed since).
  static bool hasInstance();
  // Forgets the instance and closes its extension; the next getInstance() makes a new one.
  static void dispose();

  virtual ~GameList() = default;
  GameList(const GameList&) = delete;
  GameList& operator=(const GameList&) = delete;

  virtual void setPortraitMode(bool allowed) = 0;
  virtual bool getPortraitMode() const = 0;
  virtual void setLandscapeMode(bool allowed) = 0;
  virtual bool getLandscapeMode() const = 0;
  virtual void showMoreGamesView() = 0;
  // False for the stand-in.
  virtual bool isNative() const = 0;

 protected:
  GameList() = default;
};

// Creating the native list fails with this where the extension cannot be opened.
class GameListNotSupported : public std::runtime_error {
 public:
  GameListNotSupported() : std::runtime_error(GameList::NOT_SUPPORTED) {}
};

// Over the extension: "setPortraitMode"(flag), "getPortraitMode" -> flag, "setLandscapeMode"(flag),
// "getLandscapeMode" -> flag, "showMoreGamesView". An answer that is no flag reads as false.
class NativeGameList final : public GameList {
 public:
  // Throws GameListNotSupported when the extension cannot be opened.
  NativeGameList();
  ~NativeGameList() override;

  void setPortraitMode(bool allowed) override;
  bool getPortraitMode() const override;
  void setLandscapeMode(bool allowed) override;
  bool getLandscapeMode() const override;
  void showMoreGamesView() override;
  bool isNative() const override { return true; }

 private:
  std::shared_ptr<platform::native::ExtensionContext> _context;
};

class FallbackGameList final : public GameList {
 public:
  static constexpr const char* SHOW_LINE = "showMoreGamesView: no more-games list on this platform";

  void setPortraitMode(bool) override {}
  bool getPortraitMode() const override { return true; }
  void setLandscapeMode(bool) override {}
  bool getLandscapeMode() const override { return true; }
  void showMoreGamesView() override;
  bool isNative() const override { return false; }
};

}  // namespace mobile::gamelist
