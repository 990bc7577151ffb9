/*
 * Turns a request to open a link into a child process, or into a refusal. A link the policy
 * rejects never starts a program, but its callback still goes to _children, as it does for a
 * started one. Links with the "market" scheme first need to know whether the desktop has a program
 * for them, and linkToOpen picks the address from that answer. The answers are kept in _handlers
 * for the object's life, so a scheme costs at most one blocking query.
 */
#include "platform/native/desktop/XdgLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/native/LinkPolicy.h"

extern char** environ;

namespace platform::native {
namespace {
constexpr std::string_view kComponent = "LinkOpener";
// A desktop file name is short; anything longer is not an answer.
constexpr std::size_t kMaxQueryAnswer = 4096;

// Accepts 1 to 32 characters, lower case only: "market" passes, "Market" and "a/b" do not. This
// runs before the name becomes part of a MIME type argument.
bool isSchemeName(std::string_view scheme) {
  if (scheme.empty() || scheme.size() > 32) return false;
  for (char c : scheme) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

XdgLinkOpener::XdgLinkOpener(std::string program, std::string handlerQuery)
    : _program(std::move(program)), _handlerQuery(std::move(handlerQuery)) {}

void XdgLinkOpener::open(const std::string& requested, Result onResult) {
  if (!isOpenableLink(requested)) {
    log::warn(kComponent, "refused to open '" + linkScheme(requested).value_or("") + "' link");
    _children.finishLater(std::move(onResult), false);
    return;
  }
  const bool storeLink = linkScheme(requested) == "market";
  // The short circuit keeps other links from waiting on the query: for an https link !storeLink is
  // already true, so hasHandler is not called.
  const std::string url = linkToOpen(requested, !storeLink || hasHandler("market"));
  if (url != requested) log::info(kComponent, "no program for store links; opening the store's web page");
  _children.start({_program, url}, std::move(onResult));
}

bool XdgLinkOpener::hasHandler(std::string_view scheme) {
  if (scheme == "http" || scheme == "https") return true;
  if (!isSchemeName(scheme)) return false;
  auto known = _handlers.find(scheme);
  if (known != _handlers.end()) return known->second;
  const bool handled = !queryHandler(std::string(scheme)).empty();
  // A query that failed is stored as false too, and is not repeated.
  _handlers.emplace(std::string(scheme), handled);
  return handled;
}

std::string XdgLinkOpener::queryHandler(const std::string& scheme) const {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string program = _handlerQuery;
  std::string query = "query";
  std::string what = "default";
  std::string mime = "x-scheme-handler/" + scheme;
  char* argv[] = {program.data(), query.data(), what.data(), mime.data(), nullptr};
  pid_t pid = 0;
  const int failure = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before reading, or read() would never see the end
  // of the output.
  close(pipeEnds[1]);
  std::string answer;
  if (failure == 0) {
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
      // Output past the limit is still read but dropped, so the child cannot block on a full pipe.
      // Eight full reads of 512 reach 4096; a ninth is discarded.
      if (got > 0 && answer.size() < kMaxQueryAnswer) answer.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer.clear();
  } else {
    log::warn(kComponent, "cannot start '" + _handlerQuery + "': " + std::strerror(failure));
  }
  close(pipeEnds[0]);
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == ' ')) answer.pop_back();
  if (answer.size() >= kMaxQueryAnswer) answer.clear();
  return answer;
}

void XdgLinkOpener::poll() { _children.poll(); }

}  // namespace platform::native
