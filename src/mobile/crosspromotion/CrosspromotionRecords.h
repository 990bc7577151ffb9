#pragma once
// The campaign and its picture as typed records of the shared-object store.

#include <optional>
#include <string_view>

#include "mobile/crosspromotion/Campain.h"
#include "mobile/crosspromotion/ImageCache.h"
#include "mobile/sharedObject/SharedObjectStore.h"
#include "platform/codec/AmfValue.h"

namespace mobile::sharedObject {

template <>
struct RecordType<crosspromotion::Campain> {
  static constexpr std::string_view QUALIFIED_NAME = "mobile.crosspromotion.Campain";
  static platform::codec::AmfObject toAmf(const crosspromotion::Campain& campaign);
  // None when a field is missing or of another kind.
  static std::optional<crosspromotion::Campain> fromAmf(const platform::codec::AmfObject& object);
};

template <>
struct RecordType<crosspromotion::ImageCache> {
  static constexpr std::string_view QUALIFIED_NAME = "mobile.crosspromotion.ImageCache";
  static platform::codec::AmfObject toAmf(const crosspromotion::ImageCache& cache);
  // None unless the record holds a whole picture.
  static std::optional<crosspromotion::ImageCache> fromAmf(const platform::codec::AmfObject& object);
};

}  // namespace mobile::sharedObject
