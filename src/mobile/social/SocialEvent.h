#pragma once
// One outcome reported by the social SDK: a sign-in, a dialog's end, a failed request.

#include <nlohmann/json.hpp>
#include <string>

namespace mobile::social {

struct SocialEvent {
  static constexpr const char* LOGGED_IN = "loggedIn";
  static constexpr const char* LOGGED_OUT = "loggedOut";
  static constexpr const char* LOGIN_CANCELED = "loginCanceled";
  static constexpr const char* LOGIN_FAILED = "loginFailed";
  static constexpr const char* DIALOG_CANCELED = "dialogCanceled";
  static constexpr const char* DIALOG_FAILED = "dialogFailed";
  static constexpr const char* DIALOG_FINISHED = "dialogFinished";
  static constexpr const char* REQUEST_FAILED = "requestFailed";
  static constexpr const char* RAW_RESPONSE = "rawResponse";

  std::string type;
  std::string errorCode;
  std::string errorMessage;
  // The outcome's own data (a dialog's result, say); null when it carries none.
  nlohmann::json data;

  // From a notice: the code is the type, the level a JSON object with "errorCode",
  // "errorMessage" and "data". A level that is no such object becomes the error message.
  static SocialEvent fromNotice(const std::string& code, const std::string& level);
};

}  // namespace mobile::social
