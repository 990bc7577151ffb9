#pragma once
// tools/maker-server started as a real process for a test: on a free port of 127.0.0.1, with
// --control, and with its own SQLite file in a temporary folder. The constructor waits (at most
// about 10 s) for the server's first line; a server that does not start fails the test with its
// output in the message. The destructor stops it (SIGTERM, then SIGKILL) and waits for it.
//
// Its output is read all the time in the background, so the pipe never fills; requestLines()
// also takes in what has arrived up to the moment of the call. The server prints a request's
// line before it sends the answer, so once a client has had its answer, the line is there.
//
// Targets that use it call sudoku_uses_maker_server(<target>) in CMake.

#include <sys/types.h>

#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class TempFolder;

class MakerServerProcess {
 public:
  struct Options {
    std::filesystem::path content;    // empty: the default content folder
    std::vector<std::string> faults;  // "ROUTE=MODE", given as --fault
    int port = 0;                     // 0: a free one, chosen by the server
  };

  MakerServerProcess();
  explicit MakerServerProcess(Options options);
  ~MakerServerProcess();
  MakerServerProcess(const MakerServerProcess&) = delete;
  MakerServerProcess& operator=(const MakerServerProcess&) = delete;

  int port() const { return _port; }
  std::string url() const;  // "http://127.0.0.1:<port>"
  // Through the server's /__control route; a refused request fails the test (throws).
  void setFault(const std::string& route, const std::string& mode);
  void clearFaults();
  // The request log lines printed so far (every line after the first, control requests too).
  std::vector<std::string> requestLines() const;
  // What the server wrote on stderr so far (its diagnostics), one entry a line.
  std::vector<std::string> diagnosticLines() const;
  // The output of `maker-server --report --db <its database>`.
  std::string report() const;
  const std::filesystem::path& database() const { return _database; }

  // Sends `signal` and waits for the server to end (SIGKILL after about 3 s); its exit status
  // (128 + the signal that ended it otherwise). Later calls, and the destructor, do nothing more.
  int stop(int signal = SIGTERM);

  static std::filesystem::path binary();
  static std::filesystem::path defaultContent();

 private:
  struct Stream {
    int fd = -1;
    std::string partial;
    std::vector<std::string> lines;
    bool ended = false;
  };

  void start(const Options& options);
  void readLoop();
  // Reads what is waiting on both pipes; the caller holds _mutex.
  void drainLocked() const;
  std::string everythingLocked() const;
  void control(const std::string& query);

  std::unique_ptr<TempFolder> _folder;
  std::filesystem::path _database;
  pid_t _pid = -1;
  int _port = 0;
  int _exitStatus = -1;
  int _wakeRead = -1;
  int _wakeWrite = -1;
  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  mutable Stream _out;
  mutable Stream _err;
  std::thread _reader;
};

}  // namespace test_support
