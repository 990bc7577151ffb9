#pragma once
// Invitations to friends by Facebook, SMS or the system's share sheet: the share popup over
// everything on the stage, its three channels, and the links of the maker's sharing service.
//
// The popup is built once by init() and lies on the stage between showPopup() and hide(). While
// it does, the back and menu keys close it and reach nobody else.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "mobile/locale/TLFSprite.h"
#include "mobile/share/FacebookShare.h"
#include "mobile/share/GenericShare.h"
#include "mobile/share/SMSShare.h"
#include "mobile/share/ShareAssets.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Application.h"
#include "platform/context/Component.h"
#include "platform/context/Context.h"
#include "platform/io/AppDirectory.h"
#include "platform/native/DeviceFacts.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/scene/Stage.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"

namespace mobile::share {

struct InviteServices {
  platform::app::Application& application;         // stage, keys
  platform::anim::Juggler& juggler;                // the popup's fade
  const platform::io::AppDirectory& appDirectory;  // the share atlas's files
  platform::text::TextRenderer& text;              // the program's renderer, which rendered texts share
  platform::native::DeviceFacts device;            // iPad fading, debug-build log lines
  std::string webServer;                           // invite links; empty: none (getInviteLink returns "")
  std::string staticServer;                        // icons; empty: same as webServer
};

class InviteFriendsController : public platform::context::Component {
 public:
  static constexpr double FADE_SECONDS = 0.3;
  static constexpr double OVERLAY_ALPHA = 0.5;
  static constexpr double TITLE_FONT_SIZE = 45;
  static constexpr double ROW_FONT_SIZE = 40;
  static constexpr std::uint32_t TEXT_COLOR = 0x000000;
  static constexpr double IPAD_SMS_ICON_ALPHA = 0.1;
  static constexpr double IPAD_SMS_LABEL_ALPHA = 0.25;
  static constexpr const char* FACEBOOK_LABEL = "Facebook";
  static constexpr const char* INVITE_LINK_PATH = "/site/share/{game}";
  static constexpr const char* IMAGE_URL_PATH = "/img/icons/apps/{APP_NAME}.png";

  explicit InviteFriendsController(InviteServices services);
  ~InviteFriendsController() override;
  void wire(platform::context::Wiring& wiring) override;
  void postConstruct() override;

  // Keeps the texts and the social application id, makes the three channels and builds the
  // popup (not shown). `scale` is the lobby's stage scale.
  void init(double scale, const std::string& appName, const std::string& title, const std::string& smsTitle,
            const std::string& othersTitle, const std::string& facebookID, const std::string& facebookMsg,
            const std::string& smsMsg, const std::string& subject, const std::string& genericMsg,
            const std::string& fontName);
  // Puts the popup over everything on the stage and fades it in.
  void showPopup();
  // Takes the popup off the stage.
  void hide();
  // Drops the three channels; the rows do nothing from then on.
  void dispose();
  bool isShowing() const;

  // The maker's share page of the game `aliasName`; "" without a web server.
  std::string getInviteLink(const std::string& aliasName) const;
  // The share page of `aliasName` on `webServer`; "" without a server.
  static std::string inviteLinkOn(const std::string& webServer, const std::string& aliasName);
  // The maker's icon of the application `applicationName`; "" without a server.
  std::string getImageURL(const std::string& applicationName) const;
  // A Facebook feed post with the game's share page and icon. `language` is not used.
  void feedShare(const std::string& aliasName, const std::string& applicationName, const std::string& language,
                 const std::string& title, const std::string& description, const std::string& caption);

  // The popup's parts, for the screens' tests; null before init().
  const std::shared_ptr<platform::scene::Sprite>& popupRoot() const { return _popupRoot; }
  const std::shared_ptr<platform::scene::Sprite>& popupContainer() const { return _popupContainer; }
  const platform::scene::Scale9ImagePtr& background() const { return _background; }
  const platform::ui::ButtonPtr& closeButton() const { return _closeButton; }
  // Row 0 Facebook, 1 message, 2 other.
  const platform::ui::ButtonPtr& rowButton(int row) const { return _rows.at(static_cast<std::size_t>(row)).button; }
  const platform::scene::ImagePtr& rowIcon(int row) const { return _rows.at(static_cast<std::size_t>(row)).icon; }
  const locale::TLFSpritePtr& rowLabel(int row) const { return _rows.at(static_cast<std::size_t>(row)).label; }
  const locale::TLFSpritePtr& titleLabel() const { return _title; }

 private:
  struct Row {
    platform::scene::ImagePtr icon;
    locale::TLFSpritePtr label;
    platform::ui::ButtonPtr button;
  };

  void buildPopup();
  void buildRow(int index, const std::string& iconName, const std::string& text, double top, double rowHeight);
  locale::TLFSpritePtr label(const std::string& text, double fontSize, double width, double height) const;
  void onFacebook();
  void onSms();
  void onOthers();
  bool onKey(platform::app::Key key);
  // The stage changed size: the popup is built again for it, and stays up if it was.
  void onStageResized();

  InviteServices _services;
  ShareAssets _assets;
  int _keyInterceptor = 0;
  std::weak_ptr<platform::scene::Stage> _resizeStage;
  platform::scene::ListenerId _resizeListener = 0;
  // The stage width the popup was last built for.
  double _builtForWidth = 0;

  double _scale = 1;
  std::string _appName, _titleText, _smsTitle, _othersTitle, _facebookID, _facebookMsg, _smsMsg, _subject, _genericMsg,
      _fontName;

  std::unique_ptr<FacebookShare> _facebook;
  std::unique_ptr<GenericShare> _generic;
  std::unique_ptr<SMSShare> _sms;

  std::shared_ptr<platform::scene::Sprite> _popupRoot;
  std::shared_ptr<platform::scene::Sprite> _popupContainer;
  platform::scene::QuadPtr _overlay;
  platform::scene::Scale9ImagePtr _background;
  platform::ui::ButtonPtr _closeButton;
  locale::TLFSpritePtr _title;
  std::array<Row, 3> _rows;
};

}  // namespace mobile::share
