#pragma once
// One value of a URL's query, escaped so that it stays that value whatever it holds.

#include <string>
#include <string_view>

namespace platform::net {

// Letters, digits and "-._~" stay; every other byte becomes %XX (a blank too, so no decoder can
// take it for anything else).
std::string percentEncoded(std::string_view text);

}  // namespace platform::net
