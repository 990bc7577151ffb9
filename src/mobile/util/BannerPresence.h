#pragma once
// Whether the bottom banner is on screen now: it has received an ad and is shown. Screens
// keep the dark strip behind it only then; without a banner the room shows their background.

#include <functional>

namespace mobile::util {

class BannerPresence {
 public:
  using Listener = std::function<void(bool onScreen)>;

  static bool onScreen();
  // Tells the listener of a change (not of a repeat of the same value).
  static void setOnScreen(bool onScreen);
  // One listener per owner key; an empty listener removes it. Keys are the owners' addresses.
  static void listen(const void* owner, Listener listener);
  // Back to "not on screen" with no listeners, for the end of a run.
  static void reset();
};

}  // namespace mobile::util
