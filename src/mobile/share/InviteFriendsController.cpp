/*
 * Builds the invite popup as one tree of display objects and turns taps on it into calls to the
 * share channels. init() must come first: it stores the texts, makes the channels and has
 * buildPopup() lay out the hidden tree, which showPopup() and hide() then put on the stage and
 * take off. The layout is fixed to the stage's size at build time, so a resize builds the tree
 * anew. The link helpers need only the server names.
 */
#include "mobile/share/InviteFriendsController.h"

#include <cmath>
#include <utility>

#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/net/AddressText.h"
#include "platform/net/PercentEncoding.h"
#include "platform/scene/Event.h"
#include "platform/scene/Stage.h"

namespace mobile::share {
namespace {

namespace scene = platform::scene;

constexpr std::string_view kComponent = "InviteFriendsController";
// The sheet's centre rectangle: its rounded corners lie inside the 11-pixel border.
constexpr platform::Rect kBackgroundGrid{11, 11, 35, 35};
// The divider stretches along its line only.
constexpr platform::Rect kDividerGrid{2, 0, 26, 6};

constexpr int kFacebookRow = 0;
constexpr int kSmsRow = 1;
constexpr int kOthersRow = 2;

// The picture of the rows' invisible buttons: they only catch the taps on their row.
std::shared_ptr<scene::Texture> clearTexture() {
  // Made on the first call and shared by the rows. At 1 by 1 pixel, a button's scale equals its
  // size, which buildRow() relies on.
  static auto texture = scene::Texture::fromImage(platform::Image(1, 1));
  return texture;
}

}  // namespace

// _assets reads the directory from _services, which is declared before it and so initialized
// first. The directory must outlive the controller.
InviteFriendsController::InviteFriendsController(InviteServices services)
    : _services(std::move(services)), _assets(_services.appDirectory) {
  // Above the screens' own handling: while the popup shows, the keys close it and go no further.
  _keyInterceptor = _services.application.addKeyInterceptor(
      [this](platform::app::Key key, platform::app::KeyModifiers) { return onKey(key); });
  if (const auto& stage = _services.application.stagePtr()) {
    _resizeStage = stage;
    _resizeListener = stage->addEventListener(scene::events::RESIZE, [this](scene::Event&) { onStageResized(); });
  }
}

// The listeners capture this, so they must not outlast the controller. The resize listener is
// taken off the stage it was added to; if that stage is gone, nothing is left to remove.
InviteFriendsController::~InviteFriendsController() {
  if (auto stage = _resizeStage.lock()) stage->removeEventListener(scene::events::RESIZE, _resizeListener);
  _services.application.removeKeyInterceptor(_keyInterceptor);
  if (_popupRoot) {
    _services.juggler.removeTweens(_popupRoot);
    _popupRoot->removeFromParent();
  }
}

void InviteFriendsController::wire(platform::context::Wiring&) {}

void InviteFriendsController::postConstruct() {}

void InviteFriendsController::init(double scale, const std::string& appName, const std::string& title,
                                   const std::string& smsTitle, const std::string& othersTitle,
                                   const std::string& facebookID, const std::string& facebookMsg,
                                   const std::string& smsMsg, const std::string& subject, const std::string& genericMsg,
                                   const std::string& fontName) {
  _scale = scale;
  _appName = appName;
  _titleText = title;
  _smsTitle = smsTitle;
  _othersTitle = othersTitle;
  _facebookID = facebookID;
  _facebookMsg = facebookMsg;
  _smsMsg = smsMsg;
  _subject = subject;
  _genericMsg = genericMsg;
  _fontName = fontName;

  // The fields above must be set before buildPopup() reads them. A second init() replaces the
  // channels and leaves the new popup hidden.
  _facebook = std::make_unique<FacebookShare>(_facebookID, _services.device.isDebugBuild);
  _generic = std::make_unique<GenericShare>();
  _sms = std::make_unique<SMSShare>();
  buildPopup();
}

locale::TLFSpritePtr InviteFriendsController::label(const std::string& text, double fontSize, double width,
                                                    double height) const {
  locale::TextFormat format;
  format.color = TEXT_COLOR;
  format.fontFamily = _fontName;
  format.fontSize = fontSize;
  auto sprite = locale::TLFSprite::fromPlainText(text, format, width, height);
  sprite->setTouchable(false);
  return sprite;
}

void InviteFriendsController::buildPopup() {
  // On a rebuild the old tree has to leave the stage before _popupRoot is replaced, or it would
  // stay visible with nothing here able to remove it.
  if (_popupRoot) {
    hide();
    _popupRoot->removeChildren();
  }
  const auto& stage = _services.application.stage();
  const double stageW = stage.stageWidth();
  const double stageH = stage.stageHeight();
  _builtForWidth = stageW;
  // A square stage counts as landscape. A stage of 1000 by 800 gives a popup of 700 by 560 at
  // (150, 120); one of 800 by 1200 gives 720 by 540 at (40, 330).
  const bool portrait = stageH > stageW;
  const double width = stageW * (portrait ? 0.9 : 0.7);
  const double height = stageH * (portrait ? 0.45 : 0.7);
  const double fontScale = std::abs(_scale);

  _popupRoot = std::make_shared<scene::Sprite>();
  _popupRoot->setName("invitePopup");
  _overlay = std::make_shared<scene::Quad>(stageW, stageH, 0x000000);
  _overlay->setAlpha(OVERLAY_ALPHA);
  _popupRoot->addChild(_overlay);

  _popupContainer = std::make_shared<scene::Sprite>();
  _popupContainer->setPosition((stageW - width) / 2, (stageH - height) / 2);
  _popupRoot->addChild(_popupContainer);

  _background = std::make_shared<scene::Scale9Image>(_assets.getTexture("popup_bkg_9slice"), kBackgroundGrid);
  _background->setSize(width, height);
  _popupContainer->addChild(_background);

  // The title takes 20% of the height and the three rows 25% each, so 5% stays free at the bottom:
  // for a height of 560, the lines lie at 112, 252, 392 and 532.
  const double titleHeight = height / 5;
  const double rowHeight = height / 4;

  // One line above the first row and one under each row.
  const auto dividerTexture = _assets.getTexture("popup_div_9slice");
  const double dividerHeight = (dividerTexture ? dividerTexture->height() : 0) * fontScale;
  for (int line = 0; line <= 3; ++line) {
    auto divider = std::make_shared<scene::Scale9Image>(dividerTexture, kDividerGrid);
    divider->setSize(width, dividerHeight);
    divider->setPosition(0, titleHeight + line * rowHeight - dividerHeight / 2);
    divider->setTouchable(false);
    _popupContainer->addChild(divider);
  }

  _title = label(_titleText, TITLE_FONT_SIZE * fontScale, width, titleHeight);
  _popupContainer->addChild(_title);

  buildRow(kFacebookRow, "popup_btnFacebook_icon", FACEBOOK_LABEL, titleHeight, rowHeight);
  buildRow(kSmsRow, "popup_btnSMS_icon", _smsTitle, titleHeight + rowHeight, rowHeight);
  buildRow(kOthersRow, "popup_btnOthers_icon", _othersTitle, titleHeight + 2 * rowHeight, rowHeight);
  if (util::DeviceInfo::isIpad(_services.device)) {
    // The message row stays, faded: iPads without a SIM have no messages.
    _rows[kSmsRow].icon->setAlpha(IPAD_SMS_ICON_ALPHA);
    _rows[kSmsRow].label->setAlpha(IPAD_SMS_LABEL_ALPHA);
  }
  // Each build makes new buttons, so the listeners are attached here every time.
  _rows[kFacebookRow].button->addEventListener(scene::events::TRIGGERED, [this](scene::Event&) { onFacebook(); });
  _rows[kSmsRow].button->addEventListener(scene::events::TRIGGERED, [this](scene::Event&) { onSms(); });
  _rows[kOthersRow].button->addEventListener(scene::events::TRIGGERED, [this](scene::Event&) { onOthers(); });

  _closeButton = std::make_shared<platform::ui::Button>(_assets.getTexture("popup_btnClose"));
  _closeButton->setScale(_scale);
  _closeButton->setPosition(width - _closeButton->width(), 0);
  _closeButton->addEventListener(scene::events::TRIGGERED, [this](scene::Event&) { hide(); });
  _popupContainer->addChild(_closeButton);
}

// Places one row with top as its upper edge. The icon sits in the middle of the left quarter and
// the text fills the rest: at a width of 720 the icon is at 90 and the text starts at 180.
// _background must be sized before, as the row's width comes from it, and the button is added last
// to lie over both.
void InviteFriendsController::buildRow(int index, const std::string& iconName, const std::string& text, double top,
                                       double rowHeight) {
  const double width = _background->width();
  Row& row = _rows.at(static_cast<std::size_t>(index));

  row.icon = std::make_shared<scene::Image>(_assets.getTexture(iconName));
  row.icon->setScale(_scale);
  row.icon->alignPivot();
  row.icon->setPosition(width / 8, top + rowHeight / 2);
  row.icon->setTouchable(false);
  _popupContainer->addChild(row.icon);

  row.label = label(text, ROW_FONT_SIZE * std::abs(_scale), width * 3 / 4, rowHeight);
  row.label->setHAlign("left");
  row.label->setVAlign("middle");
  row.label->setPosition(width / 4, top);
  _popupContainer->addChild(row.label);

  row.button = std::make_shared<platform::ui::Button>(clearTexture());
  row.button->setScaleX(width);
  row.button->setScaleY(rowHeight);
  row.button->setPosition(0, top);
  _popupContainer->addChild(row.button);
}

// Rescales against the width of the last build: a scale of 0.5 built for 1000 becomes 0.75 at
// 1500, and buildPopup() then records 1500 for the next change. Zero widths leave the scale alone,
// which avoids a division by zero.
void InviteFriendsController::onStageResized() {
  if (!_popupRoot) return;
  const double width = _services.application.stage().stageWidth();
  // The lobby's scale was the stage's width over the design's: it follows the width.
  if (_builtForWidth > 0 && width > 0) _scale *= width / _builtForWidth;
  // Asked before buildPopup(), which takes the old popup off the stage.
  const bool showing = isShowing();
  buildPopup();
  // Shown at once: the popup was already up.
  if (showing) _services.application.stage().addChild(_popupRoot);
}

void InviteFriendsController::showPopup() {
  if (!_popupRoot) {
    platform::log::warn(kComponent, "the popup is shown before init");
    return;
  }
  // A repeated call starts over: it ends a running fade, moves the popup to the top of the stage
  // again and fades in from zero.
  _services.juggler.removeTweens(_popupRoot);
  _popupRoot->removeFromParent();
  _popupRoot->setAlpha(0);
  _services.application.stage().addChild(_popupRoot);
  _services.juggler.tween(_popupRoot, FADE_SECONDS, "linear", {{"alpha", 1}});
}

// Keeps the tree, so showPopup() can put it back without building it again.
void InviteFriendsController::hide() {
  if (!_popupRoot) return;
  _services.juggler.removeTweens(_popupRoot);
  _popupRoot->removeFromParent();
}

// The popup itself stays as it is. The row handlers test their channel before use, so a later tap
// shares nothing, though the others row still closes the popup.
void InviteFriendsController::dispose() {
  _facebook.reset();
  _generic.reset();
  _sms.reset();
}

bool InviteFriendsController::isShowing() const { return _popupRoot && _popupRoot->stage() != nullptr; }

// While the popup is hidden this returns false, which leaves back and menu to the screens.
bool InviteFriendsController::onKey(platform::app::Key key) {
  if (key != platform::app::Key::Back && key != platform::app::Key::Menu) return false;
  if (!isShowing()) return false;
  hide();
  return true;
}

void InviteFriendsController::onFacebook() {
  platform::log::info(kComponent, "Facebook Clicked");
  if (_facebook) _facebook->notification(_facebookMsg, _appName);
}

void InviteFriendsController::onSms() {
  platform::log::info(kComponent, "SMS clicked");
  if (_sms) _sms->share(_smsMsg);
}

void InviteFriendsController::onOthers() {
  platform::log::info(kComponent, "Others Clicked");
  if (_generic) _generic->share(_subject, _genericMsg);
  hide();
}

// Trailing slashes are cut because the path brings its own. The name is percent-encoded before it
// goes in: "my game" ends up as /site/share/my%20game.
std::string InviteFriendsController::inviteLinkOn(const std::string& webServer, const std::string& aliasName) {
  if (webServer.empty()) return "";
  return platform::net::withoutTrailingSlashes(webServer) +
         platform::net::replacedOnce(INVITE_LINK_PATH, "{game}", platform::net::percentEncoded(aliasName));
}

std::string InviteFriendsController::getInviteLink(const std::string& aliasName) const {
  return inviteLinkOn(_services.webServer, aliasName);
}

std::string InviteFriendsController::getImageURL(const std::string& applicationName) const {
  const std::string& server = _services.staticServer.empty() ? _services.webServer : _services.staticServer;
  if (server.empty()) return "";
  return platform::net::withoutTrailingSlashes(server) +
         platform::net::replacedOnce(IMAGE_URL_PATH, "{APP_NAME}", platform::net::percentEncoded(applicationName));
}

// Needs init() but no visible popup; before init() or after dispose() it does nothing.
void InviteFriendsController::feedShare(const std::string& aliasName, const std::string& applicationName,
                                        const std::string& language, const std::string& title,
                                        const std::string& description, const std::string& caption) {
  (void)language;
  if (_facebook) _facebook->feed(title, description, caption, getInviteLink(aliasName), getImageURL(applicationName));
}

}  // namespace mobile::share
