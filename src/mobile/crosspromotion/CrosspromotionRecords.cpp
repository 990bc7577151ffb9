#include "mobile/crosspromotion/CrosspromotionRecords.h"

#include <cmath>
#include <string>
#include <utility>

namespace mobile::sharedObject {
namespace {

using crosspromotion::Campain;
using crosspromotion::ImageCache;
using platform::codec::AmfObject;
using platform::codec::AmfValue;

// Reads members of one object; the first unusable one makes the whole read fail.
class Reader {
 public:
  explicit Reader(const AmfObject& object) : _object(object) {}
  bool ok() const { return _ok; }

  std::string text(std::string_view name) {
    const AmfValue* value = _object.find(name);
    if (value && value->asString()) return *value->asString();
    _ok = false;
    return {};
  }
  std::int32_t integer(std::string_view name) {
    const AmfValue* value = _object.find(name);
    if (value && value->asInt32()) return *value->asInt32();
    _ok = false;
    return 0;
  }
  double number(std::string_view name) {
    const AmfValue* value = _object.find(name);
    if (value && value->asNumber()) return *value->asNumber();
    _ok = false;
    return 0;
  }
  // A whole number from 0 to 2^32 - 1.
  std::uint32_t unsignedInteger(std::string_view name) {
    const double n = number(name);
    if (n >= 0 && n <= 4294967295.0 && n == std::trunc(n)) return static_cast<std::uint32_t>(n);
    _ok = false;
    return 0;
  }
  const platform::codec::AmfBytes* bytes(std::string_view name) {
    const AmfValue* value = _object.find(name);
    if (value && value->asBytes()) return value->asBytes();
    _ok = false;
    return nullptr;
  }

 private:
  const AmfObject& _object;
  bool _ok = true;
};

}  // namespace

AmfObject RecordType<Campain>::toAmf(const Campain& c) {
  return AmfObject::sealed(std::string(QUALIFIED_NAME),
                           {{"id", AmfValue::string(c.id())},
                            {"crossPromotionEnum", AmfValue::string(c.crossPromotionEnum())},
                            {"interval", AmfValue::integer(c.interval())},
                            {"crossPromotionValue", AmfValue::string(c.crossPromotionValue())},
                            {"imageURL", AmfValue::string(c.imageURL())},
                            {"maxVisualization", AmfValue::integer(c.maxVisualization())},
                            {"currentVisualization", AmfValue::integer(c.currentVisualization())},
                            {"lastUpdate", AmfValue::integer(c.lastUpdate())},
                            {"updateDateToShow", AmfValue::number(c.updateDateToShow())}});
}

std::optional<Campain> RecordType<Campain>::fromAmf(const AmfObject& object) {
  Reader r(object);
  Campain c;
  c.setId(r.text("id"));
  c.setCrossPromotionEnum(r.text("crossPromotionEnum"));
  c.setInterval(r.integer("interval"));
  c.setCrossPromotionValue(r.text("crossPromotionValue"));
  c.setImageURL(r.text("imageURL"));
  c.setMaxVisualization(r.integer("maxVisualization"));
  c.setCurrentVisualization(r.integer("currentVisualization"));
  c.setLastUpdate(r.integer("lastUpdate"));
  c.setUpdateDateToShow(r.number("updateDateToShow"));
  if (!r.ok()) return std::nullopt;
  return c;
}

AmfObject RecordType<ImageCache>::toAmf(const ImageCache& cache) {
  return AmfObject::sealed(std::string(QUALIFIED_NAME), {{"width", AmfValue::number(cache.width)},
                                                         {"height", AmfValue::number(cache.height)},
                                                         {"pixels", AmfValue::bytes(cache.pixels)}});
}

std::optional<ImageCache> RecordType<ImageCache>::fromAmf(const AmfObject& object) {
  Reader r(object);
  ImageCache cache;
  cache.width = r.unsignedInteger("width");
  cache.height = r.unsignedInteger("height");
  const auto* pixels = r.bytes("pixels");
  if (!r.ok()) return std::nullopt;
  cache.pixels = *pixels;
  if (!cache.holdsPicture()) return std::nullopt;
  return cache;
}

}  // namespace mobile::sharedObject
