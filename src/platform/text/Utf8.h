#pragma once
// Text from outside may hold broken UTF-8; Pango accepts only valid UTF-8.

#include <string>
#include <string_view>

namespace platform::text {

// The bytes as they are when they are valid UTF-8; otherwise every byte that starts no
// valid sequence (NUL included) becomes U+FFFD. `replaced` tells whether any did.
std::string toValidUtf8(std::string_view bytes, bool& replaced);

// Upper case by Unicode's full mappings (ß becomes SS), with the Turkish and Lithuanian rules
// only when the process runs in such a locale. Text that is not valid UTF-8 (a NUL byte counts as
// invalid) keeps every byte but its ASCII letters, which are raised.
std::string toUpper(std::string_view text);

}  // namespace platform::text
