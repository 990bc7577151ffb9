#pragma once
// Desktop stand-in for the native side of the maker's share extension
// ("com.oakrim.mobile.share.ShareMessage").
//
// "genericShare"(subject, text, chooser title): the desktop has no share sheet, so the subject
// and the text go on the clipboard (to paste into any program) and the mail composer opens with
// them. "smsShare"(text): opens an "sms:" link with the text as its body, when the system has a
// program for such links. Each ends in a status notice: code "sent" when the composer or the
// message program opened, "canceled" otherwise (with a log line saying why); level "status".

#include <memory>

#include "platform/native/Clipboard.h"
#include "platform/native/LinkOpener.h"
#include "platform/native/MailComposer.h"
#include "platform/native/NativeExtension.h"

namespace extensions {

struct ShareExtensionDependencies {
  platform::native::Clipboard& clipboard;
  platform::native::MailComposer& mail;
  platform::native::LinkOpener& links;
};

class ShareExtension final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.mobile.share.ShareMessage";
  static constexpr const char* SENT = "sent";
  static constexpr const char* CANCELED = "canceled";
  static constexpr const char* STATUS_LEVEL = "status";
  static constexpr const char* SMS_LINK_PREFIX = "sms:?body=";

  explicit ShareExtension(ShareExtensionDependencies dependencies);
  ~ShareExtension() override;

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;

 private:
  void genericShare(const std::vector<nlohmann::json>& args, platform::native::ExtensionContext& context);
  void smsShare(const std::vector<nlohmann::json>& args, platform::native::ExtensionContext& context);
  // Reports the outcome later, if this side still exists then.
  std::function<void(bool)> reporter(platform::native::ExtensionContext& context, std::string what);

  ShareExtensionDependencies _dependencies;
  // Results that arrive after the context let go of this side find it gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Makes the stand-in available to the game. Every dependency must outlive the contexts.
void registerShareExtension(ShareExtensionDependencies dependencies);

}  // namespace extensions
