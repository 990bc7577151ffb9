#pragma once
// The link opener of headless runs and tests: remembers the links and reports them opened.

#include <string>
#include <vector>

#include "platform/native/LinkOpener.h"

namespace platform::native {

class RecordingLinkOpener final : public LinkOpener {
 public:
  void open(const std::string& url, Result onResult) override;
  void poll() override;

  const std::vector<std::string>& opened() const { return _opened; }

 private:
  std::vector<std::string> _opened;
  std::vector<Result> _unanswered;
};

}  // namespace platform::native
