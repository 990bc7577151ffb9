#pragma once
// The game's layer over the rate-box extension: configures the box once per run, reports the
// launch and passes the player's answers on. The extension itself counts launches and days,
// shows the prompt and remembers the answers.

#include <memory>
#include <optional>

#include "mobile/review/IReviewBoxCallback.h"
#include "mobile/review/RateBoxDialog.h"
#include "mobile/review/ReviewBoxConfig.h"

namespace mobile::review {

class ReviewBoxHelper {
 public:
  // Replaces an earlier box and its callback; without the extension the callback hears
  // onReviewBoxInitialized(false) and nothing else happens.
  static void init(const ReviewBoxConfig& config, std::shared_ptr<IReviewBoxCallback> callbackClass = nullptr);
  // Counts a launch unless the player rated this version.
  static void onLaunch();
  static void incrementEvent();
  // Shows the prompt now, with the texts of `config` or else of the kept settings.
  static void showDialog(const std::optional<ReviewBoxConfig>& config = std::nullopt);
  static void resetConditions();
  static void useTestMode();

  // The box (null when unsupported or before init).
  static std::shared_ptr<RateBoxDialog> rateDialog();
  // Forgets the box, its callback and the settings.
  static void dispose();

 private:
  static void onAnswer(const std::weak_ptr<RateBoxDialog>& dialog, const std::string& answer);
  static std::shared_ptr<IReviewBoxCallback> callbackOf(const std::weak_ptr<RateBoxDialog>& dialog);
};

}  // namespace mobile::review
