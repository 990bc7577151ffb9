#pragma once
// Opens links on the desktop by running xdg-open: SDL_OpenURL reports success even when
// nothing opened, xdg-open's exit code tells the truth. The program runs without a shell,
// the URL as its only argument, and is reaped in poll() without blocking. Whether a scheme has a
// program is asked of xdg-mime once per scheme and run.

#include <map>
#include <string>

#include "platform/native/LinkOpener.h"
#include "platform/native/desktop/ChildPrograms.h"

namespace platform::native {

class XdgLinkOpener final : public LinkOpener {
 public:
  explicit XdgLinkOpener(std::string program = "xdg-open", std::string handlerQuery = "xdg-mime");

  void open(const std::string& url, Result onResult) override;
  // Blocks for the query's run the first time a scheme is asked about.
  bool hasHandler(std::string_view scheme) override;
  void poll() override;

  // Children started and not reaped yet.
  std::size_t running() const { return _children.running(); }

 private:
  // The desktop file xdg-mime names for the scheme; empty when none (or the query fails).
  std::string queryHandler(const std::string& scheme) const;

  std::string _program;
  std::string _handlerQuery;
  std::map<std::string, bool, std::less<>> _handlers;
  ChildPrograms _children{"LinkOpener", "open the link"};
};

}  // namespace platform::native
