#pragma once
// The link opener of headless runs and tests: remembers the links and reports them opened.
// Every openable scheme counts as handled unless a test says otherwise.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/native/LinkOpener.h"

namespace platform::native {

class RecordingLinkOpener final : public LinkOpener {
 public:
  void open(const std::string& url, Result onResult) override;
  bool hasHandler(std::string_view scheme) override;
  void poll() override;

  // The schemes with a program, besides http and https (which always have one); none given:
  // every scheme.
  void setHandledSchemes(std::set<std::string, std::less<>> schemes) { _handled = std::move(schemes); }
  const std::vector<std::string>& opened() const { return _opened; }

 private:
  std::vector<std::string> _opened;
  std::vector<Result> _unanswered;
  std::optional<std::set<std::string, std::less<>>> _handled;
};

}  // namespace platform::native
