#pragma once
// What a caller of the rate prompt may hear back: the start, and the player's answer.

namespace mobile::review {

class IReviewBoxCallback {
 public:
  virtual ~IReviewBoxCallback() = default;
  virtual void onReviewBoxInitialized(bool success) = 0;
  virtual void onDidRate() = 0;
  virtual void onDeclinedToRate() = 0;
  virtual void onWillNeverRate() = 0;
};

}  // namespace mobile::review
