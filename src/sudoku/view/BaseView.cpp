/*
 * Builds and lays out what the screens share: three bands, a background, a banner strip, and
 * factories for pictures, buttons and texts. The factories take their textures through one cache
 * common to all views, filled from the asset manager on first request. Screens fill the bands in
 * 640 x 960 design units; resizeMe then scales them to the stage, placing header and footer first
 * because the content goes into the room between them. relayout repeats this after a stage change,
 * and dispose strips the tree of listeners before emptying it.
 */
#include "sudoku/view/BaseView.h"

#include <algorithm>

#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/TLFSprite.h"
#include "mobile/util/BannerPresence.h"
#include "mobile/util/BannerUtils.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Stage.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/view/TextRoom.h"
#include "sudoku/view/ToggleButton.h"

namespace sudoku::view {

using namespace platform;
using mobile::util::BannerUtils;
using mobile::util::DeviceInfo;

namespace {
constexpr double kBandAlpha = 0.99999;
constexpr double kButtonAlpha = 0.9999;
constexpr std::uint32_t kStripColour = 1;  // hexadecimal 000001
// A paper button's text keeps this far inside the paper.
constexpr double kButtonTextPadX = 10, kButtonTextPadY = 6;

std::shared_ptr<scene::Texture> missingTexture() {
  // A visible stand-in, so a missing picture shows as a gap of the right kind, not a crash.
  static auto texture = scene::Texture::fromImage(Image(1, 1));
  return texture;
}
}  // namespace

std::map<std::string, std::shared_ptr<scene::Texture>>& BaseView::tex() {
  static std::map<std::string, std::shared_ptr<scene::Texture>> cache;
  return cache;
}

std::shared_ptr<scene::Texture> BaseView::gameTexture(const std::string& name) {
  auto& cache = tex();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto* manager = configuration::AssetsLoader::assetManager();
  auto texture = manager ? manager->getTexture(name) : nullptr;
  if (!texture) {
    log::error("BaseView", "picture '" + name + "' is not in the atlas");
    return missingTexture();
  }
  // Only textures that were found are stored, so a name asked for before its atlas is loaded is
  // looked up again next time and can still succeed.
  cache[name] = texture;
  return texture;
}

double BaseView::stageWidth() {
  auto* stage = scene::Stage::current();
  return stage ? stage->stageWidth() : currentStageWidth;
}

double BaseView::stageHeight() {
  auto* stage = scene::Stage::current();
  return stage ? stage->stageHeight() : currentStageHeight;
}

BaseView::BaseView() {
  setAlpha(kBandAlpha);
  _footer = std::make_shared<scene::Sprite>();
  _content = std::make_shared<scene::Sprite>();
  _header = std::make_shared<scene::Sprite>();
  for (auto* band : {&_footer, &_content, &_header}) (*band)->setAlpha(kBandAlpha);
  addChild(_content);
  addChild(_footer);
  addChild(_header);

  // For a banner 50 high the strip is 50 x 2 + 23 = 123 on a retina iPad, 118 on another iPad, 72
  // on Android and 60 elsewhere.
  double stripHeight = BannerUtils::getBannerHeight();
  if (DeviceInfo::isIpad()) {
    stripHeight = stripHeight * 2 + (DeviceInfo::isRetina() ? 23 : 18);
  } else if (DeviceInfo::isAndroid()) {
    stripHeight += 22;
  } else {
    stripHeight += 10;
  }
  _adBlackBkg = std::make_shared<scene::Quad>(stageWidth(), stripHeight, kStripColour);
  // The dark strip frames a banner; without one on screen the room shows the screen itself.
  _adBlackBkg->setVisible(mobile::util::BannerPresence::onScreen());
  // Held weakly, so the registration does not keep the strip alive and a late call finds nothing
  // to do.
  std::weak_ptr<scene::Quad> strip = _adBlackBkg;
  mobile::util::BannerPresence::listen(this, [strip](bool onScreen) {
    if (auto quad = strip.lock()) quad->setVisible(onScreen);
  });
}

// An empty callback under the constructor's key, `this`, ends the registration with the view.
BaseView::~BaseView() { mobile::util::BannerPresence::listen(this, {}); }

void BaseView::setBackground(std::shared_ptr<scene::Image> image) {
  _bgImage = std::move(image);
  // Index 0 puts the picture behind the bands, which the constructor has already added. It is
  // sized by updateBackground, so a picture set after a layout waits for the next one.
  if (_bgImage) addChildAt(_bgImage, 0);
}

std::shared_ptr<scene::Image> BaseView::backgroundImage(const std::string& name, bool centralize) {
  auto image = std::make_shared<scene::Image>(gameTexture(name));
  image->setColor(TINT);
  image->setTouchable(false);
  if (centralize) {
    image->setPosition((currentStageWidth - image->width()) / 2, (currentStageHeight - image->height()) / 2);
  }
  return image;
}

std::shared_ptr<scene::Image> BaseView::gameImage(const std::string& name, bool alignPivot) {
  auto image = std::make_shared<scene::Image>(gameTexture(name));
  image->setColor(TINT);
  image->setTouchable(false);
  if (alignPivot) image->alignPivot();
  return image;
}

std::shared_ptr<scene::Scale9Image> BaseView::gameScale9Image(const std::string& name, Rect rect, bool alignPivot) {
  auto image = std::make_shared<scene::Scale9Image>(gameTexture(name), rect);
  image->setColor(TINT);
  if (alignPivot) image->alignPivot();
  return image;
}

std::shared_ptr<ui::Button> BaseView::gameButton(const std::string& upState, const std::string& downState,
                                                 const std::string& label, bool alignPivot) {
  (void)label;  // buttons carry their text as a separate picture
  auto button = std::make_shared<ui::Button>(gameTexture(upState), gameTexture(downState));
  button->setAlpha(kButtonAlpha);
  if (alignPivot) button->alignPivot();
  return button;
}

std::shared_ptr<scene::Scale9Image> BaseView::gameButton9Slice(const std::string& name, double w, double h, Rect rect) {
  auto image = std::make_shared<scene::Scale9Image>(gameTexture(name), rect);
  image->setColor(TINT);
  image->setSize(w, h);
  image->setPartAlpha(kBandAlpha);
  return image;
}

std::shared_ptr<ToggleButton> BaseView::gameToggle(const std::string& stateOn, const std::string& stateOff,
                                                   bool alignPivot) {
  auto toggle = std::make_shared<ToggleButton>(gameTexture(stateOn), gameTexture(stateOff));
  toggle->setAlpha(kButtonAlpha);
  if (alignPivot) toggle->alignPivot();
  return toggle;
}

scene::DisplayObjectPtr BaseView::textField(double w, double h, const std::string& text, const std::string& fontName,
                                            double fontSize, std::uint32_t color, bool alignText, bool alignPivot) {
  mobile::locale::TextFormat format;
  format.color = color;
  format.fontFamily = fontName;
  format.fontSize = fontSize;
  format.textAlign = "center";
  format.verticalAlign = "middle";
  auto sprite = mobile::locale::TLFSprite::fromPlainText(text, format, w, h);
  sprite->setTouchable(false);
  // Centred in its box by default; the flags keep the picture centred too.
  (void)alignText;
  sprite->setHAlign("center");
  sprite->setVAlign("center");
  if (alignPivot) sprite->setPivot(w / 2, h / 2);
  return sprite;
}

mobile::locale::TLFSpritePtr BaseView::caption(double w, double h, const std::string& text, double size,
                                               std::uint32_t color) {
  // textField always draws through a TLFSprite.
  return std::static_pointer_cast<mobile::locale::TLFSprite>(textField(w, h, text, "Bitstream Cyberbit", size, color));
}

mobile::locale::TLFSpritePtr BaseView::captionIn(const Rect& room, const std::string& text, double size,
                                                 std::uint32_t color) {
  auto sprite = caption(room.width, room.height, text, fittingTextSize(text, size, room.width, room.height), color);
  sprite->setPosition(room.x, room.y);
  return sprite;
}

mobile::locale::TLFSpritePtr BaseView::addGameHeader() {
  constexpr double kBandShortening = 20;
  constexpr double kClockX = 20, kClockY = -8, kClockWidth = 162, kClockHeight = 64, kClockSize = 42;
  auto band = gameImage("Ingame_Header");
  band->setWidth(currentStageWidth);
  // Taken from the height the band has at this point, so 84 would become 64.
  band->setHeight(band->height() - kBandShortening);
  header()->addChild(band);
  auto clock = caption(kClockWidth, kClockHeight, "00:00", kClockSize, TINT);
  clock->setHAlign("left");
  clock->setVAlign("bottom");
  clock->setPosition(kClockX, kClockY);
  header()->addChild(clock);
  return clock;
}

scene::SpritePtr BaseView::labelledButton(const std::string& textKey, double w, double h, double textSize,
                                          std::uint32_t color) {
  auto button = gameContainer();
  button->addChild(gameButton9Slice(PAPER_BUTTON, w, h));
  const Rect room =
      textRoom(PAPER_BUTTON, w, h, PAPER_BUTTON_GRID, {0, 0, w, h}, textSize, kButtonTextPadX, kButtonTextPadY);
  button->addChild(captionIn(room, mobile::locale::LocaleManager::getString(textKey), textSize, color));
  // The tracker stays in _taps as long as the view lives, and its callback points to the button
  // without owning it, so the button has to stay alive while taps can still reach the tracker.
  auto tap = std::make_unique<ui::TapTracker>(*button);
  scene::Sprite* target = button.get();
  tap->onTap([target] { target->dispatchEventWith(scene::events::TRIGGERED, true); });
  _taps.push_back(std::move(tap));
  return button;
}

std::shared_ptr<scene::BitmapText> BaseView::bitmapTextField(double w, double h, const std::string& text,
                                                             const std::string& fontName, double fontSize,
                                                             std::uint32_t color, bool alignText, bool alignPivot) {
  auto field = std::make_shared<scene::BitmapText>(w, h, text, fontName, fontSize, color);
  field->setTouchable(false);
  if (alignText) {
    field->setHAlign(scene::HAlign::Center);
    field->setVAlign(scene::VAlign::Center);
  }
  if (alignPivot) field->alignPivot();
  return field;
}

std::shared_ptr<scene::Sprite> BaseView::gameContainer(bool alignPivot) {
  auto container = std::make_shared<scene::Sprite>();
  container->setAlpha(kBandAlpha);
  if (alignPivot) container->alignPivot();
  return container;
}

// Width alone decides: a stage 1280 wide gives 2 whatever its height, and resizeMe absorbs the
// difference in height between the bands.
double BaseView::stageScale() const { return stageWidth() / currentStageWidth; }

// Sets the strip's lower edge on the stage's: with a stage 1920 high, a strip of 120 gets y =
// 1800. Only the width follows the stage; the height stays as the constructor chose it.
void BaseView::showAdBlackBkg() {
  _adBlackBkg->setWidth(stageWidth());
  _adBlackBkg->setY(stageHeight() - _adBlackBkg->height());
  addChild(_adBlackBkg);
}

void BaseView::resizeMe() {
  const double s = stageScale();
  const bool headerEmpty = _header->numChildren() == 0;
  const bool footerEmpty = _footer->numChildren() == 0;
  const bool contentEmpty = _content->numChildren() == 0;
  // With no band filled, the view itself is scaled, and its direct children with it. Otherwise
  // each filled band is scaled and the view is left alone, since scaling both would apply the
  // factor twice.
  if (headerEmpty && footerEmpty && contentEmpty) {
    setScale(s);
  } else {
    if (!headerEmpty) {
      _header->setScale(s);
      _header->setPosition(0, marginHeader.y);
      addChild(_header);
    }
    if (!footerEmpty) {
      // Scaled before it is measured, so height() below is in stage pixels. Stage 1920, footer
      // 200, banner 100 and margin 20 give y = 1920 - 320 = 1600.
      _footer->setScale(s);
      _footer->setX(0);
      _footer->setY(stageHeight() - (_footer->height() + BannerUtils::getCurrentBannerSize().height + marginFooter.y));
      addChild(_footer);
    }
    if (!contentEmpty) {
      _content->setScale(s);
      _content->setX(0);
      const double headerBottom = _header->y() + (headerEmpty ? 0 : _header->height());
      // The header's height is the extent of what it holds, so a header whose pictures start
      // below its origin (a logo set down from the top) is drawn lower than headerBottom. The
      // content is centred in the band below headerBottom but never starts above the header's
      // drawn bottom, and shrinks to the room left below it.
      const double headerDrawnBottom = headerEmpty ? 0 : _header->getBounds(this).bottom();
      const double contentTop = std::max(headerBottom, headerDrawnBottom);
      // Without a footer the band ends where the footer would start: just above the banner.
      const double footerTop =
          footerEmpty ? stageHeight() - (BannerUtils::getCurrentBannerSize().height + marginFooter.y) : _footer->y();
      // Keeps a banner's height free above the footer as well: with footerTop at 1600 and a banner
      // height of 100, the content's band ends at 1500.
      const double bandBottom = footerTop - BannerUtils::getBannerHeight();
      const double free = std::max(0.0, bandBottom - headerBottom);
      const double room = std::max(0.0, bandBottom - contentTop);
      // Shrinks in proportion: content 800 high at scale 2 in a room of 600 gets 2 x 600 / 800 =
      // 1.5. The other two tests avoid a division by zero and a scale of 0.
      if (room <= _content->height() && _content->height() > 0 && room > 0) {
        _content->setScale(_content->scaleX() * room / _content->height());
      }
      // The height is read again because the scale may have just changed. With headerBottom 100,
      // free 700 and a height of 500 the centred y is 200, but a contentTop of 250 would win.
      _content->setY(std::max(contentTop, headerBottom + (free - _content->height()) / 2));
      _content->setX((stageWidth() - _content->width()) / 2);
      addChild(_content);
    }
  }
  // Comes after the scaling above, because the background's size is worked out from the view's
  // scale.
  updateBackground();
  _laidOut = true;
}

void BaseView::relayout() {
  if (!_laidOut) return;
  resizeMe();
  // The strip is attached only by the screens that show a banner.
  if (_adBlackBkg->parent() == this) showAdBlackBkg();
  scene::Event resized(scene::events::RESIZE);
  dispatchEvent(resized);
}

// The picture is a child of the view, so the view's own scale and y are divided out: on a stage
// 1280 wide with the view at scale 2, the width is set to 640 and drawn as 1280. A scale of zero
// counts as 1 to avoid dividing by it.
void BaseView::updateBackground() {
  if (!_bgImage) return;
  const double sx = scaleX() != 0 ? scaleX() : 1, sy = scaleY() != 0 ? scaleY() : 1;
  _bgImage->setWidth(stageWidth() / sx);
  _bgImage->setHeight(stageHeight() / sy);
  _bgImage->setY(-y() / sy);
}

void BaseView::dispose() {
  // The function captures itself by reference to walk down the tree, which holds because it is
  // called only while this method runs.
  std::function<void(scene::DisplayObject&)> strip = [&strip](scene::DisplayObject& object) {
    object.removeAllEventListeners();
    if (auto* container = dynamic_cast<scene::DisplayObjectContainer*>(&object)) {
      for (const auto& child : container->children()) strip(*child);
    }
  };
  // Has to come before removeChildren, after which the walk would no longer reach the children.
  // The banner registration is not part of the tree; the destructor ends it.
  strip(*this);
  removeChildren();
}

}  // namespace sudoku::view
