/*
 * Keeps a store's entries in memory between one read at construction and the writes asked for
 * later. The constructor checks the name and calls load(), which fills the entries from the file
 * or, if that is unusable, records the reason in _opening. Where the file must not be touched,
 * _writeRefusal is set as well, and write() then saves nothing while find() and set() go on
 * working in memory. set() and clear() mark the store dirty, and a successful write() takes the
 * mark away.
 */
#include "platform/io/AmfStore.h"

#include <algorithm>
#include <utility>

#include "platform/io/ContainedPath.h"

namespace platform::io {
namespace {

using codec::AmfMember;
using codec::AmfValue;

// The levels `value` takes (1 for a plain value), counted no further than one past `limit`, so
// that the walk stays shallow however deep the value goes.
std::size_t heightOf(const AmfValue& value, std::size_t limit) {
  if (limit == 0) return 1;
  std::size_t deepest = 0;
  const auto visit = [&](const AmfValue& child) {
    deepest = std::max(deepest, heightOf(child, limit - 1));
    // Once a child reaches the limit the result is limit + 1 whatever the rest holds, so the walk
    // stops.
    return deepest < limit;
  };
  const auto visitMembers = [&](const std::vector<AmfMember>& members) {
    for (const AmfMember& m : members) {
      if (!visit(m.value)) return false;
    }
    return true;
  };
  if (const auto* array = value.asArray()) {
    for (const AmfValue& v : array->dense) {
      if (!visit(v)) break;
    }
    visitMembers(array->associative);
  } else if (const auto* object = value.asObject()) {
    if (visitMembers(object->sealedMembers)) visitMembers(object->dynamicMembers);
  }
  return deepest + 1;
}

// The entries of a file: a later member of the same name replaces an earlier one, as an
// assignment would.
std::vector<AmfMember> entriesOf(std::vector<AmfMember> members) {
  std::vector<AmfMember> entries;
  entries.reserve(members.size());
  // Members a=1, b=2, a=3 become a=3, b=2: the first position stays and the last value wins.
  for (AmfMember& m : members) {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const AmfMember& e) { return e.name == m.name; });
    if (it != entries.end()) {
      it->value = std::move(m.value);
    } else {
      entries.push_back(std::move(m));
    }
  }
  return entries;
}

}  // namespace

bool AmfStore::isAcceptableName(std::string_view name) { return isPlainFileName(name); }

std::string AmfStore::fileNameFor(std::string_view name) { return std::string(name) + ".sol"; }

AmfStore::AmfStore(PrivateStorage& storage, std::string name)
    : _storage(storage), _name(std::move(name)), _fileName(fileNameFor(_name)) {
  if (!isAcceptableName(_name)) {
    _writeRefusal = "the store's name could leave the storage folder";
    _opening = {Opening::Kind::BadName, "refused store name '" + _name + "'; it is kept in memory only"};
    return;
  }
  load();
}

void AmfStore::load() {
  ReadFailure failure;
  const auto bytes = _storage.readBytes(_fileName, MAX_FILE_BYTES, failure);
  if (!bytes) {
    switch (failure.kind) {
      // No file is the normal first start: no message and no refusal, so a later write() creates
      // it.
      case ReadFailure::Kind::Missing: return;
      case ReadFailure::Kind::NotAFile:
      case ReadFailure::Kind::TooLarge: keepAside(failure.message); return;
      case ReadFailure::Kind::System: leaveAsIs(failure.message); return;
    }
  }
  std::string error;
  auto value = codec::decodeAmf3(*bytes, &error, LIMITS);
  if (!value) {
    keepAside("not AMF 3: " + error);
    return;
  }
  auto* object = value->asObject();
  // Class names and sealed members have no place among the entries; accepting them would lose them
  // at the next write().
  if (!object || !object->className.empty() || !object->sealedMembers.empty()) {
    keepAside("not an object of entries");
    return;
  }
  _entries = entriesOf(std::move(object->dynamicMembers));
}

// The file may well be intact and the fault a passing one: it stays for a later start to read.
void AmfStore::leaveAsIs(const std::string& reason) {
  _writeRefusal = "the file there could not be read and is kept as it is";
  _opening = {Opening::Kind::LeftAsIs,
              "store '" + _name + "' cannot be read (" + reason +
                  "); it is left as it is, and this session starts empty and saves nothing to it"};
}

void AmfStore::keepAside(const std::string& reason) {
  std::string error;
  // Once the old file is moved away its name is free, so no refusal is set and write() may start a
  // new one.
  if (const auto kept = _storage.keepAside(_fileName, error)) {
    _opening = {Opening::Kind::KeptAside,
                "store '" + _name + "' is unreadable (" + reason + "); kept aside as '" + *kept + "', starting empty"};
    return;
  }
  _writeRefusal = "the unreadable file there is kept as it is";
  _opening = {Opening::Kind::LeftAsIs, "store '" + _name + "' is unreadable (" + reason +
                                           ") and could not be kept aside (" + error +
                                           "); starting empty, and nothing is saved over it"};
}

const AmfValue* AmfStore::find(std::string_view key) const {
  const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const AmfMember& e) { return e.name == key; });
  return it == _entries.end() ? nullptr : &it->value;
}

bool AmfStore::set(std::string key, AmfValue value, std::string& error) {
  if (key.empty()) {
    error = "an entry needs a name";
    return false;
  }
  // The store's object is the first level; a deeper file would not be read back.
  const std::size_t levels = LIMITS.maxDepth - 1;
  // With maxDepth 64 a value may take 63 levels; a plain value takes 1 and an array of plain
  // values 2. The check comes before any change, so a refusal leaves the entry and _dirty alone.
  if (heightOf(value, levels) > levels) {
    error = "the value of '" + key + "' is nested deeper than " + std::to_string(levels) + " levels";
    return false;
  }
  const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const AmfMember& e) { return e.name == key; });
  if (it != _entries.end()) {
    it->value = std::move(value);
  } else {
    _entries.push_back({std::move(key), std::move(value)});
  }
  _dirty = true;
  return true;
}

void AmfStore::clear() {
  _entries.clear();
  _dirty = true;
}

bool AmfStore::write(std::string& error, bool always) {
  if (!_dirty && !always) return true;
  if (!_writeRefusal.empty()) {
    error = _writeRefusal;
    return false;
  }
  const auto bytes = codec::encodeAmf3(AmfValue(codec::AmfObject::anonymous(_entries)));
  // Even an object without entries takes some bytes in AMF 3, so empty output means the encoding
  // failed.
  if (bytes.empty()) {
    error = "the entries cannot be written as AMF 3";
    return false;
  }
  // A file the next start would refuse to read: the one there keeps what it holds.
  if (bytes.size() > MAX_FILE_BYTES) {
    error = "the entries take " + std::to_string(bytes.size()) + " bytes, more than a store may hold (" +
            std::to_string(MAX_FILE_BYTES) + ")";
    return false;
  }
  std::string reason;
  // The same limits as in load(). set() checks only the depth of one value, so the decoded size of
  // all entries together is first tested here.
  if (!codec::decodeAmf3(bytes, &reason, LIMITS)) {
    error = "the entries would not read back: " + reason;
    return false;
  }
  if (!_storage.writeAtomic(_fileName, bytes, error)) return false;
  // Reached only after a successful write, so after a failure the changes stay pending and write()
  // can be tried again.
  _dirty = false;
  return true;
}

}  // namespace platform::io
