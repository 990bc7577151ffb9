/*
 * Runs the server as a child process, captures its two output streams through pipes, and ends it
 * on request. The constructor calls start(), which makes the pipes, forks, launches the reader
 * thread and takes the port from the first stdout line. The reader thread and the accessors both
 * fill the same stream buffers through drainLocked(), so _mutex guards them. stop() depends on its
 * order: end the child, join the reader, drain what is left, then close the descriptors.
 */
#include "support/MakerServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "support/TempFolder.h"

namespace test_support {
namespace {

constexpr auto START_TIMEOUT = std::chrono::seconds(10);
constexpr auto STOP_TIMEOUT = std::chrono::seconds(3);
// The port must follow this prefix directly: start() parses whatever comes after its length.
constexpr const char* LISTENING = "maker-server: listening on http://127.0.0.1:";

// Works byte by byte, so a multi-byte character becomes several escapes. '&' (0x26) gives "%26"
// and cannot end a parameter early.
std::string queryEncode(const std::string& text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a negative char would be invalid for isalnum and would index HEX out of
  // range.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/' || c == ':') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

// Starts `args` with stdout on `outFd` and stderr on `errFd` (left as ours when -1); -1 on failure.
// Everything the child needs is made before fork: only async-signal-safe calls follow it.
pid_t spawn(const std::vector<std::string>& args, int outFd, int errFd) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A test program that dies leaves no server behind.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // reveals that case.
    if (::getppid() != parent) ::_exit(127);
    sigset_t none;
    // A signal mask survives exec, so a SIGTERM blocked in the calling thread would stay blocked
    // in the server.
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // dup2 leaves close-on-exec off on the copy, so 0, 1 and 2 survive exec while the O_CLOEXEC
    // originals close.
    if (devNull >= 0) ::dup2(devNull, 0);
    ::dup2(outFd, 1);
    if (errFd >= 0) ::dup2(errFd, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (devNull >= 0) ::close(devNull);
  return pid;
}

// Waits for `pid` to end, killing it when it takes too long; its exit status, or 128 + the
// signal that ended it.
int waitFor(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + STOP_TIMEOUT;
  int status = 0;
  pid_t done = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    // WNOHANG returns 0 while the child still runs, so `done` differs from `pid` when the deadline
    // passes.
    done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (done != pid) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // An end by SIGTERM (15) gives 143, one by SIGKILL (9) gives 137.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

std::filesystem::path MakerServerProcess::binary() { return MAKER_SERVER_PATH; }
std::filesystem::path MakerServerProcess::defaultContent() { return MAKER_SERVER_CONTENT_DIR; }

MakerServerProcess::MakerServerProcess() : MakerServerProcess(Options{}) {}

MakerServerProcess::MakerServerProcess(Options options) : _folder(std::make_unique<TempFolder>("maker-server")) {
  _database = _folder->path() / "received.sqlite";
  // The destructor does not run for a constructor that throws, and destroying a joinable _reader
  // would terminate the test program.
  try {
    start(options);
  } catch (...) {
    stop();
    throw;
  }
}

MakerServerProcess::~MakerServerProcess() { stop(); }

void MakerServerProcess::start(const Options& options) {
  int out[2];
  int err[2];
  int wake[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("maker-server: no pipe: ") + std::strerror(errno));
  }
  _out.fd = out[0];
  _err.fd = err[0];
  _wakeRead = wake[0];
  _wakeWrite = wake[1];
  // drainLocked() reads until EAGAIN while holding _mutex, so a blocking read would lock out the
  // accessors. Only the read ends change; the server's writes still block.
  for (int fd : {out[0], err[0]}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

  std::vector<std::string> args = {binary().string(),
                                   "--port",
                                   std::to_string(options.port),
                                   "--control",
                                   "--db",
                                   _database.string(),
                                   "--content",
                                   (options.content.empty() ? defaultContent() : options.content)};
  for (const auto& fault : options.faults) {
    args.push_back("--fault");
    args.push_back(fault);
  }
  // The parent's copies of the write ends are closed right after this, as end of file only arrives
  // once no writer is left.
  _pid = spawn(args, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  if (_pid < 0) throw std::runtime_error(std::string("maker-server: fork failed: ") + std::strerror(errno));
  _reader = std::thread([this] { readLoop(); });

  {
    // The lock's scope ends before stop() is called below, because stop() takes _mutex itself.
    std::unique_lock lock(_mutex);
    // Waiting releases _mutex, which lets the reader drain; an end of stdout also wakes it, so an
    // early exit does not use up the timeout.
    _changed.wait_for(lock, START_TIMEOUT, [this] { return !_out.lines.empty() || _out.ended; });
    if (!_out.lines.empty() && _out.lines.front().rfind(LISTENING, 0) == 0) {
      _port = std::stoi(_out.lines.front().substr(std::strlen(LISTENING)));
      return;
    }
  }
  // Ended, or still silent: stopping it reads in the rest of what it said.
  stop(SIGKILL);
  std::lock_guard lock(_mutex);
  throw std::runtime_error("maker-server did not start (" + binary().string() + "); its output:\n" +
                           everythingLocked());
}

int MakerServerProcess::stop(int signal) {
  if (_pid > 0) {
    ::kill(_pid, signal);
    // The reader is still running here, so a server with much left to print is not stuck on a full
    // pipe.
    _exitStatus = waitFor(_pid);
    // Keeps a later call from signalling a process id that the system may have reused.
    _pid = -1;
  }
  if (_reader.joinable()) {
    const char byte = 1;
    // The reader polls without a timeout; this byte is what makes it return.
    [[maybe_unused]] auto written = ::write(_wakeWrite, &byte, 1);
    _reader.join();
  }
  {
    // The server has ended: what it printed last (its "stopped") is read in to the end.
    std::lock_guard lock(_mutex);
    if (_out.fd >= 0 && _err.fd >= 0) drainLocked();
  }
  for (int* fd : {&_out.fd, &_err.fd, &_wakeRead, &_wakeWrite}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  return _exitStatus;
}

void MakerServerProcess::readLoop() {
  while (true) {
    pollfd fds[3] = {{_wakeRead, POLLIN, 0}, {-1, POLLIN, 0}, {-1, POLLIN, 0}};
    {
      std::lock_guard lock(_mutex);
      // poll skips negative descriptors. An ended pipe left in the set would report a hang-up at
      // once every time and spin the loop.
      fds[1].fd = _out.ended ? -1 : _out.fd;
      fds[2].fd = _err.ended ? -1 : _err.fd;
    }
    if (::poll(fds, 3, -1) < 0 && errno != EINTR) return;
    // Leaves without draining, since stop() does that after the join.
    if (fds[0].revents) return;
    std::lock_guard lock(_mutex);
    drainLocked();
  }
}

void MakerServerProcess::drainLocked() const {
  bool changed = false;
  for (Stream* stream : {&_out, &_err}) {
    char buffer[4096];
    while (!stream->ended) {
      const ssize_t got = ::read(stream->fd, buffer, sizeof buffer);
      if (got > 0) {
        stream->partial.append(buffer, static_cast<size_t>(got));
        // With "ab" held over and "c\nde" read, "abc" becomes a line and "de" waits for its
        // newline.
        for (size_t end = stream->partial.find('\n'); end != std::string::npos; end = stream->partial.find('\n')) {
          stream->lines.push_back(stream->partial.substr(0, end));
          stream->partial.erase(0, end + 1);
        }
        changed = true;
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        // Text without a final newline stays in `partial`, where only everythingLocked() shows it.
        stream->ended = true;
        changed = true;
      } else if (errno == EAGAIN) {
        break;
      }
    }
  }
  if (changed) _changed.notify_all();
}

std::string MakerServerProcess::everythingLocked() const {
  std::string text;
  for (const auto& line : _out.lines) text += line + "\n";
  text += _out.partial;
  for (const auto& line : _err.lines) text += line + "\n";
  text += _err.partial;
  return text.empty() ? "(nothing)" : text;
}

std::string MakerServerProcess::url() const { return "http://127.0.0.1:" + std::to_string(_port); }

std::vector<std::string> MakerServerProcess::requestLines() const {
  std::lock_guard lock(_mutex);
  drainLocked();
  if (_out.lines.empty()) return {};
  // The first line is the listening notice that start() consumed.
  return std::vector<std::string>(_out.lines.begin() + 1, _out.lines.end());
}

std::vector<std::string> MakerServerProcess::diagnosticLines() const {
  std::lock_guard lock(_mutex);
  drainLocked();
  return _err.lines;
}

void MakerServerProcess::control(const std::string& query) {
  httplib::Client client("127.0.0.1", _port);
  client.set_connection_timeout(std::chrono::seconds(5));
  client.set_read_timeout(std::chrono::seconds(5));
  const std::string target = "/__control/fault?" + query;
  auto result = client.Get(target);
  // An empty result means no answer came at all, so its error is reported instead of a status.
  if (!result || result->status != 200) {
    throw std::runtime_error(
        "maker-server refused " + target + ": " +
        (result ? std::to_string(result->status) + " " + result->body : httplib::to_string(result.error())));
  }
}

void MakerServerProcess::setFault(const std::string& route, const std::string& mode) {
  control("route=" + queryEncode(route) + "&mode=" + queryEncode(mode));
}

void MakerServerProcess::clearFaults() { control("clear=all"); }

std::string MakerServerProcess::report() const {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("maker-server --report: no pipe");
  const pid_t pid = spawn({binary().string(), "--report", "--db", _database.string()}, out[1], -1);
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  while (true) {
    // Reads to end of file before waiting for the process, so a report larger than the pipe cannot
    // block it. A failed fork gives an empty text.
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  if (pid > 0) waitFor(pid);
  return text;
}

}  // namespace test_support
