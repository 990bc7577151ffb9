#pragma once
// The mail composer of headless runs and tests: remembers every mail and reports it opened on
// the next poll, unless a test says the system has no mail program.

#include <string>
#include <vector>

#include "platform/native/MailComposer.h"

namespace platform::native {

class RecordingMailComposer final : public MailComposer {
 public:
  struct Mail {
    std::string subject;
    std::string body;
    bool operator==(const Mail&) const = default;
  };

  void compose(const std::string& subject, const std::string& body, Result onResult) override {
    _mails.push_back({subject, body});
    _unanswered.push_back(std::move(onResult));
  }
  void poll() override {
    std::vector<Result> results;
    results.swap(_unanswered);
    for (auto& result : results) {
      if (result) result(_opens);
    }
  }

  void setOpens(bool opens) { _opens = opens; }
  const std::vector<Mail>& mails() const { return _mails; }

 private:
  std::vector<Mail> _mails;
  std::vector<Result> _unanswered;
  bool _opens = true;
};

}  // namespace platform::native
