/*
 * Fetches a campaign's picture and keeps asking until it arrives. load() starts a download and
 * onDone() takes its outcome: a failure schedules load() again on the juggler, a success stores
 * the picture and dispatches COMPLETE. At most one of running request, waiting retry and held
 * picture exists at a time.
 */
#include "mobile/crosspromotion/CampainLoader.h"

#include "platform/anim/Juggler.h"
#include "platform/core/Log.h"
#include "platform/native/LinkPolicy.h"
#include "platform/net/ImageDownload.h"
#include "platform/scene/Event.h"

namespace mobile::crosspromotion {
namespace {

constexpr const char* kLog = "Crosspromotion";

}  // namespace

platform::net::RequestOptions DirectLinkLoader::defaultRequestOptions() {
  platform::net::RequestOptions options;
  options.maxBodyBytes = 8 * 1024 * 1024;
  options.logFailures = false;
  return options;
}

DirectLinkLoader::DirectLinkLoader(Campain campaign, platform::net::HttpClient& http, platform::anim::Juggler& juggler,
                                   platform::net::RequestOptions options)
    : CampainLoader(std::move(campaign)), _http(http), _juggler(juggler), _options(std::move(options)) {}

// Both callbacks capture this loader, so a running request and a waiting retry must end with it.
DirectLinkLoader::~DirectLinkLoader() {
  if (_request) _http.cancel(_request);
  if (_retry) _juggler.remove(_retry.get());
}

void DirectLinkLoader::load() {
  if (_request || _picture) return;
  // A direct call during the 10 s wait replaces the retry and requests at once.
  if (_retry) {
    _juggler.remove(_retry.get());
    _retry.reset();
  }
  const std::string& url = campaign().imageURL();
  if (!platform::native::isWebLink(url)) {
    platform::log::warn(kLog,
                        "the campaign's picture address \"" + url + "\" is not a web address; no picture is loaded");
    return;
  }
  _request = platform::net::downloadImage(
      _http, url, _options,
      [this](bool ok, platform::Image picture, std::string error) { onDone(ok, std::move(picture), error); });
}

void DirectLinkLoader::onDone(bool ok, platform::Image picture, const std::string& error) {
  // Cleared first: load() returns early while a request id is set, so the retry would do nothing.
  _request = 0;
  if (!ok) {
    platform::log::warn(
        kLog, "the picture " + campaign().imageURL() + " could not be loaded (" + error + "); trying again in 10 s");
    _retry = _juggler.delayCall(RETRY_SECONDS, [this] {
      _retry.reset();
      load();
    });
    return;
  }
  _picture = std::move(picture);
  dispatchEventWith(platform::scene::events::COMPLETE);
}

}  // namespace mobile::crosspromotion
