/*
 * Supplies the placeholder, partial copy, text form and equality of a campaign. Each of these
 * lists the fields by hand, so a new field has to be considered in all of them.
 */
#include "mobile/crosspromotion/Campain.h"

#include <cmath>

#include "mobile/crosspromotion/NumberText.h"

namespace mobile::crosspromotion {

Campain Campain::empty() {
  Campain c;
  // The id, interval, maximum and moment are all -1 to mark the placeholder, but the showing count
  // starts at 0.
  c._id = "-1";
  c._crossPromotionEnum = "";
  c._interval = -1;
  c._crossPromotionValue = "";
  c._imageURL = "";
  c._updateDateToShow = -1;
  c._maxVisualization = -1;
  c._currentVisualization = 0;
  return c;
}

// Leaves _id and _updateDateToShow alone, so the target keeps its identity and its moment. The
// showing count is taken over: copying from a freshly parsed campaign sets it to 0.
void Campain::copy(const Campain& other) {
  _interval = other._interval;
  _crossPromotionEnum = other._crossPromotionEnum;
  _crossPromotionValue = other._crossPromotionValue;
  _imageURL = other._imageURL;
  _maxVisualization = other._maxVisualization;
  _lastUpdate = other._lastUpdate;
  _currentVisualization = other._currentVisualization;
}

std::string Campain::toString() const {
  // Texts are joined without quotes or escapes, so the result is for reading and cannot be parsed
  // back reliably.
  return "Campain{id: " + _id + ", crossPromotionEnum: " + _crossPromotionEnum +
         ", interval: " + std::to_string(_interval) + ", crossPromotionValue: " + _crossPromotionValue +
         ", imageURL: " + _imageURL + ", maxVisualization: " + std::to_string(_maxVisualization) +
         ", currentVisualization: " + std::to_string(_currentVisualization) +
         ", lastUpdate: " + std::to_string(_lastUpdate) + ", updateDateToShow: " + numberText(_updateDateToShow) + "}";
}

bool operator==(const Campain& a, const Campain& b) {
  // NaN is unequal even to itself, so without the second test a campaign whose moment is NaN would
  // differ from its own copy.
  const bool sameMoment = a._updateDateToShow == b._updateDateToShow ||
                          (std::isnan(a._updateDateToShow) && std::isnan(b._updateDateToShow));
  return sameMoment && a._id == b._id && a._crossPromotionEnum == b._crossPromotionEnum && a._interval == b._interval &&
         a._crossPromotionValue == b._crossPromotionValue && a._imageURL == b._imageURL &&
         a._maxVisualization == b._maxVisualization && a._currentVisualization == b._currentVisualization &&
         a._lastUpdate == b._lastUpdate;
}

}  // namespace mobile::crosspromotion
