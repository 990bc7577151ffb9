#pragma once
// The maker's web routes on an httplib server: the advertising configuration, the house ads
// and their pictures, the cross-promotion campaign and its pictures, the share page and
// application icons, the feedback form, the analytics collector, the received-items page and
// (when enabled) the fault control.
// Every request passes one wrapper that applies the route's fault mode and prints its log line.

#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace maker_server {

class ContentFolder;
class FaultTable;
class ReceivedStore;
class RequestLog;

struct RouteContext {
  const ContentFolder& content;
  FaultTable& faults;
  ReceivedStore& store;
  RequestLog& log;
  bool control = false;
  // "http://127.0.0.1:<port>", known once the server is bound; set before the first request.
  std::string baseUrl;
};

// Largest request body taken (the feedback form's); larger ones are answered 413.
inline constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;

// `context` outlives the server; so does the result, which holds the routes' own state.
[[nodiscard]] std::shared_ptr<void> installRoutes(httplib::Server& server, RouteContext& context);

}  // namespace maker_server
