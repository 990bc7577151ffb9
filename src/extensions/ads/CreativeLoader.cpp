/*
 * Turns a list of ad units into one LoadResult through a chain of HTTP requests. load asks for the
 * first unit, onCreative moves on to the next while there is no fill, and a usable answer leads to
 * a second request whose body onPicture decodes. At most one request is open at a time and its id
 * is in _request, which is what busy and cancel go by. Each chain that is not cancelled ends in
 * finish, which hands the result to the callback once.
 */
#include "extensions/ads/CreativeLoader.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/native/LinkPolicy.h"
#include "platform/net/AddressText.h"
#include "platform/net/PercentEncoding.h"

namespace extensions::ads {
namespace {

constexpr std::string_view kComponent = "TestAdNetwork";
// Limits the JSON answer; the picture's request does not use it.
constexpr std::size_t kMaxCreativeBytes = 64 * 1024;

// A transfer that ended without a whole answer, or a server that failed: the network's fault.
bool isNetworkFailure(const platform::net::HttpResponse& response) {
  // Meant for responses already known not to be ok: a 2xx status among those means the answer
  // began well but did not arrive whole.
  return response.status == 0 || response.status >= 500 || (response.status >= 200 && response.status <= 299);
}

// A missing field and one of another type both read as empty text, so a sloppy answer does not
// throw.
std::string textField(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

LoadResult failed(int code) {
  LoadResult result;
  result.outcome = LoadResult::Outcome::Failed;
  result.errorCode = code;
  return result;
}

}  // namespace

CreativeLoader::CreativeLoader(platform::net::HttpClient& http, std::string server, std::string applicationName)
    : _http(http),
      _server(platform::net::withoutTrailingSlashes(std::move(server))),
      _applicationName(std::move(applicationName)) {}

// The request callbacks capture this object, so an open request must not outlive it.
CreativeLoader::~CreativeLoader() { cancel(); }

std::string CreativeLoader::creativeUrl(const std::string& unit, const std::string& format) const {
  return _server + "/site/mobile/ads/creative?unit=" + platform::net::percentEncoded(unit) +
         "&format=" + platform::net::percentEncoded(format) + "&app=" + platform::net::percentEncoded(_applicationName);
}

void CreativeLoader::cancel() {
  if (_request) _http.cancel(_request);
  _request = 0;
  // Dropping the callback unrun is what keeps a cancelled load silent.
  _done = nullptr;
}

void CreativeLoader::load(std::vector<std::string> units, std::string format, Done done) {
  cancel();
  _units = std::move(units);
  _format = std::move(format);
  _done = std::move(done);
  if (_server.empty() || _units.empty()) {
    // A default LoadResult means no fill, so this is not reported as an error.
    finish(LoadResult{});
    return;
  }
  askUnit(0);
}

void CreativeLoader::askUnit(std::size_t index) {
  platform::net::RequestOptions options;
  options.maxBodyBytes = kMaxCreativeBytes;
  // Failures are logged in onCreative instead, where no fill is told apart from a real failure.
  options.logFailures = false;
  _request = _http.get(creativeUrl(_units[index], _format), options,
                       [this, index](const platform::net::HttpResponse& response) { onCreative(index, response); });
}

void CreativeLoader::onCreative(std::size_t index, const platform::net::HttpResponse& response) {
  // Cleared first: the request is over, and the callback run by finish must find the loader no
  // longer busy.
  _request = 0;
  // Tested before response.ok, since a 404 would otherwise count as a refused request and end the
  // search through the units.
  const bool noFill = response.status == 204 || response.status == 404;
  if (noFill) {
    platform::log::debug(kComponent, "no fill for " + _units[index] + " (" + _format + ")");
    if (index + 1 < _units.size()) {
      askUnit(index + 1);
    } else {
      finish(LoadResult{});
    }
    return;
  }
  if (!response.ok) {
    platform::log::warn(kComponent, "no creative for " + _units[index] + ": " + response.error);
    // For example 503 or a lost connection is a network error, 403 an invalid request, and an
    // unfollowed 302 an internal one.
    finish(failed(isNetworkFailure(response)                         ? ERROR_NETWORK
                  : response.status >= 400 && response.status <= 499 ? ERROR_INVALID_REQUEST
                                                                     : ERROR_INTERNAL));
    return;
  }
  // With exceptions off, a malformed body gives a discarded value that is not an object, so the
  // fields below stay empty.
  const auto answer = nlohmann::json::parse(response.body, nullptr, false);
  Creative creative;
  std::string image;
  if (answer.is_object()) {
    creative.id = textField(answer, "id");
    creative.format = textField(answer, "format");
    creative.link = textField(answer, "link");
    creative.title = textField(answer, "title");
    image = textField(answer, "image");
  }
  if (!platform::native::isWebLink(image)) {
    platform::log::warn(kComponent, "the creative for " + _units[index] + " names no picture to download");
    finish(failed(ERROR_INTERNAL));
    return;
  }
  platform::net::RequestOptions options;
  options.logFailures = false;
  // The picture is fetched and decoded here rather than through downloadImage, whose answer
  // does not tell a refused or cut transfer from an undecodable picture.
  _request = _http.get(image, options,
                       [this, creative = std::move(creative)](const platform::net::HttpResponse& picture) mutable {
                         // The creative travels inside the callback until its picture arrives; the
                         // callback runs once, so it can be moved out.
                         onPicture(std::move(creative), picture);
                       });
}

void CreativeLoader::onPicture(Creative creative, const platform::net::HttpResponse& response) {
  _request = 0;
  if (!response.ok) {
    platform::log::warn(kComponent, "the picture of creative " + creative.id + " did not arrive: " + response.error);
    // A 4xx is an internal error here: the address came from the server's own answer, so the
    // game's request was not at fault. The remaining units are not tried.
    finish(failed(isNetworkFailure(response) ? ERROR_NETWORK : ERROR_INTERNAL));
    return;
  }
  const std::vector<std::uint8_t> bytes(response.body.begin(), response.body.end());
  std::string error;
  if (!platform::decodeImage(bytes, creative.picture, error)) {
    platform::log::warn(kComponent, "the picture of creative " + creative.id + " is not one: " + error);
    finish(failed(ERROR_INTERNAL));
    return;
  }
  LoadResult result;
  result.outcome = LoadResult::Outcome::Received;
  result.creative = std::move(creative);
  finish(std::move(result));
}

void CreativeLoader::finish(LoadResult result) {
  // Moved out first: the callback may start the next load.
  Done done = std::move(_done);
  _done = nullptr;
  // Nothing in this class touches a member after this call, as the callback may already have
  // started another load.
  if (done) done(std::move(result));
}

}  // namespace extensions::ads
