/*
 * Turns social calls into web dialogs opened in the browser and keeps two values between calls,
 * the application id and whether the player counts as signed in. initFacebook has to come before a
 * dialog, because openDialog refuses to open one while the id is empty. The dialog calls return
 * true whatever happens; the outcome is a notice, sent directly when the id is missing and
 * otherwise from the link opener's callback. That callback first checks that this object and the
 * context are still there.
 */
#include "extensions/social/SocialSdkExtension.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/net/PercentEncoding.h"

namespace extensions {
namespace {

constexpr std::string_view kComponent = "SocialSdkExtension";

// A missing or non-string argument reads as ""; a dialog's query then carries that name with an
// empty value.
std::string textArgument(const std::vector<nlohmann::json>& args, std::size_t index) {
  if (index >= args.size() || !args[index].is_string()) return {};
  return args[index].get<std::string>();
}

// The base must have no query of its own. With base "b" and the pairs a=1 and c=2 the separator is
// "?" once and "&" after that, giving "b?a=1&c=2". Names are added as they are; only values are
// encoded.
std::string dialogUrl(const std::string& base, const std::vector<std::pair<std::string, std::string>>& query) {
  std::string url = base;
  char separator = '?';
  for (const auto& [name, value] : query) {
    url += separator + name + "=" + platform::net::percentEncoded(value);
    separator = '&';
  }
  return url;
}

}  // namespace

std::string socialNoticeLevel(const std::string& errorCode, const std::string& errorMessage,
                              const nlohmann::json& data) {
  // Each inner pair starts with a string, so the list becomes a JSON object and not an array.
  // Without `data` its value is null, but the key is still present.
  return nlohmann::json{{"errorCode", errorCode}, {"errorMessage", errorMessage}, {"data", data}}.dump();
}

SocialSdkExtension::SocialSdkExtension(SocialSdkDependencies dependencies) : _dependencies(std::move(dependencies)) {}

// Dialog callbacks still waiting see the flag false or gone and send nothing.
SocialSdkExtension::~SocialSdkExtension() { *_alive = false; }

std::optional<nlohmann::json> SocialSdkExtension::handle(const std::string& function,
                                                         const std::vector<nlohmann::json>& args,
                                                         platform::native::ExtensionContext& context) {
  if (function == "isFacebookSupported") return true;
  if (function == "initFacebook") {
    // The id is replaced even by an empty one, after which dialogs are refused again.
    _appId = textArgument(args, 0);
    return !_appId.empty();
  }
  if (function == "publishInstall") {
    platform::log::info(kComponent, "install of Facebook application '" + textArgument(args, 0) + "' noted");
    return true;
  }
  if (function == "isFacebookAuthenticated") return _authenticated;
  if (function == "authenticateWithFacebook") {
    // The web dialogs sign the player in in the browser itself.
    _authenticated = true;
    // The flag is set before the notice goes out, so a listener that asks at once whether the
    // player is signed in gets true. No call sets it back.
    context.dispatchStatus("loggedIn", socialNoticeLevel("", ""));
    return true;
  }
  if (function == "showFacebookRequestDialog") {
    std::vector<std::pair<std::string, std::string>> query{{"app_id", _appId},
                                                           {"message", textArgument(args, 0)},
                                                           {"title", textArgument(args, 1)}};
    // Left out entirely when there is no invite link, so that the dialog does not get an empty
    // redirect address.
    if (!_dependencies.inviteLink.empty()) query.emplace_back("redirect_uri", _dependencies.inviteLink);
    openDialog("apprequests", dialogUrl(REQUEST_DIALOG, query), context);
    return true;
  }
  if (function == "showFacebookFeedDialog") {
    // Arguments: name, caption, message, description, link, picture. The web dialog has no message.
    openDialog("feed",
               dialogUrl(FEED_DIALOG, {{"app_id", _appId},
                                       {"link", textArgument(args, 4)},
                                       {"name", textArgument(args, 0)},
                                       {"caption", textArgument(args, 1)},
                                       {"description", textArgument(args, 3)},
                                       {"picture", textArgument(args, 5)}}),
               context);
    return true;
  }
  return std::nullopt;
}

void SocialSdkExtension::openDialog(const std::string& dialog, const std::string& url,
                                    platform::native::ExtensionContext& context) {
  // Checked here for both dialogs, before the browser is involved. The error code "no_app_id"
  // tells this failure from "browser", used when the link did not open.
  if (_appId.empty()) {
    platform::log::warn(kComponent, "the " + dialog + " dialog needs the Facebook application id first");
    context.dispatchStatus("dialogFailed", socialNoticeLevel("no_app_id", "Facebook was not initialised"));
    return;
  }
  // `dialog` is copied because the callback may run after this call has returned. `context` is
  // only a pointer, which is why the flag is tested before it is used.
  _dependencies.links.open(url, [alive = std::weak_ptr<bool>(_alive), context = &context, dialog](bool opened) {
    const auto living = alive.lock();
    if (!living || !*living || context->isDisposed()) return;
    if (opened) {
      // `opened` tells only about the browser, so this notice says nothing of what the player did
      // there. For the feed dialog its data is {"dialog": "feed"}.
      context->dispatchStatus("dialogFinished", socialNoticeLevel("", "", {{"dialog", dialog}}));
    } else {
      platform::log::info(kComponent, "the browser did not open the " + dialog + " dialog");
      context->dispatchStatus("dialogFailed", socialNoticeLevel("browser", "the browser did not open the dialog"));
    }
  });
}

void registerSocialSdkExtension(SocialSdkDependencies dependencies) {
  platform::native::ExtensionRegistry::add(
      SocialSdkExtension::EXTENSION_ID,
      [dependencies](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        // Each object starts with no application id and not signed in, so neither carries over
        // from one to the next.
        return std::make_unique<SocialSdkExtension>(dependencies);
      });
}

}  // namespace extensions
