/*
 * Shares a text through the clipboard and the mail composer, or through an sms link, and reports
 * the outcome as a status notice. The call itself returns no outcome: reporter builds a callback
 * that the composer or the link opener receives, and the notice is sent when it runs. Only a
 * system without an sms handler is reported directly. The callback watches `_alive`, so a late
 * outcome is dropped once this object is gone.
 */
#include "extensions/share/ShareExtension.h"

#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/net/PercentEncoding.h"

namespace extensions {
namespace {

constexpr std::string_view kComponent = "ShareExtension";

// A missing argument or one that is not a string reads as "", so a short call does not throw.
std::string textArgument(const std::vector<nlohmann::json>& args, std::size_t index) {
  if (index >= args.size() || !args[index].is_string()) return {};
  return args[index].get<std::string>();
}

}  // namespace

ShareExtension::ShareExtension(ShareExtensionDependencies dependencies) : _dependencies(dependencies) {}

// Callbacks still waiting hold a weak pointer to this flag and give up when it is false or gone.
ShareExtension::~ShareExtension() { *_alive = false; }

std::optional<nlohmann::json> ShareExtension::handle(const std::string& function,
                                                     const std::vector<nlohmann::json>& args,
                                                     platform::native::ExtensionContext& context) {
  if (function == "genericShare") {
    genericShare(args, context);
    // A JSON null says the call was handled but has no result, unlike the nullopt given for an
    // unknown name.
    return nlohmann::json();
  }
  if (function == "smsShare") {
    smsShare(args, context);
    return nlohmann::json();
  }
  return std::nullopt;
}

std::function<void(bool)> ShareExtension::reporter(platform::native::ExtensionContext& context, std::string what) {
  return [alive = std::weak_ptr<bool>(_alive), context = &context, what = std::move(what)](bool opened) {
    const auto living = alive.lock();
    // The order matters: `context` is a plain pointer, so it is used only after this object is
    // known to be alive.
    if (!living || !*living || context->isDisposed()) return;
    if (!opened) platform::log::info(kComponent, what + " did not open; the share counts as canceled");
    context->dispatchStatus(opened ? SENT : CANCELED, STATUS_LEVEL);
  };
}

void ShareExtension::genericShare(const std::vector<nlohmann::json>& args,
                                  platform::native::ExtensionContext& context) {
  const std::string subject = textArgument(args, 0);
  const std::string text = textArgument(args, 1);
  // No share sheet here: the clipboard takes the texts to any program, the mail composer to a mail.
  const std::string both = subject.empty() ? text : subject + "\n" + text;
  // A refused clipboard does not stop the share; the notice depends on the composer alone.
  if (!_dependencies.clipboard.setText(both)) platform::log::warn(kComponent, "the clipboard did not take the text");
  _dependencies.mail.compose(subject, text, reporter(context, "the mail composer"));
}

void ShareExtension::smsShare(const std::vector<nlohmann::json>& args, platform::native::ExtensionContext& context) {
  if (!_dependencies.links.hasHandler("sms")) {
    platform::log::info(kComponent, "no program for sms links on this system; the share counts as canceled");
    context.dispatchStatus(CANCELED, STATUS_LEVEL);
    return;
  }
  // The text has to be encoded, as a bare "&" or "#" in it would end the body early.
  const std::string link = SMS_LINK_PREFIX + platform::net::percentEncoded(textArgument(args, 0));
  _dependencies.links.open(link, reporter(context, "the message program"));
}

void registerShareExtension(ShareExtensionDependencies dependencies) {
  platform::native::ExtensionRegistry::add(
      ShareExtension::EXTENSION_ID,
      [dependencies](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        return std::make_unique<ShareExtension>(dependencies);
      });
}

}  // namespace extensions
