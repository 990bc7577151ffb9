#include "platform/native/headless/RecordingLinkOpener.h"

namespace platform::native {

void RecordingLinkOpener::open(const std::string& url, Result onResult) {
  _opened.push_back(url);
  _unanswered.push_back(std::move(onResult));
}

void RecordingLinkOpener::poll() {
  std::vector<Result> results;
  results.swap(_unanswered);
  for (auto& result : results) {
    if (result) result(true);
  }
}

}  // namespace platform::native
