#include "mobile/ads/controller/FatFingerRecord.h"

#include <cmath>

#include "platform/codec/Amf3.h"
#include "platform/codec/Deflate.h"

namespace mobile::ads::controller {
namespace {

using platform::codec::AmfMember;
using platform::codec::AmfObject;
using platform::codec::AmfValue;

// One flat object: the limits only stop hostile files from costing much.
constexpr platform::codec::Amf3Limits kLimits{.maxDepth = 2, .maxDecodedBytes = 64u * 1024u};

}  // namespace

std::vector<std::uint8_t> FatFingerRecord::encode() const {
  std::vector<AmfMember> members;
  if (fsRemaining) members.push_back({FS_REMAINING, AmfValue::number(*fsRemaining)});
  const auto amf = platform::codec::encodeAmf3(AmfValue(AmfObject::sealed(CLASS_NAME, std::move(members))));
  if (amf.empty()) return {};
  return platform::codec::deflateRaw(amf);
}

std::optional<FatFingerRecord> FatFingerRecord::decode(std::span<const std::uint8_t> bytes, std::string& error) {
  std::string reason;
  const auto inflated = platform::codec::inflateRaw(bytes, MAX_INFLATED_BYTES, &reason);
  if (!inflated) {
    error = "it does not inflate: " + reason;
    return std::nullopt;
  }
  const auto value = platform::codec::decodeAmf3(*inflated, &reason, kLimits);
  if (!value) {
    error = "it does not decode as AMF 3: " + reason;
    return std::nullopt;
  }
  const AmfObject* object = value->asObject();
  if (!object) {
    error = "it holds no object";
    return std::nullopt;
  }
  FatFingerRecord record;
  if (const AmfValue* remaining = object->find(FS_REMAINING)) {
    const auto number = remaining->asNumber();
    if (!number || !std::isfinite(*number)) {
      error = std::string("its ") + FS_REMAINING + " is not a number";
      return std::nullopt;
    }
    record.fsRemaining = *number;
  }
  return record;
}

}  // namespace mobile::ads::controller
