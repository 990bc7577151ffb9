// A persistent store's file ("<name>.store.json" in the private storage) as the game opens it at
// start-up, in a folder of its own under the temporary directory. Whatever the file holds, the
// store must open as an object, keep the file's bytes on disk (in place or kept aside), hold
// nothing the file does not, and read back what it saves.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/PrivateStorage.h"

namespace {

namespace fs = std::filesystem;
using platform::io::KeyValueStore;
using platform::io::PrivateStorage;

constexpr const char* kStoreName = "fuzz";

fs::path& folder() {
  static fs::path path;
  return path;
}

void removeFolder() {
  std::error_code ec;
  if (!folder().empty()) fs::remove_all(folder(), ec);
}

// Every save syncs the file and its folder, which on a disk would make the fuzzer twenty times
// slower: a memory-backed folder is taken when there is one and TMPDIR names no other.
fs::path temporaryRoot() {
  std::error_code ec;
  if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

void emptyFolder() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
}

// The copies kept aside beside `file` ("<file>.unreadable-<time stamp>").
std::vector<fs::path> keptCopies(const fs::path& file) {
  std::vector<fs::path> copies;
  const std::string prefix = file.filename().string() + ".unreadable";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder(), ec)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(entry.path());
  }
  return copies;
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  std::string pattern = (temporaryRoot() / "sudoku-fuzz-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  folder() = pattern;
  std::atexit(removeFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = folder() / KeyValueStore::fileNameFor(kStoreName);
  emptyFolder();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  PrivateStorage storage(folder());
  const auto store = KeyValueStore::open(storage, kStoreName);
  if (!store || !store->entries().is_object()) std::abort();
  // The player's bytes are never lost: an unreadable file is only moved out of the way.
  const auto kept = keptCopies(file);
  if (kept.size() > 1) std::abort();
  if (readFile(file) != bytes && (kept.empty() || readFile(kept.front()) != bytes)) std::abort();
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
