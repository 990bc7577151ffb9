#pragma once
// A small named persistent key/object store, one per application and name: the same name opens
// the same entries in a later run. Plain values are kept as they are; typed records are
// serialised into a byte block under their qualified name.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/codec/Amf3.h"
#include "platform/codec/AmfValue.h"
#include "platform/io/AmfStore.h"
#include "platform/io/PrivateStorage.h"

namespace mobile::sharedObject {

// How a record type turns into a typed AMF object and back; one specialisation per type:
//   static constexpr std::string_view QUALIFIED_NAME = "mobile.ads.service.SmartAdModel";
//   static platform::codec::AmfObject toAmf(const T&);                 // sealed members, all fields
//   static std::optional<T> fromAmf(const platform::codec::AmfObject&); // none when a field is unusable
template <typename T>
struct RecordType;

class SharedObjectStore {
 public:
  // Opens the store `storeName`. Nothing is written here. `storage` outlives the store.
  SharedObjectStore(platform::io::PrivateStorage& storage, std::string storeName);
  // Writes plain values not yet written.
  ~SharedObjectStore();
  SharedObjectStore(const SharedObjectStore&) = delete;
  SharedObjectStore& operator=(const SharedObjectStore&) = delete;

  // Makes the record types known; reading or writing a type not made known is refused.
  template <typename... T>
  void registerTypes() {
    (_types.insert(std::string(RecordType<T>::QUALIFIED_NAME)), ...);
  }

  // The entry as stored; none when absent.
  std::optional<platform::codec::AmfValue> readObject(const std::string& name) const;
  // The entry must be a byte block holding a serialised T (registered); else none (with a log
  // line unless the entry is absent).
  template <typename T>
  std::optional<T> readObject(const std::string& name) const {
    const std::string_view type = RecordType<T>::QUALIFIED_NAME;
    if (!isRegistered(type, name, "read")) return std::nullopt;
    auto object = recordObject(name, type);
    if (!object) return std::nullopt;
    auto record = RecordType<T>::fromAmf(*object);
    if (!record) warn("entry '" + name + "' of store '" + storeName() + "' holds an unusable " + std::string(type));
    return record;
  }

  // Plain value (text, integer, number, bool, byte block, array, untyped object): stored in the
  // entry, written to disk later (flush, destructor). A value that cannot be stored (an empty
  // name, nested too deep) is refused with a log line, and the entry keeps what it held.
  void writeObject(const std::string& name, platform::codec::AmfValue value);
  // Typed record: serialised into a byte block under its qualified name, stored, and the whole
  // store written at once. False (with a log line) when it is refused or not written to disk;
  // a record refused for its type or content is not stored at all.
  template <typename T>
  bool writeObject(const std::string& name, const T& record) {
    const std::string_view type = RecordType<T>::QUALIFIED_NAME;
    if (!isRegistered(type, name, "written")) return false;
    platform::codec::AmfObject object = RecordType<T>::toAmf(record);
    object.className = std::string(type);
    return writeRecord(name, std::move(object));
  }

  // Empties the store and writes it.
  void clear();
  // Writes pending plain values; false (with a log line) when the write failed.
  bool flush();

  const std::string& storeName() const { return _store.name(); }

 private:
  bool isRegistered(std::string_view type, const std::string& entry, std::string_view action) const;
  // The typed object held in the entry's byte block when it names `type`; none otherwise.
  std::optional<platform::codec::AmfObject> recordObject(const std::string& name, std::string_view type) const;
  bool writeRecord(const std::string& name, platform::codec::AmfObject object);
  bool write(bool always);
  static void warn(const std::string& message);

  platform::io::AmfStore _store;
  std::set<std::string, std::less<>> _types;
};

}  // namespace mobile::sharedObject
