// A persistent store's file ("<name>.store.json" in the private storage) as the game opens it at
// start-up, in a folder of its own under the temporary directory. Whatever the file holds, the
// store must open as an object, keep the file's bytes on disk (in place or kept aside), hold
// nothing the file does not, and read back what it saves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/PrivateStorage.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::io::KeyValueStore;
using platform::io::PrivateStorage;

constexpr const char* kStoreName = "fuzz";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  fuzz_support::makeScratchFolder("store");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = fuzz_support::scratchFolder() / KeyValueStore::fileNameFor(kStoreName);
  fuzz_support::emptyScratchFolder();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  PrivateStorage storage(fuzz_support::scratchFolder());
  const auto store = KeyValueStore::open(storage, kStoreName);
  if (!store || !store->entries().is_object()) std::abort();
  // The player's bytes are never lost: an unreadable file is only moved out of the way.
  const auto kept = fuzz_support::keptCopies(file);
  if (kept.size() > 1) std::abort();
  if (fuzz_support::readFile(file) != bytes && (kept.empty() || fuzz_support::readFile(kept.front()) != bytes))
    std::abort();
  if (!store->entries().empty()) {
    const auto parsed = nlohmann::json::parse(bytes, nullptr, false);
    if (parsed.is_discarded() || parsed != store->entries()) std::abort();
  }

  store->set("fuzz-probe", nlohmann::json::array({1, "two"}));
  std::string error;
  if (!store->flush(error)) {
    std::fprintf(stderr, "flush failed: %s\n", error.c_str());
    std::abort();
  }
  const auto reopened = KeyValueStore::open(storage, kStoreName);
  if (!reopened || reopened->entries() != store->entries()) std::abort();
  return 0;
}
