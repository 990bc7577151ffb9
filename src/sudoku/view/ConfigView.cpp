#include "sudoku/view/ConfigView.h"

#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/TLFTextRenderer.h"
#include "platform/core/Log.h"
#include "sudoku/configuration/Const.h"

namespace sudoku::view {

namespace ui = platform::ui;
using mobile::locale::LocaleManager;
using mobile::locale::TextFormat;
using mobile::locale::TLFSprite;

namespace {
constexpr const char* kFont = "Bitstream Cyberbit";
constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kPaper = 0xFFFFFF;

const platform::Rect kHeaderGrid{5, 5, 630, 38};
const platform::Rect kItemGrid{20, 5, 30, 80};

// Header: the back tab at the left, the title at the right.
constexpr double kBackX = 10, kBackY = 10;
constexpr double kBackTextLeft = 32, kBackTextTop = 4, kBackTextRight = 12, kBackTextBottom = 10;
constexpr double kBackTextSize = 30;
constexpr double kTitleWidth = 360, kTitleRight = 24, kTitleSize = 38;

constexpr double kListTextSize = 28;
constexpr double kRowPadding = 38;
constexpr double kHeaderRowPaddingBottom = 10;
constexpr double kAccessoryInset = 16;

constexpr double kSwitchTextSize = 22;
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

  _backButton = gameButton("Config_btnBack", "Config_btnBack");
  const double textWidth = _backButton->width() - kBackTextLeft - kBackTextRight;
  const double textHeight = _backButton->height() - kBackTextTop - kBackTextBottom;
  auto backText = caption(textWidth, textHeight, LocaleManager::getString("game.config.back"), kBackTextSize, kInk);
  backText->setPosition(kBackTextLeft, kBackTextTop);
  _backButton->addChild(backText);
  _backButton->setPosition(kBackX, kBackY);
  header()->addChild(_backButton);
}

void ConfigView::buildSoundToggle(platform::anim::Juggler& juggler) {
  ui::ToggleSwitchSkin skin;
  skin.onTrack = gameTexture("Config_toogleBkg_on");
  skin.offTrack = gameTexture("Config_toogleBkg_off");
  skin.thumb = gameTexture("Config_toogle_btn");
  _soundToggle = std::make_shared<ui::ToggleSwitch>(juggler, skin, true);
  // The on text sits left of the thumb, the off text right of it.
  const double onRoom = _soundToggle->thumbOnX();
  const double offRoom = skin.offTrack->width() - skin.thumb->width();
  _soundToggle->setOnLabel(
      caption(onRoom, SWITCH_HEIGHT, LocaleManager::getString("game.config.on"), kSwitchTextSize, kSwitchOnInk));
  _soundToggle->setOffLabel(
      caption(offRoom, SWITCH_HEIGHT, LocaleManager::getString("game.config.off"), kSwitchTextSize, kSwitchOffInk));
}

void ConfigView::buildList(platform::anim::Juggler& juggler) {
  const bool leftToRight = LocaleManager::isLeftToRightLayout();
  const double listHeight = currentStageHeight - LIST_HEIGHT_MARGIN;
  _groupList = std::make_shared<ui::GroupedList>(
      juggler, currentStageWidth, listHeight,
      mobile::locale::TLFTextRenderer::factory(listFormat(kInk, leftToRight), listFormat(kPaper, leftToRight)));

  ui::ListRowStyle item;
  item.background = ui::BackgroundSkin::nineSlice(gameTexture("Config_itenBkg"), kItemGrid);
  item.selectedBackground = item.background;
  item.paddingLeft = item.paddingRight = kRowPadding;
  item.accessoryInset = kAccessoryInset;
  _groupList->setItemStyle(item);

  ui::ListRowStyle header;
  header.background = ui::BackgroundSkin::picture(gameTexture("Ingame_Header"));
  header.paddingLeft = header.paddingRight = kRowPadding;
  header.paddingBottom = kHeaderRowPaddingBottom;
  _groupList->setHeaderStyle(header);
  _groupList->setRightToLeft(!leftToRight);

  auto text = [](const char* key) { return LocaleManager::getString(key); };
  const std::string version = LocaleManager::getString("game.config.item3.child3", {configuration::Const::VERSION()});
  _groupList->setGroups({
      {text("game.config.item1.label"),
       {{text("game.config.item1.child1"), ITEM_RATE, nullptr, {}},
        {text("game.config.item1.child2"), ITEM_FEEDBACK, nullptr, {}}}},
      {text("game.config.item2.label"), {{text("game.config.item2.child1"), ITEM_RULES, nullptr, {}}}},
      {text("game.config.item3.label"),
       {{text("game.config.item3.child1"), ITEM_SOUND, _soundToggle, {}}, {version, ITEM_VERSION, nullptr, {}}}},
  });
  addChild(_groupList);
}

void ConfigView::resizeMe() {
  BaseView::resizeMe();
  if (!_groupList) return;
  const double s = stageScale();
  _groupList->setScale(s);
  _groupList->setPosition(0, header()->y() + HEADER_HEIGHT * s);
}

}  // namespace sudoku::view
