/*
 * Builds the settings screen: a header with a title and a back button, and a grouped list in which
 * two rows carry an on/off switch. The constructor only sets the background; postConstruct makes
 * the rest, switches before list. Texts come from the locale, whose reading direction also decides
 * which way the list runs. The list is a child of the view rather than of the content band, so
 * resizeMe lets the base lay out its bands and then puts the list under the header itself.
 */
#include "sudoku/view/ConfigView.h"

#include <algorithm>

#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/TLFTextRenderer.h"
#include "platform/core/Log.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/view/TextRoom.h"

namespace sudoku::view {

namespace ui = platform::ui;
using mobile::locale::LocaleManager;
using mobile::locale::TextFormat;
using mobile::locale::TLFSprite;

namespace {
constexpr const char* kFont = "Bitstream Cyberbit";
constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kPaper = 0xFFFFFF;

// Each grid is x, y, width, height: the header's runs from 5 to 635 across and 5 to 43 down, the
// item's from 20 to 50 and 5 to 85.
const platform::Rect kHeaderGrid{5, 5, 630, 38};
const platform::Rect kItemGrid{20, 5, 30, 80};

// Header: the back tab at the left, the title at the right.
constexpr double kBackX = 10, kBackY = 10;
constexpr const char* kBackPicture = "Config_btnBack";
constexpr double kBackTextLeft = 30;  // right of the tab's point and its eyelet
constexpr double kBackTextSize = 30;
// A text keeps this far inside the picture it is written on.
constexpr double kTextPadX = 8, kTextPadY = 5;
// These put the title's box at x = 640 - 24 - 360 = 256, with its right edge at 616.
constexpr double kTitleWidth = 360, kTitleRight = 24, kTitleSize = 38;

constexpr double kListTextSize = 28;
constexpr double kRowPadding = 38;
constexpr double kHeaderRowPaddingBottom = 10;
constexpr double kAccessoryInset = 16;

constexpr double kSwitchTextSize = 22;
constexpr double kSwitchTextPadX = 7, kSwitchTextPadY = 3;
constexpr std::uint32_t kSwitchOnInk = 0xFFFFFF;
constexpr std::uint32_t kSwitchOffInk = 0x3A3630;

TextFormat listFormat(std::uint32_t color, bool leftToRight) {
  TextFormat format;
  format.color = color;
  format.fontFamily = kFont;
  format.fontSize = kListTextSize;
  format.textAlign = leftToRight ? "left" : "right";
  return format;
}
}  // namespace

ConfigView::ConfigView(platform::anim::Juggler& juggler) : _juggler(juggler) {
  setBackground(backgroundImage("Ingame_BG"));
}

void ConfigView::postConstruct() {
  // The container announces a screen on every attach; the contents are built once.
  if (_constructed) return;
  buildHeader();
  // Has to run before buildList, which copies both switch pointers into its rows and would
  // otherwise copy null ones.
  buildSoundToggle(_juggler);
  buildList(_juggler);
  _constructed = true;
}

void ConfigView::buildHeader() {
  _headerImage = gameScale9Image("Ingame_Header", kHeaderGrid);
  _headerImage->setSize(currentStageWidth, HEADER_HEIGHT);
  header()->addChild(_headerImage);

  _titleText = caption(kTitleWidth, HEADER_HEIGHT, LocaleManager::getString("game.config.title"), kTitleSize, TINT);
  _titleText->setHAlign("right");
  _titleText->setX(currentStageWidth - kTitleRight - kTitleWidth);
  header()->addChild(_titleText);

  _backButton = gameButton(kBackPicture, kBackPicture);
  const double w = _backButton->width(), h = _backButton->height();
  const platform::Rect room = textRoom(kBackPicture, w, h, std::nullopt, {kBackTextLeft, 0, w - kBackTextLeft, h},
                                       kBackTextSize, kTextPadX, kTextPadY);
  _backButton->addChild(captionIn(room, LocaleManager::getString("game.config.back"), kBackTextSize, kInk));
  _backButton->setPosition(kBackX, kBackY);
  header()->addChild(_backButton);
}

void ConfigView::buildSoundToggle(platform::anim::Juggler& juggler) {
  _soundToggle = onOffSwitch(juggler);
  _lookToggle = onOffSwitch(juggler);
  _lookToggle->setSelectedSilently(false);
}

ui::ToggleSwitchPtr ConfigView::onOffSwitch(platform::anim::Juggler& juggler) {
  ui::ToggleSwitchSkin skin;
  skin.onTrack = gameTexture("Config_toogleBkg_on");
  skin.offTrack = gameTexture("Config_toogleBkg_off");
  skin.thumb = gameTexture("Config_toogle_btn");
  auto toggle = std::make_shared<ui::ToggleSwitch>(juggler, skin, true);
  // The on text sits left of the thumb, the off text right of it, each centred there by the
  // switch; the track's round ends narrow the room.
  const double thumbWidth = skin.thumb->width();
  // With a thumb 40 wide on a track of 120, the off text gets 40 to 120. The on text gets 0 to
  // thumbOnX(), which is asked of the switch and so follows the skin.
  toggle->setOnLabel(switchLabel("Config_toogleBkg_on", 0, toggle->thumbOnX(),
                                 LocaleManager::getString("game.config.on"), kSwitchOnInk));
  toggle->setOffLabel(switchLabel("Config_toogleBkg_off", thumbWidth, skin.offTrack->width(),
                                  LocaleManager::getString("game.config.off"), kSwitchOffInk));
  return toggle;
}

mobile::locale::TLFSpritePtr ConfigView::switchLabel(const std::string& track, double left, double right,
                                                     const std::string& text, std::uint32_t color) {
  const auto picture = gameTexture(track);
  const double h = picture->height();
  const platform::Rect room = textRoom(track, picture->width(), h, std::nullopt, {left, 0, right - left, h},
                                       kSwitchTextSize, kSwitchTextPadX, kSwitchTextPadY);
  // The switch centres the text between left and right: the box is as wide as the room
  // allows on both sides of that middle.
  const double middle = (left + right) / 2;
  // For left 0, right 100 and a room from 20 to 93, the middle is 50 and the nearer side is 30
  // away, so the box runs from 20 to 80. The floor of 0.5 keeps the box 1 wide even when the room
  // does not reach the middle.
  const double halfWidth = std::max(0.5, std::min(middle - room.x, room.right() - middle));
  return captionIn({middle - halfWidth, room.y, 2 * halfWidth, room.height}, text, kSwitchTextSize, color);
}

void ConfigView::buildList(platform::anim::Juggler& juggler) {
  const bool leftToRight = LocaleManager::isLeftToRightLayout();
  // In design units; resizeMe scales the list as a whole.
  const double listHeight = currentStageHeight - LIST_HEIGHT_MARGIN;
  _groupList = std::make_shared<ui::GroupedList>(
      juggler, currentStageWidth, listHeight,
      mobile::locale::TLFTextRenderer::factory(listFormat(kInk, leftToRight), listFormat(kPaper, leftToRight)));

  ui::ListRowStyle item;
  item.background = ui::BackgroundSkin::nineSlice(gameTexture("Config_itenBkg"), kItemGrid);
  // The same skin serves both states, so selecting a row does not change its background.
  item.selectedBackground = item.background;
  item.paddingLeft = item.paddingRight = kRowPadding;
  item.accessoryInset = kAccessoryInset;
  _groupList->setItemStyle(item);

  ui::ListRowStyle header;
  header.background = ui::BackgroundSkin::picture(gameTexture("Ingame_Header"));
  header.paddingLeft = header.paddingRight = kRowPadding;
  header.paddingBottom = kHeaderRowPaddingBottom;
  _groupList->setHeaderStyle(header);
  // Goes with listFormat, which aligns the texts to the right for the same locales.
  _groupList->setRightToLeft(!leftToRight);

  auto text = [](const char* key) { return LocaleManager::getString(key); };
  const std::string version = LocaleManager::getString("game.config.item3.child3", {configuration::Const::VERSION()});
  // Rows without a switch pass null in its place. The two switches are shared with the members, so
  // a change made through _soundToggle or _lookToggle shows in the row.
  _groupList->setGroups({
      {text("game.config.item1.label"),
       {{text("game.config.item1.child1"), ITEM_RATE, nullptr, {}},
        {text("game.config.item1.child2"), ITEM_FEEDBACK, nullptr, {}}}},
      {text("game.config.item2.label"), {{text("game.config.item2.child1"), ITEM_RULES, nullptr, {}}}},
      {text("game.config.item3.label"),
       {{text("game.config.item3.child1"), ITEM_SOUND, _soundToggle, {}},
        {text("game.config.item3.child4"), ITEM_LOOK, _lookToggle, {}},
        {version, ITEM_VERSION, nullptr, {}}}},
  });
  addChild(_groupList);
}

void ConfigView::resizeMe() {
  BaseView::resizeMe();
  // A layout may come before postConstruct, when there is no list to place yet.
  if (!_groupList) return;
  const double s = stageScale();
  _groupList->setScale(s);
  // HEADER_HEIGHT is in design units, hence the factor: if it were 50, scale 2 would start the
  // list 100 below the header's y. The header's measured height would also count whatever hangs
  // below the band, such as a taller back button.
  _groupList->setPosition(0, header()->y() + HEADER_HEIGHT * s);
}

}  // namespace sudoku::view
