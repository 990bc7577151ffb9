// A named store's file ("<name>.sol" in the private storage) as the game opens it, in a folder of
// its own under the temporary directory. Whatever the file holds, the store must open, keep the
// file's bytes on disk (in place or kept aside), give back exactly the entries the file holds,
// read every entry as a record without harm, and read back what it saves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/sharedObject/SharedObjectStore.h"
#include "platform/codec/Amf3.h"
#include "platform/core/Log.h"
#include "platform/io/AmfStore.h"
#include "platform/io/PrivateStorage.h"
#include "support/ScratchFolder.h"

namespace fuzz_shared_object {

// A record of the kinds of fields real ones have.
struct Probe {
  std::string id;
  int count = 0;
  std::vector<std::string> tags;

  bool operator==(const Probe&) const = default;
};

}  // namespace fuzz_shared_object

template <>
struct mobile::sharedObject::RecordType<fuzz_shared_object::Probe> {
  static constexpr std::string_view QUALIFIED_NAME = "fuzz.Probe";
  static platform::codec::AmfObject toAmf(const fuzz_shared_object::Probe& p) {
    using platform::codec::AmfValue;
    platform::codec::AmfArray tags;
    for (const auto& t : p.tags) tags.dense.push_back(AmfValue::string(t));
    return platform::codec::AmfObject::sealed(
        std::string(QUALIFIED_NAME),
        {{"id", AmfValue::string(p.id)}, {"count", AmfValue::integer(p.count)}, {"tags", AmfValue(std::move(tags))}});
  }
  static std::optional<fuzz_shared_object::Probe> fromAmf(const platform::codec::AmfObject& o) {
    const auto* id = o.find("id");
    const auto* count = o.find("count");
    const auto* tags = o.find("tags");
    if (!id || !id->asString() || !count || !count->asInt32() || !tags || !tags->asArray()) return std::nullopt;
    fuzz_shared_object::Probe p{*id->asString(), *count->asInt32(), {}};
    for (const auto& t : tags->asArray()->dense) {
      if (!t.asString()) return std::nullopt;
      p.tags.push_back(*t.asString());
    }
    return p;
  }
};

namespace {

namespace fs = std::filesystem;
using fuzz_shared_object::Probe;
using mobile::sharedObject::SharedObjectStore;
using platform::codec::AmfMember;
using platform::codec::AmfValue;
using platform::io::AmfStore;
using platform::io::PrivateStorage;

constexpr const char* kStoreName = "fuzz";

// The entries the bytes hold as a store file, by the codec alone: none when they are no store.
std::optional<std::vector<AmfMember>> entriesOf(std::span<const std::uint8_t> bytes) {
  auto value = platform::codec::decodeAmf3(bytes, nullptr, AmfStore::LIMITS);
  if (!value || !value->asObject()) return std::nullopt;
  const auto& object = *value->asObject();
  if (!object.className.empty() || !object.sealedMembers.empty()) return std::nullopt;
  return object.dynamicMembers;
}

// Whether `held` is what the last member of that name holds. Compared as bytes, so that a NaN
// equals itself.
bool holdsLast(const std::optional<AmfValue>& held, const std::vector<AmfMember>& members, const std::string& name) {
  const AmfValue* last = nullptr;
  for (const auto& m : members) {
    if (m.name == name) last = &m.value;
  }
  return held && last && platform::codec::encodeAmf3(*held) == platform::codec::encodeAmf3(*last);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  fuzz_support::makeScratchFolder("sharedobject");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = fuzz_support::scratchFolder() / AmfStore::fileNameFor(kStoreName);
  fuzz_support::emptyScratchFolder();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  const auto entries = entriesOf({data, size});

  PrivateStorage storage(fuzz_support::scratchFolder());
  {
    SharedObjectStore store(storage, kStoreName);
    store.registerTypes<Probe>();
    // The player's bytes are never lost: an unusable file is only moved out of the way.
    const auto kept = fuzz_support::keptCopies(file);
    if (kept.size() > (entries ? 0u : 1u)) std::abort();
    if (fuzz_support::readFile(entries ? file : kept.front()) != bytes) std::abort();

    if (entries) {
      for (const auto& m : *entries) {
        const auto held = store.readObject(m.name);
        if (!holdsLast(held, *entries, m.name)) std::abort();
        const auto record = store.readObject<Probe>(m.name);
        if (record && !held->asBytes()) std::abort();
      }
    }
    for (const char* name : {"campain", "null", "fuzz-probe"}) {
      if (!entries && store.readObject(name)) std::abort();
      (void)store.readObject<Probe>(name);
    }

    const Probe probe{"probe", 42, {"a", ""}};
    if (!store.writeObject("fuzz-probe", probe)) std::abort();
    store.writeObject("fuzz-plain", AmfValue::string("plain"));
  }
  SharedObjectStore reopened(storage, kStoreName);
  reopened.registerTypes<Probe>();
  if (reopened.readObject<Probe>("fuzz-probe") != Probe{"probe", 42, {"a", ""}}) std::abort();
  if (reopened.readObject("fuzz-plain") != AmfValue::string("plain")) std::abort();
  if (entries) {
    for (const auto& m : *entries) {
      if (m.name == "fuzz-probe" || m.name == "fuzz-plain") continue;
      if (!holdsLast(reopened.readObject(m.name), *entries, m.name)) std::abort();
    }
  }
  return 0;
}
