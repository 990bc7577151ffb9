#pragma once
// Text handling at the server's edges: what arrives is outside input, what leaves goes into HTML
// pages and log lines.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace maker_server {

using Field = std::pair<std::string, std::string>;
using Fields = std::vector<Field>;

// "a=1&b=x%20y+z" → {a,1},{b,"x y z"} in the sender's order (form-urlencoded style).
Fields parseFormFields(std::string_view encoded);
// The query of a request target ("/path?query"), empty without one.
std::string_view queryOf(std::string_view target);
std::string percentDecode(std::string_view text, bool plusIsSpace);
std::string formEncode(std::string_view text);
// The first value of `name`, empty when absent.
std::string fieldValue(const Fields& fields, std::string_view name);
bool hasField(const Fields& fields, std::string_view name);

// Safe inside HTML text and quoted attribute values; bytes that are not UTF-8 become U+FFFD.
std::string htmlEscape(std::string_view text);
// One printable line: control characters and bytes that are not UTF-8 are written as \xNN.
std::string printable(std::string_view text);

}  // namespace maker_server
