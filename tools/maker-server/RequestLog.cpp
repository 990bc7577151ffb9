/*
 * Prints the server's lines to stdout and stderr. The printing methods share one mutex, so lines
 * from different threads do not mix, and client text goes through printable() first.
 */
#include "RequestLog.h"

#include <cstdio>

#include "WebText.h"

namespace maker_server {

void RequestLog::listening(const std::string& url) {
  std::lock_guard lock(_mutex);
  std::fprintf(stdout, "maker-server: listening on %s\n", url.c_str());
  std::fflush(stdout);
}

// The note's brackets appear only when there is a note, as in "GET /collect?hit=a 400 17 bytes 0
// ms [unknown service]".
std::string RequestLog::format(const std::string& method, const std::string& target, int status, std::size_t bodyBytes,
                               long long ms, const std::string& note) {
  // The target is the client's text: printed so that it cannot start a line of its own.
  std::string line = printable(method) + " " + printable(target) + " " + std::to_string(status) + " " +
                     std::to_string(bodyBytes) + " bytes " + std::to_string(ms) + " ms";
  if (!note.empty()) line += " [" + printable(note) + "]";
  return line;
}

void RequestLog::request(const std::string& method, const std::string& target, int status, std::size_t bodyBytes,
                         long long ms, const std::string& note) {
  // Built before the lock is taken, so that threads wait for each other only while printing.
  const std::string line = format(method, target, status, bodyBytes, ms, note);
  std::lock_guard lock(_mutex);
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

void RequestLog::diagnostic(const std::string& text) {
  std::lock_guard lock(_mutex);
  std::fprintf(stderr, "maker-server: %s\n", printable(text).c_str());
  std::fflush(stderr);
}

}  // namespace maker_server
