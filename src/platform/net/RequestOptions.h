#pragma once
// How one GET request may behave. The defaults suit the small text and picture answers of the
// maker's web server; every request has a time-out and a size cap.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace platform::net {

struct RequestOptions {
  static constexpr long MAX_REDIRECTS = 5;

  // Whole transfer, from the start to the last byte of the body.
  std::chrono::milliseconds timeout{15000};
  std::chrono::milliseconds connectTimeout{10000};
  // Largest body accepted; a longer one fails the request and nothing of it is kept.
  std::size_t maxBodyBytes = 2 * 1024 * 1024;
  // Follows up to MAX_REDIRECTS redirects, to http and https only.
  bool followRedirects = true;
  // Sent only when not empty.
  std::string userAgent;
  // Extra header lines, "Name: value". Never logged: they may carry secrets.
  std::vector<std::string> headers;
  // A failed request is logged as a warning with its address; a caller that says itself what
  // went wrong, or whose addresses carry identifiers, turns this off.
  bool logFailures = true;
};

}  // namespace platform::net
