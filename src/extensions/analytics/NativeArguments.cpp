/*
 * Reads call arguments by position and checks their JSON kind without converting, each reader
 * going through argumentAt() so that a short list and a value of the wrong kind both end in
 * std::invalid_argument naming the zero-based index.
 */
#include "extensions/analytics/NativeArguments.h"

#include <stdexcept>

namespace extensions {
namespace {

std::invalid_argument wrongKind(std::size_t index, const char* expected) {
  return std::invalid_argument("argument " + std::to_string(index) + " is not " + expected);
}

}  // namespace

// The reference points into args, so it is valid only while that list lives unchanged.
const nlohmann::json& argumentAt(const std::vector<nlohmann::json>& args, std::size_t index) {
  if (index >= args.size()) {
    throw std::invalid_argument("argument " + std::to_string(index) + " is missing");
  }
  return args[index];
}

std::string textArgument(const std::vector<nlohmann::json>& args, std::size_t index) {
  const auto& value = argumentAt(args, index);
  if (!value.is_string()) throw wrongKind(index, "a text");
  return value.get<std::string>();
}

// Null is handed back as a JSON null for the caller to test, while an absent argument still
// throws.
nlohmann::json optionalTextArgument(const std::vector<nlohmann::json>& args, std::size_t index) {
  const auto& value = argumentAt(args, index);
  if (!value.is_null() && !value.is_string()) throw wrongKind(index, "a text or null");
  return value;
}

// A number held as floating point is refused even when whole: 3 passes, 3.0 throws.
long long integerArgument(const std::vector<nlohmann::json>& args, std::size_t index) {
  const auto& value = argumentAt(args, index);
  if (!value.is_number_integer()) throw wrongKind(index, "an integer");
  return value.get<long long>();
}

bool booleanArgument(const std::vector<nlohmann::json>& args, std::size_t index) {
  const auto& value = argumentAt(args, index);
  if (!value.is_boolean()) throw wrongKind(index, "a boolean");
  return value.get<bool>();
}

}  // namespace extensions
