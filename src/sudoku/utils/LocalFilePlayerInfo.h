#pragma once
// The store of the player record: loads it once from private storage and writes the whole
// record back whenever a caller asks. It knows nothing of what the fields mean; callers change
// the live record and then ask for a save.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/context/Component.h"
#include "platform/io/PrivateStorage.h"
#include "platform/scene/EventDispatcher.h"
#include "sudoku/utils/PlayerInfoStoredData.h"

namespace sudoku::utils {

class LocalFilePlayerInfo : public platform::context::Component {
 public:
  static constexpr std::string_view FILE_NAME = "savegame.bin";
  // Where files that cannot be read are kept, so that no save ever replaces one: this name, "-"
  // and the time each was kept (PrivateStorage::keepAside).
  static constexpr std::string_view UNREADABLE_FILE_NAME = "savegame.bin.unreadable";
  // Far above any real record (a few kilobytes); a larger file is unusable and is not read.
  static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;
  static constexpr std::string_view SINGLETON_MESSAGE =
      "LocalFilePlayerInfo is a singleton; use LocalFilePlayerInfo.instance instead of creating it "
      "manually";

  // The one store, made by create; null (with a log line) before that.
  static std::shared_ptr<LocalFilePlayerInfo> instance();
  // Creates the one store over `storage` (which must outlive it) and loads the record from it.
  // While an instance exists this throws std::logic_error with SINGLETON_MESSAGE.
  static std::shared_ptr<LocalFilePlayerInfo> create(platform::io::PrivateStorage& storage);
  // Drops the instance, so that the next create loads the file again.
  static void resetForTests();

  LocalFilePlayerInfo(const LocalFilePlayerInfo&) = delete;
  LocalFilePlayerInfo& operator=(const LocalFilePlayerInfo&) = delete;

  void wire(platform::context::Wiring& wiring) override;

  // The live record; the store owns it.
  PlayerInfoStoredData& getInfoData() { return _data; }
  // Writes the whole record at once, atomically: the file holds the old record or the new one,
  // never a mix. A failure is logged, never thrown.
  void saveData();

  // Hears, once, that the record could not be saved, with the storage folder it would have gone
  // to. A save may already have failed (the first start saves at once): then it hears so now.
  using UnsavedListener = std::function<void(const std::string& folder)>;
  void onFirstUnsavedSave(UnsavedListener listener);

  // The private storage the record lives in; files that go with the record live there too.
  platform::io::PrivateStorage& storage() const { return _storage; }

  // The bus, kept from wiring; the store itself dispatches nothing.
  platform::scene::EventDispatcher* dispatcher() const { return _dispatcher; }

 private:
  explicit LocalFilePlayerInfo(platform::io::PrivateStorage& storage);

  void load();
  void startFirstRun();
  void keepUnreadable(std::string_view reason);
  void keepUnopened(std::string_view reason);
  void reportUnsaved(const std::string& reason);
  void tellUnsaved();

  platform::io::PrivateStorage& _storage;
  // Set when the file could not be read, or was unusable and could not be moved aside: saving
  // would replace it, so nothing is saved until a later start deals with it.
  bool _keepFileAsIs = false;
  std::string _keepFileReason;
  bool _unsaved = false;
  bool _unsavedTold = false;
  UnsavedListener _unsavedListener;
  platform::scene::EventDispatcher* _dispatcher = nullptr;
  PlayerInfoStoredData _data;
};

}  // namespace sudoku::utils
