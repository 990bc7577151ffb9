/*
 * Holds the texts and thresholds of a rate prompt as plain values, without checking them.
 * RateBoxDialog::create hands all of them to the extension when the box is made, while
 * RateBoxDialog::showDialog sends just the title, message and three labels. Changing a threshold
 * here afterwards therefore has no effect on a box that already exists.
 */
#pragma once
// The settings of the rate prompt: its texts and when it may be shown.

#include <cstdint>
#include <string>

namespace mobile::review {

class ReviewBoxConfig {
 public:
  // The text getters return references into this object: copy the text if it must outlive the
  // object or a later call of its setter.
  const std::string& iosAppId() const { return _iosAppId; }
  void setIosAppId(std::string value) { _iosAppId = std::move(value); }
  const std::string& title() const { return _title; }
  void setTitle(std::string value) { _title = std::move(value); }
  const std::string& message() const { return _message; }
  void setMessage(std::string value) { _message = std::move(value); }
  const std::string& rateNowLabel() const { return _rateNowLabel; }
  void setRateNowLabel(std::string value) { _rateNowLabel = std::move(value); }
  const std::string& declineLabel() const { return _declineLabel; }
  void setDeclineLabel(std::string value) { _declineLabel = std::move(value); }
  const std::string& neverAgainLabel() const { return _neverAgainLabel; }
  void setNeverAgainLabel(std::string value) { _neverAgainLabel = std::move(value); }

  // The four limits go to the extension by position, in the order declared here: launches, events,
  // days, cool-down. All are 32-bit integers, so swapping two would still compile.
  std::int32_t minLaunchAppToShowBox() const { return _minLaunchAppToShowBox; }
  void setMinLaunchAppToShowBox(std::int32_t value) { _minLaunchAppToShowBox = value; }
  std::int32_t minEventsCountToShowBox() const { return _minEventsCountToShowBox; }
  void setMinEventsCountToShowBox(std::int32_t value) { _minEventsCountToShowBox = value; }
  std::int32_t minDaysToShowBox() const { return _minDaysToShowBox; }
  void setMinDaysToShowBox(std::int32_t value) { _minDaysToShowBox = value; }
  std::int32_t coolDownInDaysToShowBox() const { return _coolDownInDaysToShowBox; }
  void setCoolDownInDaysToShowBox(std::int32_t value) { _coolDownInDaysToShowBox = value; }

 private:
  std::string _iosAppId;
  std::string _title;
  std::string _message;
  std::string _rateNowLabel;
  std::string _declineLabel;
  std::string _neverAgainLabel;
  // Limits that are not set go to the extension as 0.
  std::int32_t _minLaunchAppToShowBox = 0;
  std::int32_t _minEventsCountToShowBox = 0;
  std::int32_t _minDaysToShowBox = 0;
  std::int32_t _coolDownInDaysToShowBox = 0;
};

}  // namespace mobile::review
