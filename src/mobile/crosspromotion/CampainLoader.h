#pragma once
// Loading of a campaign's picture. A loader dispatches "complete" on itself when its picture has
// arrived; getBitmapData() then holds it.

#include <optional>

#include "mobile/crosspromotion/Campain.h"
#include "platform/anim/DelayedCall.h"
#include "platform/core/Image.h"
#include "platform/net/HttpClient.h"
#include "platform/net/RequestOptions.h"
#include "platform/scene/EventDispatcher.h"

namespace platform::anim {
class Juggler;
}

namespace mobile::crosspromotion {

class CampainLoader : public platform::scene::EventDispatcher {
 public:
  explicit CampainLoader(Campain campaign) : _campaign(std::move(campaign)) {}
  const Campain& campaign() const { return _campaign; }
  virtual void load() {}
  // The picture, once it has arrived; a campaign of no loadable kind never has one.
  virtual const platform::Image* getBitmapData() const { return nullptr; }

 private:
  Campain _campaign;
};

// The picture at the campaign's imageURL: requested again 10 s (on the scene clock) after every
// failure, a picture that cannot be decoded included, until one arrives. An address that is not
// http or https is refused once, without a request.
class DirectLinkLoader : public CampainLoader {
 public:
  static constexpr double RETRY_SECONDS = 10;
  // Picture files of a few megabytes at most.
  static platform::net::RequestOptions defaultRequestOptions();

  // `http` and `juggler` outlive the loader.
  DirectLinkLoader(Campain campaign, platform::net::HttpClient& http, platform::anim::Juggler& juggler,
                   platform::net::RequestOptions options = defaultRequestOptions());
  // Nothing arrives and nothing is requested again after this.
  ~DirectLinkLoader() override;

  void load() override;
  const platform::Image* getBitmapData() const override { return _picture ? &*_picture : nullptr; }

 private:
  void onDone(bool ok, platform::Image picture, const std::string& error);

  platform::net::HttpClient& _http;
  platform::anim::Juggler& _juggler;
  platform::net::RequestOptions _options;
  platform::net::RequestId _request = 0;
  platform::anim::DelayedCallPtr _retry;
  std::optional<platform::Image> _picture;
};

}  // namespace mobile::crosspromotion
