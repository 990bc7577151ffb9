#include "sudoku/view/WebPageView.h"

#include "mobile/locale/LocaleManager.h"

namespace sudoku::view {

namespace {
constexpr const char* kFont = "Bitstream Cyberbit";
constexpr std::uint32_t kInk = 0x000000;
const platform::Rect kHeaderGrid{5, 5, 630, 38};
// The back tab at the left of the header, its word right of the tab's point.
constexpr double kBackX = 10, kBackY = 10;
constexpr double kBackTextLeft = 32, kBackTextTop = 4, kBackTextRight = 12, kBackTextBottom = 10;
constexpr double kBackTextSize = 30;
}  // namespace

WebPageView::WebPageView() {
  auto background = backgroundImage("Ingame_BG");
  background->setTouchable(true);
  setBackground(background);

  _headerImage = gameScale9Image("Ingame_Header", kHeaderGrid);
  _headerImage->setSize(currentStageWidth, HEADER_HEIGHT);
  header()->addChild(_headerImage);

  _backButton = gameButton("Config_btnBack", "Config_btnBack");
  auto backText = textField(_backButton->width() - kBackTextLeft - kBackTextRight,
                            _backButton->height() - kBackTextTop - kBackTextBottom,
                            mobile::locale::LocaleManager::getString("game.config.back"), kFont, kBackTextSize, kInk);
  backText->setPosition(kBackTextLeft, kBackTextTop);
  _backButton->addChild(backText);
  _backButton->setPosition(kBackX, kBackY);
  header()->addChild(_backButton);
}

platform::Rect WebPageView::getHeaderBounds() const {
  // The root of the scene is the stage, whose units are the screen's pixels.
  return _headerImage->getBounds(nullptr);
}

}  // namespace sudoku::view
