// The server's cross-promotion campaign document as the game reads it. Whatever the bytes,
// reading never crashes, a refused document gives no campaign, and an accepted one has an id,
// a fresh showing count, no moment yet, and survives being stored and read back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mobile/crosspromotion/CampaignParser.h"
#include "mobile/crosspromotion/CrosspromotionRecords.h"
#include "platform/core/Log.h"

using mobile::crosspromotion::Campain;
using mobile::crosspromotion::parseCampaign;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto campaign = parseCampaign(text);
  if (!campaign) return 0;
  if (size > mobile::crosspromotion::MAX_CAMPAIGN_BYTES) std::abort();
  if (campaign->id().empty() || campaign->currentVisualization() != 0) std::abort();
  if (!std::isnan(campaign->updateDateToShow())) std::abort();
  using Record = mobile::sharedObject::RecordType<Campain>;
  const auto back = Record::fromAmf(Record::toAmf(*campaign));
  if (!back || !(*back == *campaign)) std::abort();
  const auto again = parseCampaign(text);
  if (!again || !(*again == *campaign)) std::abort();
  return 0;
}
