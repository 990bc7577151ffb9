/*
 * Wraps one rate box living in a native extension context. create obtains the context, checks
 * support and asks for the box; the constructor then subscribes to the context's notices, and the
 * destructor unsubscribes and disposes of the context. Outgoing calls carry the box's id, and
 * incoming notices are matched against it before they reach the answer listener.
 */
#include "mobile/review/RateBoxDialog.h"

#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::review {
namespace {

// Anything but a JSON boolean true counts as no, including null from a call without a result.
bool isTrue(const nlohmann::json& answer) { return answer.is_boolean() && answer.get<bool>(); }

// Gives the id in the text form that notice levels use: the string "7" and the number 7 both
// become 7 without quotes, where dump() alone would keep a string's quotes.
std::string idText(const nlohmann::json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

}  // namespace

std::shared_ptr<RateBoxDialog> RateBoxDialog::create(const ReviewBoxConfig& config) {
  auto context = platform::native::ExtensionRegistry::createContext(EXTENSION_ID);
  if (!context) return nullptr;
  if (!isTrue(context->call("isSupported"))) {
    // No RateBoxDialog exists yet whose destructor would dispose of the context, so each failing
    // path does it here.
    context->dispose();
    return nullptr;
  }
  nlohmann::json id = context->call(
      "createRateBox", {config.iosAppId(), config.title(), config.message(), config.rateNowLabel(),
                        config.declineLabel(), config.neverAgainLabel(), config.minLaunchAppToShowBox(),
                        config.minEventsCountToShowBox(), config.minDaysToShowBox(), config.coolDownInDaysToShowBox()});
  if (id.is_null()) {
    context->dispose();
    return nullptr;
  }
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<RateBoxDialog>(new RateBoxDialog(std::move(context), std::move(id)));
}

RateBoxDialog::RateBoxDialog(std::shared_ptr<platform::native::ExtensionContext> context, nlohmann::json id)
    : _context(std::move(context)), _id(std::move(id)) {
  // The listener captures the raw this pointer, so the destructor must remove it before the object
  // goes away.
  _statusListener =
      _context->addStatusListener([this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

RateBoxDialog::~RateBoxDialog() {
  _context->removeStatusListener(_statusListener);
  _context->dispose();
}

void RateBoxDialog::onStatus(const std::string& code, const std::string& level) {
  // Notices for another box are dropped, as are answers arriving before a listener is set.
  if (level != idText(_id) || !_onAnswer) return;
  // A copy: the answer's handler may replace this very dialog.
  const AnswerListener onAnswer = _onAnswer;
  onAnswer(code);
}

nlohmann::json RateBoxDialog::callForBox(const std::string& function) { return _context->call(function, {_id}); }

bool RateBoxDialog::isRatedThisVersion() { return isTrue(callForBox("isRatedThisVersion")); }
bool RateBoxDialog::areConditionsMet() { return isTrue(callForBox("areConditionsMet")); }
void RateBoxDialog::onLaunch() { callForBox("onLaunch"); }
void RateBoxDialog::incrementEvent() { callForBox("incrementEvent"); }
void RateBoxDialog::resetConditions() { callForBox("resetConditions"); }
void RateBoxDialog::useTestMode() { callForBox("useTestMode"); }

void RateBoxDialog::showDialog(const ReviewBoxConfig& texts) {
  _context->call("showDialog", {_id, texts.title(), texts.message(), texts.rateNowLabel(), texts.declineLabel(),
                                texts.neverAgainLabel()});
}

}  // namespace mobile::review
