#pragma once
// HTTP GET on libcurl's multi interface, driven by the program's main loop: poll() moves every
// transfer on without blocking and delivers the finished ones from inside itself, so answers
// arrive on the event thread and no thread of ours exists. One client per program.
// libcurl is set up by the first request (or wait), not by the client's construction: a
// program's start need not pay for it before its first frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/net/HttpResponse.h"
#include "platform/net/RequestOptions.h"

namespace platform::net {

// Never 0, so 0 can stand for "no request".
using RequestId = std::uint64_t;
using ResponseHandler = std::function<void(const HttpResponse&)>;

class HttpClient {
 public:
  HttpClient();
  // Cancels every request; no callback runs. Not to be destroyed from inside its own callbacks.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET. `onDone` runs exactly once from a later poll(), unless the request is
  // cancelled first. A url that is not http or https fails too, but also from the next poll(),
  // never from inside get().
  RequestId get(const std::string& url, const RequestOptions& options, ResponseHandler onDone);
  // Moves transfers on and delivers finished ones. Callbacks may start and cancel requests.
  void poll();
  // After this, the request's callback never runs. Unknown or finished ids are ignored.
  void cancel(RequestId id);

  bool busy() const { return !_transfers.empty(); }
  int pendingCount() const { return static_cast<int>(_transfers.size()); }

  // Sleeps until a socket of a transfer is ready, curl's own timer is due, or the time is up,
  // so the main loop need not spin while it waits for answers.
  void waitForActivity(int maxMilliseconds);

  // Whether libcurl and the transfer set have been set up yet.
  bool isSetUp() const { return _setUp; }

 private:
  struct Transfer;

  std::string start(Transfer& transfer, const RequestOptions& options);
  void deliver(RequestId id, int curlResult);
  HttpResponse responseOf(Transfer& transfer, int curlResult) const;
  void discard(std::unique_ptr<Transfer> transfer);
  bool hasRejected() const;

  // The transfer set, made on first use; null before, or when it could not be made.
  void* transferSet();

  void* _multi = nullptr;
  bool _setUp = false;
  RequestId _nextId = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
};

}  // namespace platform::net
