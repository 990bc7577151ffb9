#pragma once
// Carries the hits of the analytics stand-ins to the maker's server: each hit becomes one GET
// <server>/collect?service=<service>&hit=<type>&<field>=<value>..., every name and value
// URL-encoded. Fire-and-forget on the event thread: nothing is read back, a failure is only
// written to the debug log, and the game never waits for or hears about the server.
//
// A few requests are in flight at a time and a bounded backlog waits behind them; when it is
// full the oldest waiting report gives way, with one log line for the whole burst. Without a
// server nothing is sent or kept.

#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.h"
#include "platform/net/RequestOptions.h"

namespace extensions {

class ReportSender {
 public:
  static constexpr const char* WEB_ANALYTICS = "web-analytics";
  static constexpr const char* INSTALL_TRACKING = "install-tracking";
  static constexpr const char* USAGE_ANALYTICS = "usage-analytics";

  struct Limits {
    int inFlight = 4;
    std::size_t backlog = 100;
  };

  // `http` must outlive the sender or its detach(). An empty `server` turns the sender off.
  ReportSender(platform::net::HttpClient& http, std::string server, Limits limits);
  ReportSender(platform::net::HttpClient& http, std::string server) : ReportSender(http, std::move(server), Limits{}) {}
  // Cancels the requests still in flight; the waiting reports are dropped.
  ~ReportSender() { detach(); }
  ReportSender(const ReportSender&) = delete;
  ReportSender& operator=(const ReportSender&) = delete;

  // The hit's "type" is sent as `hit`; every other field by its name. Never blocks, never throws.
  void send(std::string_view service, const nlohmann::json& hit) noexcept;
  // Lets go of the client before it goes: the requests in flight are cancelled, the waiting
  // ones dropped, and nothing is sent any more. The extensions' contexts, and this sender with
  // them, may outlive the run that made them.
  void detach() noexcept;

  bool enabled() const { return _http && !_server.empty(); }
  int inFlight() const { return static_cast<int>(_inFlight.size()); }
  std::size_t waiting() const { return _waiting.size(); }
  // Reports given up because the backlog was full, since the start.
  std::size_t dropped() const { return _dropped; }

  // The collector address of one hit on `server` (without a trailing slash of its own).
  static std::string collectUrl(std::string_view server, std::string_view service, const nlohmann::json& hit);

 private:
  struct Report {
    std::string url;
    std::string label;  // service and hit, for the log: the url may carry identifiers
  };

  void startWaiting();
  void finished(platform::net::RequestId id, const std::string& label, const platform::net::HttpResponse& response);

  platform::net::HttpClient* _http;
  std::string _server;
  Limits _limits;
  platform::net::RequestOptions _request;
  std::set<platform::net::RequestId> _inFlight;
  std::deque<Report> _waiting;
  std::size_t _dropped = 0;
  // Set by the first drop of a burst; the burst ends when the backlog has drained.
  bool _dropping = false;
};

}  // namespace extensions
