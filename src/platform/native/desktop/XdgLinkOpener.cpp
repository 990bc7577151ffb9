#include "platform/native/desktop/XdgLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/native/LinkPolicy.h"

extern char** environ;

namespace platform::native {
namespace {
constexpr std::string_view kComponent = "LinkOpener";
}

XdgLinkOpener::XdgLinkOpener(std::string program) : _program(std::move(program)) {}

void XdgLinkOpener::open(const std::string& url, Result onResult) {
  if (!isOpenableLink(url)) {
    log::warn(kComponent, "refused to open '" + linkScheme(url).value_or("") + "' link");
    _finished.push_back({std::move(onResult), false});
    return;
  }
  pid_t pid = 0;
  if (!spawn(url, pid)) {
    _finished.push_back({std::move(onResult), false});
    return;
  }
  _running.push_back({pid, std::move(onResult)});
}

bool XdgLinkOpener::spawn(const std::string& url, pid_t& pid) const {
  std::string program = _program;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  const int failure = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (failure != 0) {
    log::warn(kComponent, "cannot start '" + _program + "': " + std::strerror(failure));
    return false;
  }
  return true;
}

void XdgLinkOpener::reapChildren() {
  for (auto it = _running.begin(); it != _running.end();) {
    int status = 0;
    const pid_t done = waitpid(it->pid, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) {
      ++it;
      continue;
    }
    bool ok = false;
    if (done < 0) {
      log::warn(kComponent, "lost track of '" + _program + "': " + std::strerror(errno));
    } else {
      ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!ok) {
        const std::string how = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                                  : "killed by a signal";
        log::warn(kComponent, "'" + _program + "' could not open the link (" + how + ")");
      }
    }
    _finished.push_back({std::move(it->onResult), ok});
    it = _running.erase(it);
  }
}

void XdgLinkOpener::poll() {
  reapChildren();
  // Results are handed out after the bookkeeping: a result may open the next link.
  std::vector<Finished> finished;
  finished.swap(_finished);
  for (auto& result : finished) {
    if (result.onResult) result.onResult(result.ok);
  }
}

}  // namespace platform::native
