/*
 * Translates campaigns and cached pictures to and from the sealed AMF objects that the
 * shared-object store keeps. Each toAmf() names the fields that the matching fromAmf() reads back,
 * so a field renamed on one side alone makes stored records unreadable. Reading is all or nothing:
 * one failed field yields no record.
 */
#include "mobile/crosspromotion/CrosspromotionRecords.h"

#include "mobile/sharedObject/RecordReader.h"

#include <string>
#include <utility>

namespace mobile::sharedObject {
namespace {

using crosspromotion::Campain;
using crosspromotion::ImageCache;
using platform::codec::AmfObject;
using platform::codec::AmfValue;

using Reader = RecordReader;

}  // namespace

// updateDateToShow goes out as a number, not an integer: it may be NaN, and milliseconds since the
// epoch do not fit in 32 bits.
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
  // One check after the last read covers the whole record, so a half-filled campaign is never
  // returned.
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
  // The pointer is followed only once ok() has confirmed the reads.
  cache.pixels = *pixels;
  // Fields of the right kind may still not fit together, so the cache itself decides whether they
  // make a whole picture.
  if (!cache.holdsPicture()) return std::nullopt;
  return cache;
}

}  // namespace mobile::sharedObject
