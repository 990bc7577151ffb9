#pragma once
// Opens links on the desktop by running xdg-open: SDL_OpenURL reports success even when
// nothing opened, xdg-open's exit code tells the truth. The program runs without a shell,
// the URL as its only argument, and is reaped in poll() without blocking.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/native/LinkOpener.h"

namespace platform::native {

class XdgLinkOpener final : public LinkOpener {
 public:
  explicit XdgLinkOpener(std::string program = "xdg-open");

  void open(const std::string& url, Result onResult) override;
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

  bool spawn(const std::string& url, pid_t& pid) const;
  void reapChildren();

  std::string _program;
  std::vector<Child> _running;
  std::vector<Finished> _finished;
};

}  // namespace platform::native
