#pragma once
// The common base of every screen: laid out from a 640 x 960 design, three bands (header,
// content, footer) that leave room for the banner ad, a black strip behind the banner, and the
// factories with which screens build their pictures, buttons and texts.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/locale/TLFSprite.h"
#include "platform/scene/BitmapText.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapTracker.h"

namespace sudoku::view {

class ToggleButton;

class BaseView : public platform::scene::Sprite {
 public:
  static constexpr double currentStageWidth = 640;
  static constexpr double currentStageHeight = 960;
  // Just under pure white: the tint every factory picture gets.
  static constexpr std::uint32_t TINT = 16777214;
  // The paper of every large button and card, a nine-slice with its border slices.
  static constexpr const char* PAPER_BUTTON = "Inicial_Bt9slices";
  static constexpr platform::Rect PAPER_BUTTON_GRID{10, 10, 10, 10};

  BaseView();
  ~BaseView() override;

  // The texture cache shared by every screen.
  static std::shared_ptr<platform::scene::Texture> gameTexture(const std::string& name);
  static std::map<std::string, std::shared_ptr<platform::scene::Texture>>& tex();

  std::shared_ptr<platform::scene::Image> backgroundImage(const std::string& name, bool centralize = false);
  std::shared_ptr<platform::scene::Image> gameImage(const std::string& name, bool alignPivot = false);
  std::shared_ptr<platform::scene::Scale9Image> gameScale9Image(const std::string& name, platform::Rect rect,
                                                                bool alignPivot = false);
  std::shared_ptr<platform::ui::Button> gameButton(const std::string& upState, const std::string& downState,
                                                   const std::string& label = "", bool alignPivot = false);
  std::shared_ptr<platform::scene::Scale9Image> gameButton9Slice(const std::string& name, double w, double h,
                                                                 platform::Rect rect = {10, 10, 10, 10});
  std::shared_ptr<ToggleButton> gameToggle(const std::string& stateOn, const std::string& stateOff,
                                           bool alignPivot = false);
  platform::scene::DisplayObjectPtr textField(double w, double h, const std::string& text, const std::string& fontName,
                                              double fontSize = 12, std::uint32_t color = TINT, bool alignText = false,
                                              bool alignPivot = false);
  std::shared_ptr<platform::scene::BitmapText> bitmapTextField(double w, double h, const std::string& text,
                                                               const std::string& fontName, double fontSize = 12,
                                                               std::uint32_t color = TINT, bool alignText = false,
                                                               bool alignPivot = false);
  std::shared_ptr<platform::scene::Sprite> gameContainer(bool alignPivot = false);

  // Stage width / 640.
  double stageScale() const;
  virtual void resizeMe();
  // Lays the screen out again for the stage's size now, as its first layout did: the bands, the
  // background and, when it is shown, the banner strip. Nothing before the first layout. Raises
  // "resize" on the screen afterwards, for whoever places things by the screen's layout.
  virtual void relayout();
  // Whether resizeMe has run once.
  bool laidOut() const { return _laidOut; }
  void updateBackground();
  void showAdBlackBkg();
  virtual void dispose();

  const std::shared_ptr<platform::scene::Sprite>& header() const { return _header; }
  const std::shared_ptr<platform::scene::Sprite>& footer() const { return _footer; }
  const std::shared_ptr<platform::scene::Sprite>& content() const { return _content; }
  const std::shared_ptr<platform::scene::Quad>& adBlackBkg() const { return _adBlackBkg; }

  bool removeWithAnimation = true;
  platform::Rect marginFooter, marginContent, marginHeader;

 protected:
  // A rendered text in the application font, kept as a TLFSprite so its text can change.
  mobile::locale::TLFSpritePtr caption(double w, double h, const std::string& text, double size, std::uint32_t color);
  // A large paper button: the nine-slice face with the text of `textKey` on it, raising a
  // bubbling "triggered" when tapped.
  platform::scene::SpritePtr labelledButton(const std::string& textKey, double w, double h, double textSize,
                                            std::uint32_t color);

  // A caption that fills `room` (see TextRoom.h), its text at the fitting size up to `size`.
  mobile::locale::TLFSpritePtr captionIn(const platform::Rect& room, const std::string& text, double size,
                                         std::uint32_t color);

  // The game screen's header: its band and its clock at the left, so screens over the game line
  // up with it. Returns the clock.
  mobile::locale::TLFSpritePtr addGameHeader();

  static double stageWidth();
  static double stageHeight();
  void setBackground(std::shared_ptr<platform::scene::Image> image);

  std::shared_ptr<platform::scene::Quad> _adBlackBkg;
  std::shared_ptr<platform::scene::Image> _bgImage;
  std::shared_ptr<platform::scene::Sprite> _header, _footer, _content;

 private:
  std::vector<std::unique_ptr<platform::ui::TapTracker>> _taps;
  bool _laidOut = false;
};

using BaseViewPtr = std::shared_ptr<BaseView>;

}  // namespace sudoku::view
