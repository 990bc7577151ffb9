/*
 * Records what linkToOpen() makes of each link, not the raw url, and holds the callback until
 * poll() reports success.
 */
#include "platform/native/headless/RecordingLinkOpener.h"

#include "platform/native/LinkPolicy.h"

namespace platform::native {

void RecordingLinkOpener::open(const std::string& url, Result onResult) {
  _opened.push_back(linkToOpen(url, hasHandler("market")));
  _unanswered.push_back(std::move(onResult));
}

bool RecordingLinkOpener::hasHandler(std::string_view scheme) {
  if (scheme == "http" || scheme == "https" || !_handled) return true;
  return _handled->contains(scheme);
}

void RecordingLinkOpener::poll() {
  std::vector<Result> results;
  // Swapped out first, so a link opened from a callback is answered on the next poll.
  results.swap(_unanswered);
  for (auto& result : results) {
    if (result) result(true);
  }
}

}  // namespace platform::native
