/*
 * Starts helper programs and reports how they ended. A started child waits in _running until
 * reap() finds it finished and moves its callback to _finished; requests that fail at once go
 * straight there. poll() empties that list, so every result takes the same way out and a caller
 * sees none before the owner polls.
 */
#include "platform/native/desktop/ChildPrograms.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace platform::native {

ChildPrograms::ChildPrograms(std::string_view component, std::string goal)
    : _component(component), _goal(std::move(goal)) {}

void ChildPrograms::start(const std::vector<std::string>& arguments, Result onResult) {
  if (arguments.empty()) {
    finishLater(std::move(onResult), false);
    return;
  }
  // argv needs writable char pointers, so they point into these copies, which must stay unchanged
  // until the spawn returns. The list ends with a null pointer.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (auto& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failure = posix_spawnp(&pid, copies[0].c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (failure != 0) {
    log::warn(_component, "cannot start '" + arguments[0] + "': " + std::strerror(failure));
    finishLater(std::move(onResult), false);
    return;
  }
  _running.push_back({pid, arguments[0], std::move(onResult)});
}

void ChildPrograms::finishLater(Result onResult, bool ok) { _finished.push_back({std::move(onResult), ok}); }

void ChildPrograms::reap() {
  for (auto it = _running.begin(); it != _running.end();) {
    int status = 0;
    const pid_t done = waitpid(it->pid, &status, WNOHANG);
    // Zero means the child is still running; an interrupted wait is tried again on the next
    // poll().
    if (done == 0 || (done < 0 && errno == EINTR)) {
      ++it;
      continue;
    }
    bool ok = false;
    if (done < 0) {
      log::warn(_component, "lost track of '" + it->program + "': " + std::strerror(errno));
    } else {
      // The exit code is meaningful only after a normal exit: code 3 is logged as "exit code 3", a
      // killed child as "killed by a signal", and both report false.
      ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!ok) {
        const std::string how = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                                  : "killed by a signal";
        log::warn(_component, "'" + it->program + "' could not " + _goal + " (" + how + ")");
      }
    }
    _finished.push_back({std::move(it->onResult), ok});
    it = _running.erase(it);
  }
}

void ChildPrograms::poll() {
  reap();
  // Results are handed out after the bookkeeping: a result may start the next child.
  std::vector<Finished> finished;
  // A callback that calls finishLater() adds to the emptied member list, not the one being walked;
  // its result waits for the next poll().
  finished.swap(_finished);
  for (auto& result : finished) {
    if (result.onResult) result.onResult(result.ok);
  }
}

}  // namespace platform::native
