#pragma once
// Opens the desktop's mail program by running xdg-email --subject S --body B: no shell, each
// text one argument of its own, the child reaped in poll() without blocking. Its exit code says
// whether a composer opened.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/native/MailComposer.h"

namespace platform::native {

class XdgMailComposer final : public MailComposer {
 public:
  explicit XdgMailComposer(std::string program = "xdg-email");

  void compose(const std::string& subject, const std::string& body, Result onResult) override;
  void poll() override;

  // Children started and not reaped yet.
  std::size_t running() const { return _running.size(); }

 private:
  struct Child {
    pid_t pid;
    Result onResult;
  };
  struct Finished {
    Result onResult;
    bool ok;
  };

  void reapChildren();

  std::string _program;
  std::vector<Child> _running;
  std::vector<Finished> _finished;
};

}  // namespace platform::native
