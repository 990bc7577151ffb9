#pragma once
// What the server prints. stdout carries the "listening" line first, then exactly one line per
// request: method, target (path and query as sent), status, body bytes, milliseconds, and in
// brackets why the answer was unusual (a fault mode, a refused name). stderr carries the rest.
// Every line is flushed at once: a test or a script reads them through a pipe while we run.

#include <cstddef>
#include <mutex>
#include <string>

namespace maker_server {

class RequestLog {
 public:
  void listening(const std::string& url);
  void request(const std::string& method, const std::string& target, int status, std::size_t bodyBytes, long long ms,
               const std::string& note);
  void diagnostic(const std::string& text);

  // The request line as printed (without the newline), for one place that defines its form.
  static std::string format(const std::string& method, const std::string& target, int status, std::size_t bodyBytes,
                            long long ms, const std::string& note);

 private:
  std::mutex _mutex;
};

}  // namespace maker_server
