#include "platform/native/desktop/XdgMailComposer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace platform::native {
namespace {
constexpr std::string_view kComponent = "MailComposer";

}  // namespace

XdgMailComposer::XdgMailComposer(std::string program) : _program(std::move(program)) {}

void XdgMailComposer::compose(const std::string& subject, const std::string& body, Result onResult) {
  std::string program = _program;
  std::string subjectOption = "--subject";
  std::string subjectText = subject;
  std::string bodyOption = "--body";
  std::string bodyText = body;
  char* argv[] = {program.data(),    subjectOption.data(), subjectText.data(),
                  bodyOption.data(), bodyText.data(),      nullptr};
  pid_t pid = 0;
  const int failure = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (failure != 0) {
    log::warn(kComponent, "cannot start '" + _program + "': " + std::strerror(failure));
    _finished.push_back({std::move(onResult), false});
    return;
  }
  _running.push_back({pid, std::move(onResult)});
}

void XdgMailComposer::reapChildren() {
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
        log::warn(kComponent, "'" + _program + "' could not open a mail (" + how + ")");
      }
    }
    _finished.push_back({std::move(it->onResult), ok});
    it = _running.erase(it);
  }
}

void XdgMailComposer::poll() {
  reapChildren();
  std::vector<Finished> finished;
  finished.swap(_finished);
  for (auto& result : finished) {
    if (result.onResult) result.onResult(result.ok);
  }
}

}  // namespace platform::native
