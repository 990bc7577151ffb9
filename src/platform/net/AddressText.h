#pragma once
// Building request addresses from a server setting and a path template: the pieces every client
// of the maker's server needs alike.

#include <string>
#include <string_view>

namespace platform::net {

// The server's address without trailing '/': the paths appended to it start with one.
std::string withoutTrailingSlashes(std::string address);

// `text` with the first `placeholder` replaced by `value` (each appears once in a template).
std::string replacedOnce(std::string text, std::string_view placeholder, std::string_view value);

// A value that can stand in a query unescaped: printable ASCII without blanks and without a
// character that would end, split or re-read a query value (# & ? % + =).
bool isPlainQueryValue(std::string_view value);

// "file://" and the absolute `nativePath`, each byte outside letters, digits and "-._~/"
// percent-encoded, as web engines write file addresses.
std::string fileAddress(std::string_view nativePath);

// "scheme://host[:port]" of an address, scheme and host in lower case; empty when the address has
// no authority (file:, about:, mailto:) or is not one.
std::string originOf(std::string_view address);

// Whether the path of `address` has a ".." segment, written plainly or percent-encoded.
bool climbsUp(std::string_view address);

}  // namespace platform::net
