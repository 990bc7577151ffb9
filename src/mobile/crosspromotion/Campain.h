#pragma once
// One cross-promotion campaign as the game keeps it: what the server sent, plus how often it has
// been shown and from when its next interval counts.

#include <cstdint>
#include <limits>
#include <string>

namespace mobile::crosspromotion {

class Campain {
 public:
  // The only kind whose picture is loaded and shown.
  static constexpr const char* DIRECT_LINK = "DIRECT_LINK";

  // What an empty answer of the server stands for: a campaign that is never shown.
  static Campain empty();

  const std::string& id() const { return _id; }
  void setId(std::string v) { _id = std::move(v); }
  const std::string& crossPromotionEnum() const { return _crossPromotionEnum; }
  void setCrossPromotionEnum(std::string v) { _crossPromotionEnum = std::move(v); }
  // Days between two showings.
  std::int32_t interval() const { return _interval; }
  void setInterval(std::int32_t v) { _interval = v; }
  // The link opened when the picture is tapped.
  const std::string& crossPromotionValue() const { return _crossPromotionValue; }
  void setCrossPromotionValue(std::string v) { _crossPromotionValue = std::move(v); }
  const std::string& imageURL() const { return _imageURL; }
  void setImageURL(std::string v) { _imageURL = std::move(v); }
  std::int32_t maxVisualization() const { return _maxVisualization; }
  void setMaxVisualization(std::int32_t v) { _maxVisualization = v; }
  std::int32_t currentVisualization() const { return _currentVisualization; }
  void setCurrentVisualization(std::int32_t v) { _currentVisualization = v; }
  // The server's change stamp.
  std::int32_t lastUpdate() const { return _lastUpdate; }
  void setLastUpdate(std::int32_t v) { _lastUpdate = v; }
  // Milliseconds since the epoch from which the next interval counts; NaN until first set.
  double updateDateToShow() const { return _updateDateToShow; }
  void setUpdateDateToShow(double v) { _updateDateToShow = v; }

  // Takes what the server may change of a campaign from `other`, its showing count included;
  // the id and the moment of the last showing stay.
  void copy(const Campain& other);
  // Nothing to release: the record owns no resources.
  void dispose() {}

  std::string toString() const;

  // NaN moments compare equal, so a record read back equals the one written.
  friend bool operator==(const Campain& a, const Campain& b);

 private:
  std::string _id;
  std::string _crossPromotionEnum;
  std::int32_t _interval = 0;
  std::string _crossPromotionValue;
  std::string _imageURL;
  std::int32_t _maxVisualization = 0;
  std::int32_t _currentVisualization = 0;
  std::int32_t _lastUpdate = 0;
  double _updateDateToShow = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace mobile::crosspromotion
