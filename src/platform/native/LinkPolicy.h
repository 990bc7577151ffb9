#pragma once
// Which links the game may hand to the system. Links come from the maker's server too, so
// they are outside input: only the schemes the features need, and nothing that could be read
// as more than one argument or line.

#include <optional>
#include <string>
#include <string_view>

namespace platform::native {

// The URL's scheme in lower case, or none when it does not start with a valid one.
std::optional<std::string> linkScheme(std::string_view url);

// http, https, market, mailto or sms (any case), with no control character anywhere.
bool isOpenableLink(std::string_view url);

// An openable link to a web page: http or https only, for links a server hands out.
bool isWebLink(std::string_view url);

}  // namespace platform::native
