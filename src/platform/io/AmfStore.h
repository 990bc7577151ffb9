#pragma once
// A named persistent store of AMF 3 values in the private storage: one file "<name>.sol" holding
// one AMF 3 value, an anonymous object whose dynamic members are the entries. Changes stay in
// memory until write().

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/codec/AmfValue.h"
#include "platform/io/PrivateStorage.h"

namespace platform::io {

class AmfStore {
 public:
  // Far above any real store: the largest holds a promotion picture of a few megabytes. A larger
  // file is unusable and is not read, and entries that would write one are not written.
  static constexpr std::size_t MAX_FILE_BYTES = 16u * 1024u * 1024u;
  // For the file and for byte blocks read from its entries. The store's own object is level 1.
  static constexpr codec::Amf3Limits LIMITS{.maxDepth = 64, .maxDecodedBytes = 4 * MAX_FILE_BYTES};

  // What open found; `message` says it in a sentence naming the store, empty when nothing needs
  // telling (the store was read, or there was none).
  struct Opening {
    enum class Kind {
      Read,       // the file was read, or there was none yet
      KeptAside,  // the file was unusable and was moved out of the way: the store starts empty
      LeftAsIs,   // the file stays where it is (unreadable, or could not be moved): no writes
      BadName,    // the name could leave the folder: nothing is read or written
    };
    Kind kind = Kind::Read;
    std::string message;
  };

  // Opens (or starts) the store `name`; never fails, opening() tells what happened. Nothing is
  // written here. `storage` must outlive the store.
  AmfStore(PrivateStorage& storage, std::string name);

  // Not empty, no path separator, no "..".
  static bool isAcceptableName(std::string_view name);
  static std::string fileNameFor(std::string_view name);

  const std::string& name() const { return _name; }
  const std::string& fileName() const { return _fileName; }
  const Opening& opening() const { return _opening; }

  // In the order they were first set (or read from the file).
  const std::vector<codec::AmfMember>& entries() const { return _entries; }
  // The entry's value; null when absent.
  const codec::AmfValue* find(std::string_view key) const;
  // Replaces the entry's value or adds it at the end. False, with the reason, for an empty key
  // or a value nested deeper than the store may hold; the entry keeps what it held.
  bool set(std::string key, codec::AmfValue value, std::string& error);
  void clear();
  bool hasUnsavedChanges() const { return _dirty; }

  // Writes every entry atomically when anything changed since the last write; also when
  // `always` is set. The file is checked to read back within MAX_FILE_BYTES and LIMITS first:
  // when it would not, the file there keeps what it holds.
  bool write(std::string& error, bool always = false);
  // Why nothing may be written in this session; empty while writes are allowed.
  const std::string& writeRefusal() const { return _writeRefusal; }

 private:
  void load();
  void keepAside(const std::string& reason);
  void leaveAsIs(const std::string& reason);

  PrivateStorage& _storage;
  std::string _name;
  std::string _fileName;
  std::vector<codec::AmfMember> _entries;
  bool _dirty = false;
  std::string _writeRefusal;
  Opening _opening;
};

}  // namespace platform::io
