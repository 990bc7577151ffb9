// The server's advertising configuration document as the game reads it. Whatever the bytes,
// reading never crashes, a refused document gives no model, an accepted one keeps the model's
// rules (validated times, known criterion) and survives being stored and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mobile/ads/service/SmartAdModelParser.h"
#include "mobile/ads/service/SmartAdModelRecord.h"
#include "platform/core/Log.h"

namespace {

using mobile::ads::service::FullbannerType;
using mobile::ads::service::SmartAdModel;
using mobile::ads::service::SmartAdModelParser;

// -1 (never set) or at least 1 (set through its setter).
bool isTime(std::int32_t value) { return value == -1 || value >= 1; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto model = SmartAdModelParser::toSmartAdModel(text);
  if (!model) return 0;
  if (size > SmartAdModelParser::MAX_DOCUMENT_BYTES) std::abort();
  if (model->version() == -1) std::abort();  // an accepted document always sets it
  if (!isTime(model->bannerTimeInGameSP()) || !isTime(model->bannerTimeInGameMP()) ||
      !isTime(model->bannerTimeMenu()) || !isTime(model->fullBannerValue())) {
    std::abort();
  }
  const std::string& type = model->fullBannerType();
  if (!type.empty() && type != FullbannerType::TIME_IN_SECONDS && type != FullbannerType::TOTAL_ITERATIONS) {
    std::abort();
  }
  using Record = mobile::sharedObject::RecordType<SmartAdModel>;
  const auto back = Record::fromAmf(Record::toAmf(*model));
  if (!back || *back != *model) std::abort();
  if (SmartAdModelParser::toSmartAdModel(text) != model) std::abort();
  if (model->toString().empty()) std::abort();
  return 0;
}
