#pragma once
// The last accepted advertising configuration as a typed record of the shared-object store:
// every field of the model, including its parameters, under sealed members named as the
// model's fields.

#include <optional>
#include <string_view>

#include "mobile/ads/service/SmartAdModel.h"
#include "mobile/sharedObject/SharedObjectStore.h"
#include "platform/codec/AmfValue.h"

namespace mobile::sharedObject {

template <>
struct RecordType<ads::service::SmartAdModel> {
  static constexpr std::string_view QUALIFIED_NAME = "mobile.ads.service.SmartAdModel";
  static constexpr std::string_view PARAMETER_NAME = "mobile.ads.service.Parameter";
  static constexpr std::string_view ATTRIBUTE_NAME = "mobile.ads.service.BannerAttributeConfig";

  static platform::codec::AmfObject toAmf(const ads::service::SmartAdModel& model);
  // None when a field is missing or of another kind: a record written by this code has them all.
  static std::optional<ads::service::SmartAdModel> fromAmf(const platform::codec::AmfObject& object);
};

}  // namespace mobile::sharedObject
