#pragma once
// The lobby: the logo, the two mode cards (Classic left, Advanced right) with their plates, the
// settings button and the invite-friends button with its text. The cards are touch areas, not
// buttons: the mediator reacts to the end of a touch on them.

#include <memory>
#include <string>

#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/ui/Button.h"
#include "sudoku/view/BaseView.h"

namespace sudoku::view {

class LobbyView : public BaseView {
 public:
  static constexpr const char* FONT_NAME = "Bitstream Cyberbit";
  // The captions are drawn faded.
  static constexpr double CAPTION_ALPHA = 0.8;

  // The logo of `language`: the languages written in their own script have their own.
  static std::string logoTextureName(const std::string& language);

  // Builds every control with the texts of the current language.
  LobbyView();

  const std::shared_ptr<platform::scene::Sprite>& boardBt3x3() const { return _boardBt3x3; }
  const std::shared_ptr<platform::scene::Sprite>& boardBt4x4() const { return _boardBt4x4; }
  const platform::ui::ButtonPtr& configButton() const { return _configButton; }
  const platform::ui::ButtonPtr& shareButton() const { return _shareButton; }
  const platform::scene::ImagePtr& logo() const { return _logo; }
  const platform::scene::DisplayObjectPtr& title() const { return _title; }
  const platform::scene::DisplayObjectPtr& shareText() const { return _shareText; }

 private:
  void buildHeader();
  void buildCards();
  void buildFooter();
  std::shared_ptr<platform::scene::Sprite> modeCard(const std::string& labelKey, const std::string& boardPicture,
                                                    double x, double y);

  platform::scene::ImagePtr _logo;
  platform::scene::DisplayObjectPtr _title, _shareText;
  std::shared_ptr<platform::scene::Sprite> _boardBt3x3, _boardBt4x4;
  platform::ui::ButtonPtr _configButton, _shareButton;
};

}  // namespace sudoku::view
