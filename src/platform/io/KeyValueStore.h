#pragma once
// A named persistent key/object store in the private storage: one JSON file
// "<name>.store.json" holding an object of entries. Changes stay in memory until flush().

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/io/PrivateStorage.h"

namespace platform::io {

class KeyValueStore {
 public:
  // Far above any real store (a few hundred bytes); a larger file is unusable and is not read,
  // and entries that would write one are not written.
  static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;
  // Arrays and objects nested deeper than this, the store's own object counting as the first
  // level, are refused when read and when set.
  static constexpr std::size_t MAX_DEPTH = 64;

  // Opens (or starts) the store `name`. A name with a path separator or ".." is refused:
  // none, and a log line. A file that cannot be read as a store is kept aside under a name of
  // its own (PrivateStorage::keepAside) and the store starts empty; when it cannot be kept
  // aside, or could not be read at all, it stays where it is and this store writes nothing.
  // `storage` must outlive the store.
  static std::unique_ptr<KeyValueStore> open(PrivateStorage& storage, std::string_view name);

  static bool isAcceptableName(std::string_view name);
  static std::string fileNameFor(std::string_view name);

  const std::string& name() const { return _name; }

  bool has(const std::string& key) const;
  // The stored value, or null when the entry is absent.
  nlohmann::json get(const std::string& key) const;
  // False, with a log line, for a value nested deeper than MAX_DEPTH allows; the entry keeps
  // what it held. Setting the value an entry holds already changes nothing.
  bool set(const std::string& key, nlohmann::json value);
  void remove(const std::string& key);
  void clear();
  const nlohmann::json& entries() const { return _entries; }

  // Writes the entries atomically when anything changed since the last flush.
  bool flush(std::string& error);
  bool flush();
  bool hasUnsavedChanges() const { return _dirty; }

 private:
  KeyValueStore(PrivateStorage& storage, std::string name);
  void load();
  void keepAside(const std::string& reason);
  void leaveAsIs(const std::string& reason);

  PrivateStorage& _storage;
  std::string _name;
  std::string _fileName;
  nlohmann::json _entries = nlohmann::json::object();
  bool _dirty = false;
  // Why nothing may be written: the file there was not understood and stays as it is.
  std::string _writeRefusal;
};

}  // namespace platform::io
