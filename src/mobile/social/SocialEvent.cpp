#include "mobile/social/SocialEvent.h"

#include "platform/codec/Json.h"
#include "platform/core/Log.h"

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
  // Read with the nesting limit of every outside document: copying or writing out a value nested
  // far deeper would run out of stack.
  std::string error;
  const auto details = platform::codec::parseJson(level, &error);
  if (!details || !details->is_object()) {
    if (!details && nlohmann::json::accept(level)) {
      platform::log::warn("SocialSdk", "the details of '" + code + "' are not read (" + error + ")");
    }
    event.errorMessage = level;
    return event;
  }
  event.errorCode = textField(*details, "errorCode");
  event.errorMessage = textField(*details, "errorMessage");
  if (const auto data = details->find("data"); data != details->end()) event.data = *data;
  return event;
}

}  // namespace mobile::social
