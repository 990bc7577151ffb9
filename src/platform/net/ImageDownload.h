#pragma once
// Downloads a picture and decodes it, for pictures named by the maker's web server.

#include <functional>
#include <string>

#include "platform/core/Image.h"
#include "platform/core/ImageCheck.h"
#include "platform/net/HttpClient.h"

namespace platform::net {

// Largest picture decoded. A small compressed file can describe a huge picture; the limit keeps
// a picture from outside from taking the memory of the whole program.
inline constexpr long long MAX_IMAGE_PIXELS = static_cast<long long>(platform::MAX_IMAGE_PIXELS);

using ImageHandler = std::function<void(bool ok, platform::Image image, std::string error)>;

// GET `url`, then decode the body as a PNG or JPEG picture (decodeImage, with its limits). `onDone` runs once from a
// later poll() of `client` (unless the returned request is cancelled first): with the picture, or with ok false, an
// empty picture and an error text.
RequestId downloadImage(HttpClient& client, const std::string& url, const RequestOptions& options, ImageHandler onDone);

}  // namespace platform::net
