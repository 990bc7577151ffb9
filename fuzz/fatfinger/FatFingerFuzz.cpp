// The bytes of adconf.bin as the ad controller reads them at start-up: inflate, decode, take the
// record. Whatever the file holds, reading it must neither crash nor give a record that does not
// survive its own save.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mobile/ads/controller/FatFingerRecord.h"
#include "platform/core/Log.h"

using mobile::ads::controller::FatFingerRecord;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto record = FatFingerRecord::decode({data, size}, error);
  if (!record) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const auto saved = record->encode();
  if (saved.empty()) std::abort();
  const auto reloaded = FatFingerRecord::decode(saved, error);
  if (!reloaded || *reloaded != *record) std::abort();
  return 0;
}
