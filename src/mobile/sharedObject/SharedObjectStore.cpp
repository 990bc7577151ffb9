/*
 * Wraps an AmfStore and turns its failures into log warnings. Plain values go in and out as they
 * are, while a record is kept as a byte block holding one typed object in AMF 3, decoded and
 * checked against the wanted class name on reading. writeRecord() and clear() write the store at
 * once; writeObject() only changes it, and flush() or the destructor writes it later.
 */
#include "mobile/sharedObject/SharedObjectStore.h"

#include "platform/core/Log.h"

namespace mobile::sharedObject {
namespace {

constexpr std::string_view kComponent = "SharedObjectStore";

using platform::codec::AmfObject;
using platform::codec::AmfValue;
using platform::io::AmfStore;

}  // namespace

SharedObjectStore::SharedObjectStore(platform::io::PrivateStorage& storage, std::string storeName)
    : _store(storage, std::move(storeName)) {
  if (!_store.opening().message.empty()) warn(_store.opening().message);
}

SharedObjectStore::~SharedObjectStore() {
  if (_store.hasUnsavedChanges()) flush();
}

void SharedObjectStore::warn(const std::string& message) { platform::log::warn(kComponent, message); }

bool SharedObjectStore::isRegistered(std::string_view type, const std::string& entry, std::string_view action) const {
  if (_types.contains(type)) return true;
  warn("type '" + std::string(type) + "' is not registered with store '" + storeName() + "'; entry '" + entry +
       "' is not " + std::string(action));
  return false;
}

std::optional<AmfValue> SharedObjectStore::readObject(const std::string& name) const {
  const AmfValue* value = _store.find(name);
  if (!value) return std::nullopt;
  return *value;
}

// An absent entry gives an empty result without a warning; a wrong kind, undecodable bytes or
// another class name are each logged.
std::optional<AmfObject> SharedObjectStore::recordObject(const std::string& name, std::string_view type) const {
  const AmfValue* value = _store.find(name);
  if (!value) return std::nullopt;
  const std::string where = "entry '" + name + "' of store '" + storeName() + "'";
  const auto* block = value->asBytes();
  if (!block) {
    warn(where + " is no byte block; no " + std::string(type) + " read");
    return std::nullopt;
  }
  std::string error;
  auto decoded = platform::codec::decodeAmf3(*block, &error, AmfStore::LIMITS);
  if (!decoded) {
    warn(where + " cannot be read as a " + std::string(type) + ": " + error);
    return std::nullopt;
  }
  auto* object = decoded->asObject();
  if (!object || object->className != type) {
    const std::string held = !object                     ? "a plain value"
                             : object->className.empty() ? "an untyped object"
                                                         : "a " + object->className;
    warn(where + " holds " + held + ", not a " + std::string(type));
    return std::nullopt;
  }
  // decoded is local, so its object can be moved out instead of copied.
  return std::move(*object);
}

void SharedObjectStore::writeObject(const std::string& name, AmfValue value) {
  std::string error;
  if (!_store.set(name, std::move(value), error)) {
    warn("store '" + storeName() + "' refused entry '" + name + "': " + error);
  }
}

// The block is decoded once before it is stored, under the limits used for reading, so a record
// that could not be read again is refused and the earlier entry stays. False can also mean that
// set() took the entry but the write failed.
bool SharedObjectStore::writeRecord(const std::string& name, AmfObject object) {
  // Copied now, because object is moved away on the next line and the messages still need its
  // type.
  const std::string type = object.className;
  const auto block = platform::codec::encodeAmf3(AmfValue(std::move(object)));
  std::string error;
  if (block.empty()) {
    error = "the " + type + " cannot be written as AMF 3";
  } else if (!platform::codec::decodeAmf3(block, &error, AmfStore::LIMITS)) {
    error = "the " + type + " would not read back: " + error;
  } else if (_store.set(name, AmfValue::bytes(block), error)) {
    return write(false);
  }
  warn("store '" + storeName() + "' refused entry '" + name + "': " + error);
  return false;
}

void SharedObjectStore::clear() {
  _store.clear();
  write(true);
}

bool SharedObjectStore::flush() { return write(false); }

bool SharedObjectStore::write(bool always) {
  std::string error;
  if (_store.write(error, always)) return true;
  warn("cannot write store '" + storeName() + "': " + error);
  return false;
}

}  // namespace mobile::sharedObject
