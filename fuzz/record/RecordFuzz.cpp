// The bytes of savegame.bin as the store reads them at start-up: inflate, decode, take the
// record. Whatever the file holds, reading it must neither crash nor give a record that does not
// survive its own save.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "sudoku/utils/PlayerRecordCodec.h"

using sudoku::utils::PlayerRecordCodec;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Kept-default lines would drown the fuzzer's own output.
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto record = PlayerRecordCodec::decode({data, size}, error);
  if (!record) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const auto saved = PlayerRecordCodec::encode(*record);
  if (saved.empty()) std::abort();
  const auto reloaded = PlayerRecordCodec::decode(saved, error);
  if (!reloaded || *reloaded != *record) std::abort();
  return 0;
}
