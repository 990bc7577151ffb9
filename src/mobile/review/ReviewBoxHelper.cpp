/*
 * Keeps one current rate box for the whole process and routes its answers to the callback given
 * with it. init must succeed before the other operations have any effect; without a box they
 * return silently. An answer travels from RateBoxDialog's listener through onAnswer, which looks
 * up the callback by box and calls the matching method. The state has no locking, so calls are
 * expected from one thread.
 */
#include "mobile/review/ReviewBoxHelper.h"

#include <map>

#include "platform/core/Log.h"

namespace mobile::review {
namespace {

constexpr std::string_view kComponent = "ReviewBoxHelper";

void say(const std::string& message) { platform::log::info(kComponent, message); }

std::string yesNo(bool value) { return value ? "true" : "false"; }

// Callbacks are keyed by weak pointers, so the map does not keep a box alive. owner_less compares
// ownership rather than addresses, which keeps the ordering valid after a box has expired.
struct State {
  std::shared_ptr<RateBoxDialog> dialog;
  std::optional<ReviewBoxConfig> config;
  std::map<std::weak_ptr<RateBoxDialog>, std::shared_ptr<IReviewBoxCallback>,
           std::owner_less<std::weak_ptr<RateBoxDialog>>>
      callbacks;
};

State& state() {
  static State current;
  return current;
}

}  // namespace

void ReviewBoxHelper::init(const ReviewBoxConfig& config, std::shared_ptr<IReviewBoxCallback> callbackClass) {
  auto& current = state();
  if (current.dialog) {
    // The entry is erased while the pointer still identifies the old box. If someone else still
    // holds that box, its late answers find no callback.
    current.callbacks.erase(current.dialog);
    current.dialog.reset();
  }
  // Kept even when creation fails below; dispose or the next init replaces it.
  current.config = config;
  current.dialog = RateBoxDialog::create(config);
  if (!current.dialog) {
    if (callbackClass) callbackClass->onReviewBoxInitialized(false);
    say("initialize fail");
    return;
  }
  // The box stores the listener, so capturing a shared pointer there would make the box own itself
  // and never be destroyed.
  const std::weak_ptr<RateBoxDialog> dialog = current.dialog;
  if (callbackClass) current.callbacks[dialog] = callbackClass;
  current.dialog->setAnswerListener([dialog](const std::string& answer) { onAnswer(dialog, answer); });
  if (callbackClass) callbackClass->onReviewBoxInitialized(true);
  say("initialize ok");
  const bool rated = current.dialog->isRatedThisVersion();
  const bool conditionsMet = current.dialog->areConditionsMet();
  say("did rate this=" + yesNo(rated) + ",Conditions met=" + yesNo(conditionsMet));
}

void ReviewBoxHelper::onLaunch() {
  // A local shared pointer keeps the box alive through the calls below, even if the shared state
  // is reset meanwhile.
  const auto dialog = state().dialog;
  // Without the extension there is nothing to count, and no rating to claim in the log.
  if (!dialog) return;
  if (dialog->isRatedThisVersion()) {
    say("not registering launch since user already rated");
    return;
  }
  dialog->onLaunch();
  say("rule app launch called");
}

void ReviewBoxHelper::incrementEvent() {
  const auto dialog = state().dialog;
  if (!dialog) return;
  dialog->incrementEvent();
  say("rule increment event called");
}

void ReviewBoxHelper::showDialog(const std::optional<ReviewBoxConfig>& config) {
  const auto dialog = state().dialog;
  if (!dialog) return;
  // A given config replaces the kept one as a whole: a label left empty in it is sent empty, not
  // filled from the kept settings.
  const auto& texts = config ? config : state().config;
  dialog->showDialog(texts ? *texts : ReviewBoxConfig{});
  say("force to show dialog called");
}

void ReviewBoxHelper::resetConditions() {
  const auto dialog = state().dialog;
  if (!dialog) return;
  dialog->resetConditions();
  say("reseted conditions");
}

void ReviewBoxHelper::useTestMode() {
  const auto dialog = state().dialog;
  if (!dialog) return;
  dialog->useTestMode();
  say("using test mode");
}

std::shared_ptr<RateBoxDialog> ReviewBoxHelper::rateDialog() { return state().dialog; }

void ReviewBoxHelper::dispose() {
  auto& current = state();
  current.callbacks.clear();
  current.dialog.reset();
  current.config.reset();
}

std::shared_ptr<IReviewBoxCallback> ReviewBoxHelper::callbackOf(const std::weak_ptr<RateBoxDialog>& dialog) {
  auto& callbacks = state().callbacks;
  // Entries of destroyed boxes are cleared on each lookup, which also releases their callbacks.
  std::erase_if(callbacks, [](const auto& entry) { return entry.first.expired(); });
  const auto found = callbacks.find(dialog);
  return found == callbacks.end() ? nullptr : found->second;
}

void ReviewBoxHelper::onAnswer(const std::weak_ptr<RateBoxDialog>& dialog, const std::string& answer) {
  // The local shared pointer keeps the callback alive even if its handler calls init or dispose,
  // which erase the map entry. Answers other than the three below are ignored.
  const auto callback = callbackOf(dialog);
  if (answer == "rate") {
    say("user did rate");
    if (callback) callback->onDidRate();
  } else if (answer == "later") {
    say("user declined rate");
    if (callback) callback->onDeclinedToRate();
  } else if (answer == "never") {
    say("user will never rate");
    if (callback) callback->onWillNeverRate();
  }
}

}  // namespace mobile::review
