#pragma once
// The outcome of one GET request, as handed to its callback.

#include <string>

namespace platform::net {

struct HttpResponse {
  // The transfer completed and the status is 200-299.
  bool ok = false;
  // The HTTP status, 0 when no answer arrived.
  long status = 0;
  // The body of an answer; empty when the transfer itself failed.
  std::string body;
  // Empty when ok, else a short text such as "timed out" or "HTTP 404".
  std::string error;
  std::string contentType;
  // The address that answered, after redirects.
  std::string effectiveUrl;
};

}  // namespace platform::net
