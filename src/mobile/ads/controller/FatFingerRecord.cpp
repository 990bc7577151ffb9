/*
 * Converts the fat finger schedule's remaining time into the bytes of its save file and back.
 * encode puts the field, when it is set, into one sealed object and compresses it; decode reverses
 * that and stops at the first step that fails, leaving the reason in error.
 */
#include "mobile/ads/controller/FatFingerRecord.h"

#include <cmath>

#include "platform/codec/DeflatedAmf3.h"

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
  return platform::codec::encodeDeflatedAmf3(AmfValue(AmfObject::sealed(CLASS_NAME, std::move(members))));
}

std::optional<FatFingerRecord> FatFingerRecord::decode(std::span<const std::uint8_t> bytes, std::string& error) {
  const auto value = platform::codec::decodeDeflatedAmf3(bytes, MAX_INFLATED_BYTES, kLimits, error);
  if (!value) return std::nullopt;
  const AmfObject* object = value->asObject();
  if (!object) {
    error = "it holds no object";
    return std::nullopt;
  }
  FatFingerRecord record;
  // A missing field is no failure: fsRemaining stays empty and the schedule then starts a whole
  // interval.
  if (const AmfValue* remaining = object->find(FS_REMAINING)) {
    const auto number = remaining->asNumber();
    // A NaN would slip past the controller's test for 0 or less, so it is refused here.
    if (!number || !std::isfinite(*number)) {
      error = std::string("its ") + FS_REMAINING + " is not a number";
      return std::nullopt;
    }
    record.fsRemaining = *number;
  }
  return record;
}

}  // namespace mobile::ads::controller
