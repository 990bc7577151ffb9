/*
 * Lays out the lobby once, in the constructor, from the current language's texts. The header and
 * footer hold single controls at set places, while the content band holds a title and two cards
 * built by the same helper, which differ only in label, board picture and x. The plates are placed
 * from the finished cards, so the cards must come first. The choice of logo picture is a static
 * function because the level screen uses it too.
 */
#include "sudoku/view/LobbyView.h"

#include <array>

#include "mobile/locale/LocaleManager.h"
#include "sudoku/view/TextRoom.h"

namespace sudoku::view {

using mobile::locale::LocaleManager;
namespace scene = platform::scene;

namespace {

// Dark ink, as the art's own lines.
constexpr std::uint32_t kInk = 0x2F3B4C;

constexpr double kLogoY = 24;
constexpr double kHeaderLineY = 152;

constexpr double kTitleHeight = 64;
constexpr double kTitleSize = 40;
// The title ends at 64, so the cards start 16 below it; they end at 80 + 330 = 410, and the plates
// follow at 424.
constexpr double kCardY = 80;
constexpr double kCardWidth = 270;
constexpr double kCardHeight = 330;
// The content band is centred by its bounds, so its leftmost picture (the Classic plate) sits
// at 0 and the layout spans kContentWidth.
constexpr double kContentWidth = 580;
constexpr double kClassicX = 5;
// The Classic card covers 5 to 275 and this one 305 to 575, a gap of 30. With 5 left over on the
// right as well, the two are symmetric within kContentWidth.
constexpr double kAdvancedX = 305;
constexpr double kCardLabelSize = 38;
// A text keeps this far inside the picture it is written on.
constexpr double kTextPadX = 10, kTextPadY = 6;
// Also the height of the strip kept for the mode's name, which needs 38 + 2 * 6 = 50 solid rows
// within these 76.
constexpr double kCardPictureY = 76;
constexpr double kPlateGap = 14;

constexpr double kFooterMargin = 20;
constexpr double kConfigX = 40;
constexpr double kShareX = 300;
constexpr double kShareTextWidth = 220;
constexpr double kShareTextSize = 32;

}  // namespace

std::string LobbyView::logoTextureName(const std::string& language) {
  // Each code is both the value compared and the end of the texture name, so adding one here
  // requires a picture of that name.
  static constexpr std::array<const char*, 5> ownLogos{"ar", "he", "ja", "ru", "zh"};
  for (const char* code : ownLogos) {
    // The match is exact: "ja" gives "Inicial_Logo_ja", while "en" or a longer code such as
    // "zh-TW" falls through to the common logo.
    if (language == code) return std::string("Inicial_Logo_") + code;
  }
  return "Inicial_Logo";
}

LobbyView::LobbyView() {
  setBackground(backgroundImage("Ingame_BG"));
  buildHeader();
  buildCards();
  buildFooter();
}

void LobbyView::buildHeader() {
  _logo = gameImage(logoTextureName(LocaleManager::getLanguage()));
  _logo->setPosition((currentStageWidth - _logo->width()) / 2, kLogoY);
  _header->addChild(_logo);
  auto line = gameImage("Inicial_LinhaHeader");
  line->setWidth(currentStageWidth);
  line->setPosition(0, kHeaderLineY);
  _header->addChild(line);
}

void LobbyView::buildCards() {
  _title =
      textField(kContentWidth, kTitleHeight, LocaleManager::getString("game.lobby.title"), FONT_NAME, kTitleSize, kInk);
  _title->setPosition(0, 0);
  _title->setAlpha(CAPTION_ALPHA);
  _content->addChild(_title);

  _boardBt3x3 = modeCard("game.gamemode3x3", "Inicial_Board3x3", kClassicX, kCardY);
  _boardBt4x4 = modeCard("game.gamemode4x4", "Inicial_Board4x4", kAdvancedX, kCardY);

  for (const auto& card : {_boardBt3x3, _boardBt4x4}) {
    auto plate = gameImage("Inicial_BlocoTexto");
    // A plate wider than the card overhangs it equally on both sides: at 280 wide, the Classic one
    // starts at 5 + (270 - 280) / 2 = 0.
    plate->setPosition(card->x() + (kCardWidth - plate->width()) / 2, kCardY + kCardHeight + kPlateGap);
    _content->addChild(plate);
  }
}

// The face, name and board picture are placed in the card's own coordinates and move with it. The
// card is already in the content band when it is returned.
std::shared_ptr<scene::Sprite> LobbyView::modeCard(const std::string& labelKey, const std::string& boardPicture,
                                                   double x, double y) {
  auto card = std::make_shared<scene::Sprite>();
  card->addChild(gameButton9Slice(PAPER_BUTTON, kCardWidth, kCardHeight));
  // The name goes on the paper above the board picture.
  const platform::Rect room = textRoom(PAPER_BUTTON, kCardWidth, kCardHeight, PAPER_BUTTON_GRID,
                                       {0, 0, kCardWidth, kCardPictureY}, kCardLabelSize, kTextPadX, kTextPadY);
  card->addChild(captionIn(room, LocaleManager::getString(labelKey), kCardLabelSize, kInk));
  auto board = gameImage(boardPicture);
  // The board keeps its natural size, so its width decides the centring.
  board->setPosition((kCardWidth - board->width()) / 2, kCardPictureY);
  card->addChild(board);
  card->setPosition(x, y);
  _content->addChild(card);
  return card;
}

void LobbyView::buildFooter() {
  marginFooter.y = kFooterMargin;
  _configButton = gameButton("Inicial_Bt_Configs", "Inicial_Bt_Configs");
  _configButton->setPosition(kConfigX, 0);
  _footer->addChild(_configButton);

  _shareButton = gameButton("Inicial_Bt_InviteFriends", "Inicial_Bt_InviteFriends");
  _shareButton->setPosition(kShareX, 0);
  _footer->addChild(_shareButton);
  _shareText = textField(kShareTextWidth, _shareButton->height(), LocaleManager::getString("share.button"), FONT_NAME,
                         kShareTextSize, kInk);
  // Starts 8 units after the button's right edge; sharing the button's height keeps the text box
  // level with it.
  _shareText->setPosition(kShareX + _shareButton->width() + 8, 0);
  _footer->addChild(_shareText);
}

}  // namespace sudoku::view
