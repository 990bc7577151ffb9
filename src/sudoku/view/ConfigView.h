#pragma once
// The settings pop-up: a header with the title and the back button over a grouped list with
// the store page, feedback, rules, the sound and dark-look switches and the version. It finishes its own
// construction when the container has wired it, before its mediator sees it.
//
// The list and the switch animate on the frame clock's juggler given at construction, which
// must outlive the screen.

#include <memory>
#include <string>

#include "mobile/locale/TLFSprite.h"
#include "platform/anim/Juggler.h"
#include "platform/context/Component.h"
#include "platform/scene/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GroupedList.h"
#include "platform/ui/ToggleSwitch.h"
#include "sudoku/view/BaseView.h"

namespace sudoku::view {

class ConfigView : public BaseView, public platform::context::Component {
 public:
  // The items' values: the mediator tells the rows apart by them.
  static constexpr int ITEM_RATE = 1;
  static constexpr int ITEM_FEEDBACK = 2;
  static constexpr int ITEM_RULES = 3;
  static constexpr int ITEM_SOUND = 6;
  static constexpr int ITEM_LOOK = 9;
  static constexpr int ITEM_VERSION = 8;

  static constexpr double HEADER_HEIGHT = 80;
  // The list leaves this much of the design height to the header and the bottom edge.
  static constexpr double LIST_HEIGHT_MARGIN = 100;
  static constexpr double SWITCH_WIDTH = 138;
  static constexpr double SWITCH_HEIGHT = 58;

  explicit ConfigView(platform::anim::Juggler& juggler);
  // Builds the header, the list and the switch with the texts of the current language.
  void postConstruct() override;
  bool constructed() const { return _constructed; }

  // The bands, then the list right under the header at the same scale.
  void resizeMe() override;

  const platform::ui::ButtonPtr& backButton() const { return _backButton; }
  const platform::ui::GroupedListPtr& groupList() const { return _groupList; }
  const platform::ui::ToggleSwitchPtr& soundToggle() const { return _soundToggle; }
  // On is the dark look.
  const platform::ui::ToggleSwitchPtr& lookToggle() const { return _lookToggle; }
  const platform::scene::Scale9ImagePtr& headerImage() const { return _headerImage; }
  const mobile::locale::TLFSpritePtr& titleText() const { return _titleText; }

 private:
  platform::anim::Juggler& _juggler;
  void buildHeader();
  void buildSoundToggle(platform::anim::Juggler& juggler);
  // A switch like the sound one, with the same pictures and state texts.
  platform::ui::ToggleSwitchPtr onOffSwitch(platform::anim::Juggler& juggler);
  void buildList(platform::anim::Juggler& juggler);
  // A state text of the sound switch on `track`, between `left` and `right` of it.
  mobile::locale::TLFSpritePtr switchLabel(const std::string& track, double left, double right, const std::string& text,
                                           std::uint32_t color);

  bool _constructed = false;
  platform::scene::Scale9ImagePtr _headerImage;
  mobile::locale::TLFSpritePtr _titleText;
  platform::ui::ButtonPtr _backButton;
  platform::ui::GroupedListPtr _groupList;
  platform::ui::ToggleSwitchPtr _soundToggle;
  platform::ui::ToggleSwitchPtr _lookToggle;
};

}  // namespace sudoku::view
