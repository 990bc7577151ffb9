#pragma once
// Fetches the advertising configuration once per run from the maker's web server and delivers
// it in one SmartAdServiceEvent (TAG_RECEIVED) dispatched on itself: the fresh document when it
// is accepted (and then kept as the stored copy), else the stored copy of the last accepted one,
// else none.
//
// The request goes through the runtime's HTTP client, so it has a time-out and a size cap and
// its answer arrives from the client's poll(). The address is built from the device's and the
// descriptor's values without escaping; a value that would change the address's meaning is
// refused, and the run goes on as if the server could not be reached.

#include <optional>
#include <string>
#include <vector>

#include "mobile/ads/service/SmartAdModel.h"
#include "platform/net/HttpClient.h"
#include "platform/net/RequestOptions.h"
#include "platform/scene/EventDispatcher.h"

namespace platform::io {
class PrivateStorage;
}

namespace mobile::ads::service {

class SmartAdService : public platform::scene::EventDispatcher {
 public:
  static constexpr const char* TAG_URL =
      "/site/mobile/configuration/v2?applicationName={APP_NAME}&country={COUNTRY}&version={APP_VERSION}";
  static constexpr const char* SMARTAD_SO_STORE = "smartAdSOStore";
  static constexpr const char* SMARTAD_OBJECT_NAME = "smartAdObjectName";
  // The country sent when the first preferred language names no region.
  static constexpr const char* UNKNOWN_COUNTRY = "ZZ";

  // The request's limits: the usual time-outs, and no body beyond what the parser accepts.
  static platform::net::RequestOptions defaultRequestOptions();

  // `server` is the web server's address ("http://host:port"); empty when there is none.
  // `http` and `storage` outlive the service.
  SmartAdService(std::string applicationName, std::string appVersion, platform::net::HttpClient& http,
                 platform::io::PrivateStorage& storage, std::string server, std::vector<std::string> preferredLanguages,
                 platform::net::RequestOptions options = defaultRequestOptions());
  // A request still running is dropped: no event comes after this.
  ~SmartAdService() override;

  // Sends the request. The event follows from a later poll() of the HTTP client; when no
  // request can be sent (no server, a refused address) the stored copy is delivered at once.
  void initialize();

  // The region of the first language ("pt-BR" gives "BR"), upper-cased; UNKNOWN_COUNTRY when it
  // has none or there is no language.
  static std::string countryOf(const std::vector<std::string>& preferredLanguages);

 private:
  std::optional<std::string> requestUrl() const;
  void onResponse(const platform::net::HttpResponse& response);
  void onError(const std::string& errorType);
  void deliver(std::optional<SmartAdModel> model);

  std::string _applicationName;
  std::string _appVersion;
  platform::net::HttpClient& _http;
  platform::io::PrivateStorage& _storage;
  std::string _server;
  std::vector<std::string> _preferredLanguages;
  platform::net::RequestOptions _options;
  platform::net::RequestId _request = 0;
};

}  // namespace mobile::ads::service
