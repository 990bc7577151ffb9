#include "platform/io/KeyValueStore.h"

#include "platform/core/Log.h"

namespace platform::io {
namespace {
constexpr std::string_view kComponent = "KeyValueStore";
}

bool KeyValueStore::isAcceptableName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

std::string KeyValueStore::fileNameFor(std::string_view name) { return std::string(name) + ".store.json"; }

std::unique_ptr<KeyValueStore> KeyValueStore::open(PrivateStorage& storage, std::string_view name) {
  if (!isAcceptableName(name)) {
    log::warn(kComponent, "refused store name '" + std::string(name) + "'");
    return nullptr;
  }
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(storage, std::string(name)));
  store->load();
  return store;
}

KeyValueStore::KeyValueStore(PrivateStorage& storage, std::string name)
    : _storage(storage), _name(std::move(name)), _fileName(fileNameFor(_name)) {}

void KeyValueStore::load() {
  if (!_storage.exists(_fileName)) return;
  std::string error;
  const auto text = _storage.readText(_fileName, error);
  if (!text) {
    keepAside(error);
    return;
  }
  auto parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    keepAside("not valid JSON");
    return;
  }
  if (!parsed.is_object()) {
    keepAside("not a JSON object");
    return;
  }
  _entries = std::move(parsed);
}

void KeyValueStore::keepAside(const std::string& reason) {
  std::string error;
  if (const auto kept = _storage.keepAside(_fileName, error)) {
    log::warn(kComponent,
              "store '" + _name + "' is unreadable (" + reason + "); kept aside as '" + *kept + "', starting empty");
  } else {
    log::warn(kComponent, "store '" + _name + "' is unreadable (" + reason + ") and could not be kept aside (" + error +
                              "); starting empty");
  }
}

bool KeyValueStore::has(const std::string& key) const { return _entries.contains(key); }

nlohmann::json KeyValueStore::get(const std::string& key) const {
  const auto it = _entries.find(key);
  return it == _entries.end() ? nlohmann::json() : *it;
}

void KeyValueStore::set(const std::string& key, nlohmann::json value) {
  _entries[key] = std::move(value);
  _dirty = true;
}

void KeyValueStore::remove(const std::string& key) {
  if (_entries.erase(key) > 0) _dirty = true;
}

void KeyValueStore::clear() {
  if (_entries.empty()) return;
  _entries = nlohmann::json::object();
  _dirty = true;
}

bool KeyValueStore::flush(std::string& error) {
  if (!_dirty) return true;
  // Texts that are not valid UTF-8 are written with replacement characters rather than
  // failing the whole store.
  const std::string text = _entries.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  if (!_storage.writeAtomic(_fileName, text, error)) return false;
  _dirty = false;
  return true;
}

bool KeyValueStore::flush() {
  std::string error;
  if (flush(error)) return true;
  log::warn(kComponent, "cannot write store '" + _name + "': " + error);
  return false;
}

}  // namespace platform::io
