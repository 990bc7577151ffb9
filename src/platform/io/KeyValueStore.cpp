#include "platform/io/KeyValueStore.h"

#include <algorithm>

#include "platform/codec/Json.h"
#include "platform/core/Log.h"
#include "platform/io/ContainedPath.h"

namespace platform::io {
namespace {

constexpr std::string_view kComponent = "KeyValueStore";

// The nesting of arrays and objects in `value` (0 for a plain value), counted no further than
// one past `limit`, so that the walk stays shallow however deep the value goes.
std::size_t nestingOf(const nlohmann::json& value, std::size_t limit) {
  if (!value.is_structured()) return 0;
  if (limit == 0) return 1;
  std::size_t deepest = 0;
  for (const auto& child : value) {
    deepest = std::max(deepest, nestingOf(child, limit - 1));
    if (deepest >= limit) break;
  }
  return deepest + 1;
}

}  // namespace

bool KeyValueStore::isAcceptableName(std::string_view name) { return isPlainFileName(name); }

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
  ReadFailure failure;
  const auto bytes = _storage.readBytes(_fileName, MAX_FILE_BYTES, failure);
  if (!bytes) {
    switch (failure.kind) {
      case ReadFailure::Kind::Missing: return;
      case ReadFailure::Kind::NotAFile:
      case ReadFailure::Kind::TooLarge: keepAside(failure.message); return;
      case ReadFailure::Kind::System: leaveAsIs(failure.message); return;
    }
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::string error;
  auto parsed = codec::parseJson(text, &error, MAX_DEPTH);
  if (!parsed) {
    keepAside("not valid JSON: " + error);
    return;
  }
  if (!parsed->is_object()) {
    keepAside("not a JSON object");
    return;
  }
  _entries = std::move(*parsed);
}

// The file may well be intact and the fault a passing one: it stays for a later start to read.
void KeyValueStore::leaveAsIs(const std::string& reason) {
  _writeRefusal = "the file there could not be read and is kept as it is";
  log::warn(kComponent, "store '" + _name + "' cannot be read (" + reason +
                            "); it is left as it is, and this session starts empty and saves nothing to it");
}

void KeyValueStore::keepAside(const std::string& reason) {
  std::string error;
  if (const auto kept = _storage.keepAside(_fileName, error)) {
    log::warn(kComponent,
              "store '" + _name + "' is unreadable (" + reason + "); kept aside as '" + *kept + "', starting empty");
  } else {
    _writeRefusal = "the unreadable file there is kept as it is";
    log::warn(kComponent, "store '" + _name + "' is unreadable (" + reason + ") and could not be kept aside (" + error +
                              "); starting empty, and nothing is saved over it");
  }
}

bool KeyValueStore::has(const std::string& key) const { return _entries.contains(key); }

nlohmann::json KeyValueStore::get(const std::string& key) const {
  const auto it = _entries.find(key);
  return it == _entries.end() ? nlohmann::json() : *it;
}

bool KeyValueStore::set(const std::string& key, nlohmann::json value) {
  // The store's object is the first level; writing out a deeper value would recurse as deep.
  if (nestingOf(value, MAX_DEPTH - 1) > MAX_DEPTH - 1) {
    log::warn(kComponent, "store '" + _name + "' refused the value of '" + key + "': nested deeper than " +
                              std::to_string(MAX_DEPTH - 1) + " levels");
    return false;
  }
  const auto it = _entries.find(key);
  if (it != _entries.end() && *it == value) return true;
  _entries[key] = std::move(value);
  _dirty = true;
  return true;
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
  if (!_writeRefusal.empty()) {
    error = _writeRefusal;
    return false;
  }
  // Texts that are not valid UTF-8 are written with replacement characters rather than
  // failing the whole store.
  const std::string text = _entries.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  // A file the next start would refuse to read: the one there keeps what it holds.
  if (text.size() > MAX_FILE_BYTES) {
    error = "the entries take " + std::to_string(text.size()) + " bytes, more than a store may hold (" +
            std::to_string(MAX_FILE_BYTES) + ")";
    return false;
  }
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
