#pragma once
// A thin layer over nlohmann-json for documents from outside (the ad configuration, the
// cross-promotion campaign): parsing and reading never throw, bad values fall back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::codec {

inline constexpr std::size_t kDefaultJsonDepth = 64;

// Parses `text`; nullopt (with a sentence in `error`) for malformed text or for arrays and
// objects nested deeper than `maxDepth`.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string* error = nullptr,
                                        std::size_t maxDepth = kDefaultJsonDepth);

// Member `key` of `obj` when it has the right type, else `fallback`. A missing key or a
// non-object `obj` falls back quietly; a present key of the wrong type also logs a warning.
std::string getString(const nlohmann::json& obj, std::string_view key, std::string fallback);
// Integers, and numbers with an integral value, that fit into int64; anything else falls back.
std::int64_t getInt(const nlohmann::json& obj, std::string_view key, std::int64_t fallback);
double getDouble(const nlohmann::json& obj, std::string_view key, double fallback);
bool getBool(const nlohmann::json& obj, std::string_view key, bool fallback);

}  // namespace platform::codec
