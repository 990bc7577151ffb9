/*
 * Wraps the caller's handler in one for HttpClient::get() that turns the answer into a picture; a
 * failed request and a body that cannot be decoded reach the caller in the same form.
 */
#include "platform/net/ImageDownload.h"

#include <cstdint>
#include <vector>

#include "platform/core/Log.h"

namespace platform::net {

RequestId downloadImage(HttpClient& client, const std::string& url, const RequestOptions& options,
                        ImageHandler onDone) {
  return client.get(url, options, [url, onDone = std::move(onDone)](const HttpResponse& response) {
    if (!response.ok) {
      onDone(false, {}, response.error);
      return;
    }
    // The decoder takes bytes while the response holds a string, hence the copy.
    const std::vector<std::uint8_t> bytes(response.body.begin(), response.body.end());
    Image image;
    std::string error;
    if (!decodeImage(bytes, image, error)) {
      log::warn("HttpClient", "GET " + url + " failed: " + error);
      onDone(false, {}, error);
      return;
    }
    onDone(true, std::move(image), {});
  });
}

}  // namespace platform::net
