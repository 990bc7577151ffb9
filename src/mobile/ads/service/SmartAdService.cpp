/*
 * Turns one configuration request into one dispatched event, whatever the outcome. initialize()
 * either starts the request or goes straight to onError; the HTTP callback later leads to
 * onResponse or onError, and both of these end in deliver. The stored copy under SMARTAD_SO_STORE
 * links the runs: onResponse writes it, while onError only reads it. _request is nonzero while an
 * answer is awaited, which blocks a second request and tells the destructor what to cancel.
 */
#include "mobile/ads/service/SmartAdService.h"

#include <cctype>
#include <utility>

#include "mobile/ads/events/SmartAdServiceEvent.h"
#include "mobile/ads/service/SmartAdModelParser.h"
#include "mobile/ads/service/SmartAdModelRecord.h"
#include "mobile/sharedObject/SharedObjectStore.h"
#include "mobile/util/Logger.h"
#include "platform/core/Log.h"
#include "platform/io/PrivateStorage.h"
#include "platform/net/AddressText.h"

namespace mobile::ads::service {
namespace {

constexpr const char* kTag = "SmartAdService";
constexpr const char* kIoError = "ioError";

void console(const std::string& message) { platform::log::info(kTag, message); }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

platform::net::RequestOptions SmartAdService::defaultRequestOptions() {
  platform::net::RequestOptions options;
  options.maxBodyBytes = SmartAdModelParser::MAX_DOCUMENT_BYTES;
  return options;
}

SmartAdService::SmartAdService(std::string applicationName, std::string appVersion, platform::net::HttpClient& http,
                               platform::io::PrivateStorage& storage, std::string server,
                               std::vector<std::string> preferredLanguages, platform::net::RequestOptions options)
    : _applicationName(std::move(applicationName)),
      _appVersion(std::move(appVersion)),
      _http(http),
      _storage(storage),
      _server(platform::net::withoutTrailingSlashes(std::move(server))),
      _preferredLanguages(std::move(preferredLanguages)),
      _options(std::move(options)) {}

SmartAdService::~SmartAdService() {
  // The callback captures this, so a request left running would call into a destroyed service.
  if (_request) _http.cancel(_request);
}

std::string SmartAdService::countryOf(const std::vector<std::string>& preferredLanguages) {
  if (preferredLanguages.empty()) return UNKNOWN_COUNTRY;
  // language[-script][-region]...: the region is the two-letter subtag after the language
  // and an optional four-letter script ("zh-Hant-TW").
  std::vector<std::string> subtags(1);
  // The list starts with one empty subtag, so back() is valid from the first character on, and a
  // text without separators gives just the language.
  for (const char c : preferredLanguages.front()) {
    if (c == '-' || c == '_') {
      subtags.emplace_back();
    } else {
      subtags.back() += c;
    }
  }
  // Index 0 is the language, so the search starts at 1. "zh-Hant-TW" splits into zh, Hant and TW:
  // the four letters of Hant move the index to 2, and TW is returned. "es-419" fails the
  // two-letter test and gives UNKNOWN_COUNTRY.
  std::size_t at = 1;
  auto allLetters = [](const std::string& s) {
    for (const char c : s) {
      if (!isAsciiLetter(c)) return false;
    }
    return true;
  };
  if (at < subtags.size() && subtags[at].size() == 4 && allLetters(subtags[at])) ++at;
  if (at < subtags.size() && subtags[at].size() == 2 && allLetters(subtags[at])) {
    std::string region = subtags[at];
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return region;
  }
  return UNKNOWN_COUNTRY;
}

std::optional<std::string> SmartAdService::requestUrl() const {
  const std::string country = countryOf(_preferredLanguages);
  const std::pair<const char*, const std::string*> values[] = {{"application name", &_applicationName},
                                                               {"country", &country},
                                                               {"application version", &_appVersion}};
  for (const auto& [what, value] : values) {
    // Checked before the values are put into the template, because nothing escapes them
    // afterwards. The first refused value ends the check.
    if (!platform::net::isPlainQueryValue(*value)) {
      console(std::string("the ") + what + " \"" + *value +
              "\" holds a character that would change the request's address; the request is not sent");
      return std::nullopt;
    }
  }
  using platform::net::replacedOnce;
  // Filled in from the inside out: name, country, then version. "Game", "BR" and "1.2" end as
  // applicationName=Game&country=BR&version=1.2.
  return replacedOnce(
      replacedOnce(replacedOnce(_server + TAG_URL, "{APP_NAME}", _applicationName), "{COUNTRY}", country),
      "{APP_VERSION}", _appVersion);
}

void SmartAdService::initialize() {
  // A call during a running request is ignored; once the answer has arrived, another call sends a
  // new request.
  if (_request) return;
  if (_server.empty()) {
    console("no server address; the configuration request is not sent");
    // This dispatches the event before initialize() returns, so listeners must be attached before
    // the call.
    onError(kIoError);
    return;
  }
  const auto url = requestUrl();
  if (!url) {
    onError(kIoError);
    return;
  }
  util::Logger::d(kTag, "URL: " + *url);
  _request = _http.get(*url, _options, [this](const platform::net::HttpResponse& response) {
    // Cleared before the event goes out, so a listener may call initialize() again and the
    // destructor does not cancel a finished request.
    _request = 0;
    if (response.ok) {
      onResponse(response);
    } else {
      console("the configuration request failed: " + response.error);
      onError(kIoError);
    }
  });
}

void SmartAdService::onResponse(const platform::net::HttpResponse& response) {
  util::Logger::d("SmartAdsService", "received: " + response.body);
  sharedObject::SharedObjectStore store(_storage, SMARTAD_SO_STORE);
  store.registerTypes<SmartAdModel>();
  std::optional<SmartAdModel> model = SmartAdModelParser::toSmartAdModel(response.body);
  if (!model) {
    console("Failed to load tags from URL, trying to load from shared object");
    model = store.readObject<SmartAdModel>(SMARTAD_OBJECT_NAME);
  }
  if (model) {
    console("Updating shared object: " + model->toString());
    // Also reached when the parser refused the body and the model came from the store; the same
    // configuration is then written back.
    store.writeObject(SMARTAD_OBJECT_NAME, *model);
  } else {
    console("No previous configuration found");
  }
  // The model is moved away here, so logging and storing it have to come first.
  deliver(std::move(model));
}

void SmartAdService::onError(const std::string& errorType) {
  util::Logger::d(kTag, "onError - code: " + errorType);
  std::optional<SmartAdModel> model;
  {
    // The inner block ends the store's life before deliver runs the listeners.
    sharedObject::SharedObjectStore store(_storage, SMARTAD_SO_STORE);
    store.registerTypes<SmartAdModel>();
    model = store.readObject<SmartAdModel>(SMARTAD_OBJECT_NAME);
  }
  console("saved configuration: " + (model ? model->toString() : std::string("null")));
  deliver(std::move(model));
}

void SmartAdService::deliver(std::optional<SmartAdModel> model) {
  // The event lives only until deliver returns; a listener that needs the model later has to keep
  // its own copy.
  events::SmartAdServiceEvent event(events::SmartAdServiceEvent::TAG_RECEIVED, std::move(model));
  dispatchEvent(event);
}

}  // namespace mobile::ads::service
