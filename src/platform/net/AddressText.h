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

}  // namespace platform::net
