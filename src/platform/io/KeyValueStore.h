#pragma once
// A named persistent key/object store in the private storage: one JSON file
// "<name>.store.json" holding an object of entries. Changes stay in memory until flush().

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/io/PrivateStorage.h"

namespace platform::io {

class KeyValueStore {
 public:
  // Opens (or starts) the store `name`. A name with a path separator or ".." is refused:
  // none, and a log line. A file that cannot be read as a store is kept aside under a name of
  // its own (PrivateStorage::keepAside) and the store starts empty. `storage` must outlive it.
  static std::unique_ptr<KeyValueStore> open(PrivateStorage& storage, std::string_view name);

  static bool isAcceptableName(std::string_view name);
  static std::string fileNameFor(std::string_view name);

  const std::string& name() const { return _name; }

  bool has(const std::string& key) const;
  // The stored value, or null when the entry is absent.
  nlohmann::json get(const std::string& key) const;
  void set(const std::string& key, nlohmann::json value);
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

  PrivateStorage& _storage;
  std::string _name;
  std::string _fileName;
  nlohmann::json _entries = nlohmann::json::object();
  bool _dirty = false;
};

}  // namespace platform::io
