#pragma once
// One rate box of the rate-box extension: its context and the box's identifier there. The
// player's answers ("rate", "later", "never") arrive as the context's notices.
//
// Vocabulary: "isSupported"; "createRateBox"(iosAppId, title, message, rate now, decline,
// never again, min launches, min events, min days, cool-down days) → the box's id;
// "isRatedThisVersion", "areConditionsMet", "onLaunch", "incrementEvent", "resetConditions",
// "useTestMode"(id); "showDialog"(id, title, message, rate now, decline, never again).
// Notices: code "rate", "later" or "never", level the box's id.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "mobile/review/ReviewBoxConfig.h"

namespace platform::native {
class ExtensionContext;
}

namespace mobile::review {

class RateBoxDialog {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.ratebox";

  using AnswerListener = std::function<void(const std::string& answer)>;

  // A new box configured by `config`, or null when the extension is missing, says it is not
  // supported or does not create the box.
  static std::shared_ptr<RateBoxDialog> create(const ReviewBoxConfig& config);

  ~RateBoxDialog();
  RateBoxDialog(const RateBoxDialog&) = delete;
  RateBoxDialog& operator=(const RateBoxDialog&) = delete;

  bool isRatedThisVersion();
  bool areConditionsMet();
  void onLaunch();
  void incrementEvent();
  void showDialog(const ReviewBoxConfig& texts);
  void resetConditions();
  void useTestMode();

  void setAnswerListener(AnswerListener listener) { _onAnswer = std::move(listener); }

 private:
  RateBoxDialog(std::shared_ptr<platform::native::ExtensionContext> context, nlohmann::json id);
  void onStatus(const std::string& code, const std::string& level);
  nlohmann::json callForBox(const std::string& function);

  std::shared_ptr<platform::native::ExtensionContext> _context;
  nlohmann::json _id;
  int _statusListener = 0;
  AnswerListener _onAnswer;
};

}  // namespace mobile::review
