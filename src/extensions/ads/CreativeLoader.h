#pragma once
// Fetches one house ad for an ad: asks the maker's server for a creative of a format for each ad
// unit in turn (the next unit when one has no fill), then downloads and decodes its picture.
// The outcome says what the ad tells the game: received, no fill, or failed with an error code.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/net/HttpClient.h"

namespace extensions::ads {

// The third piece of a failure notice.
inline constexpr int ERROR_INTERNAL = 0;         // the server's answer was not a usable creative
inline constexpr int ERROR_INVALID_REQUEST = 1;  // the server refused the request (4xx but 404)
inline constexpr int ERROR_NETWORK = 2;          // no connection, time-out, 5xx, cut answer

struct Creative {
  std::string id;
  std::string format;
  std::string link;  // as the server gave it; checked before it is opened
  std::string title;
  platform::Image picture;
};

struct LoadResult {
  enum class Outcome { Received, NoFill, Failed };
  Outcome outcome = Outcome::NoFill;
  int errorCode = ERROR_INTERNAL;  // for Failed
  Creative creative;               // for Received
};

class CreativeLoader {
 public:
  using Done = std::function<void(LoadResult result)>;

  // `server` empty: there is none, and every load ends in no fill.
  CreativeLoader(platform::net::HttpClient& http, std::string server, std::string applicationName);
  // Cancels a load in progress; its callback never runs.
  ~CreativeLoader();
  CreativeLoader(const CreativeLoader&) = delete;
  CreativeLoader& operator=(const CreativeLoader&) = delete;

  // Starts a load, cancelling one in progress. `done` runs once: from a later poll of the HTTP
  // client, or at once when there is no server or no unit to ask for.
  void load(std::vector<std::string> units, std::string format, Done done);
  void cancel();
  bool busy() const { return _request != 0; }

  // The address of the creative route for one unit and format.
  std::string creativeUrl(const std::string& unit, const std::string& format) const;

 private:
  void askUnit(std::size_t index);
  void onCreative(std::size_t index, const platform::net::HttpResponse& response);
  void onPicture(Creative creative, const platform::net::HttpResponse& response);
  void finish(LoadResult result);

  platform::net::HttpClient& _http;
  std::string _server;
  std::string _applicationName;
  std::vector<std::string> _units;
  std::string _format;
  Done _done;
  platform::net::RequestId _request = 0;
};

}  // namespace extensions::ads
