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

// The store's web page for a store link: "market://details?id=…" and "market://search?q=…"
// become the same query on the store's site. None for any other link.
std::optional<std::string> storeWebPage(std::string_view url);

// What to open for `url` on a system that has (or lacks) a program for store links: the link
// itself, or the store's web page when there is no such program and the page is known.
std::string linkToOpen(const std::string& url, bool storeLinksHandled);

}  // namespace platform::native
