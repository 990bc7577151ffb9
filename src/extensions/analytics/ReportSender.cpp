#include "extensions/analytics/ReportSender.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/core/Log.h"
#include "platform/net/AddressText.h"
#include "platform/net/PercentEncoding.h"

namespace extensions {
namespace {

constexpr const char* kLog = "Reports";

// A report is a few hundred bytes and the collector answers with none; a server that takes
// longer than this is not going to take it.
constexpr std::chrono::milliseconds kTimeout{5000};
constexpr std::size_t kMaxAnswerBytes = 4 * 1024;

std::string textOf(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  // Numbers and booleans as JSON writes them; a transaction and its products as JSON text.
  // Texts come from the game as they are: bytes that are not UTF-8 must not stop the report.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

ReportSender::ReportSender(platform::net::HttpClient& http, std::string server, Limits limits)
    : _http(&http), _server(platform::net::withoutTrailingSlashes(std::move(server))), _limits(limits) {
  _limits.inFlight = std::max(_limits.inFlight, 1);
  _request.timeout = kTimeout;
  _request.connectTimeout = kTimeout;
  _request.maxBodyBytes = kMaxAnswerBytes;
  // A report belongs to the server it was given to.
  _request.followRedirects = false;
  // Failures are said here, at debug level and without the address, which carries identifiers.
  _request.logFailures = false;
}

void ReportSender::detach() noexcept {
  if (_http) {
    for (const platform::net::RequestId id : _inFlight) _http->cancel(id);
  }
  _inFlight.clear();
  _waiting.clear();
  _http = nullptr;
}

std::string ReportSender::collectUrl(std::string_view server, std::string_view service, const nlohmann::json& hit) {
  std::string url(server);
  url += "/collect?service=" + platform::net::percentEncoded(service);
  url += "&hit=" + platform::net::percentEncoded(hit.is_object() ? textOf(hit.value("type", nlohmann::json())) : "");
  if (!hit.is_object()) return url;
  for (const auto& [name, value] : hit.items()) {
    if (name == "type") continue;
    url += '&' + platform::net::percentEncoded(name) + '=' + platform::net::percentEncoded(textOf(value));
  }
  return url;
}

void ReportSender::send(std::string_view service, const nlohmann::json& hit) noexcept {
  if (!enabled()) return;
  try {
    Report report{collectUrl(_server, service, hit), std::string(service)};
    if (hit.is_object() && hit.contains("type")) report.label += ' ' + textOf(hit["type"]);
    _waiting.push_back(std::move(report));
    startWaiting();
    if (_waiting.size() > _limits.backlog) {
      _waiting.pop_front();
      ++_dropped;
      if (!_dropping) {
        _dropping = true;
        platform::log::warn(kLog, "reports come faster than the server takes them: beyond " +
                                      std::to_string(_limits.backlog) + " waiting, the oldest are dropped");
      }
    }
  } catch (const std::exception& e) {
    platform::log::debug(kLog, std::string("a report was not sent: ") + e.what());
  } catch (...) {
    platform::log::debug(kLog, "a report was not sent");
  }
}

void ReportSender::startWaiting() {
  while (_http && static_cast<int>(_inFlight.size()) < _limits.inFlight && !_waiting.empty()) {
    Report report = std::move(_waiting.front());
    _waiting.pop_front();
    // The id is known only once get() returns; the answer comes from a later poll().
    auto slot = std::make_shared<platform::net::RequestId>(0);
    *slot = _http->get(report.url, _request,
                       [this, slot, label = std::move(report.label)](const platform::net::HttpResponse& response) {
                         finished(*slot, label, response);
                       });
    _inFlight.insert(*slot);
  }
  if (_waiting.empty()) _dropping = false;
}

void ReportSender::finished(platform::net::RequestId id, const std::string& label,
                            const platform::net::HttpResponse& response) {
  _inFlight.erase(id);
  if (!response.ok) platform::log::debug(kLog, label + " not delivered: " + response.error);
  try {
    startWaiting();
  } catch (...) {
    // Out of memory while starting the next one; it is retried with the next report.
  }
}

}  // namespace extensions
