#pragma once
// Opens the desktop's mail program by running xdg-email --subject S --body B: no shell, each
// text one argument of its own, the child reaped in poll() without blocking. Its exit code says
// whether a composer opened.

#include <string>

#include "platform/native/MailComposer.h"
#include "platform/native/desktop/ChildPrograms.h"

namespace platform::native {

class XdgMailComposer final : public MailComposer {
 public:
  explicit XdgMailComposer(std::string program = "xdg-email");

  void compose(const std::string& subject, const std::string& body, Result onResult) override;
  void poll() override { _children.poll(); }

  // Children started and not reaped yet.
  std::size_t running() const { return _children.running(); }

 private:
  std::string _program;
  ChildPrograms _children{"MailComposer", "open a mail"};
};

}  // namespace platform::native
