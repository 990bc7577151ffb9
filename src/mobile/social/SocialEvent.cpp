#include "mobile/social/SocialEvent.h"

namespace mobile::social {
namespace {

std::string textField(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return {};
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

SocialEvent SocialEvent::fromNotice(const std::string& code, const std::string& level) {
  SocialEvent event;
  event.type = code;
  const nlohmann::json details = nlohmann::json::parse(level, nullptr, false);
  if (!details.is_object()) {
    event.errorMessage = level;
    return event;
  }
  event.errorCode = textField(details, "errorCode");
  event.errorMessage = textField(details, "errorMessage");
  if (const auto data = details.find("data"); data != details.end()) event.data = *data;
  return event;
}

}  // namespace mobile::social
