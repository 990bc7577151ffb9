#pragma once
// Reading the arguments of a native call. A missing argument or one of the wrong kind throws,
// which the bridge turns into a failed call and a log line.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace extensions {

const nlohmann::json& argumentAt(const std::vector<nlohmann::json>& args, std::size_t index);
std::string textArgument(const std::vector<nlohmann::json>& args, std::size_t index);
// A text or null (an optional argument that was not given).
nlohmann::json optionalTextArgument(const std::vector<nlohmann::json>& args, std::size_t index);
long long integerArgument(const std::vector<nlohmann::json>& args, std::size_t index);
bool booleanArgument(const std::vector<nlohmann::json>& args, std::size_t index);

}  // namespace extensions
