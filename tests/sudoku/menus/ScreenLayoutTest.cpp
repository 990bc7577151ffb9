#include <gtest/gtest.h>

#include "MenusTestSupport.h"
#include "sudoku/controller/ScreenNavigationController.h"

using namespace menus_test;
using platform::Rect;
using sudoku::view::BaseView;

namespace {

struct StageSize {
  int width, height;
};

std::ostream& operator<<(std::ostream& out, const StageSize& size) { return out << size.width << "x" << size.height; }

// Screens of other proportions than the 2:3 design: 3:4 tablets leave too little height, so
// the content shrinks; a window a little wider than 2:3 leaves it just enough; tall phones
// leave slack around it.
class ScreenLayout : public ::testing::TestWithParam<StageSize> {};

// The bottom of the header's rule, the picture that closes the lobby's and level's header.
double headerLineBottom(const BaseView& screen) {
  const auto line = BaseView::gameTexture("Inicial_LinhaHeader");
  for (int i = 0; i < screen.header()->numChildren(); ++i) {
    auto image = std::dynamic_pointer_cast<platform::scene::Image>(screen.header()->childAt(i));
    if (image && image->texture() == line) return image->getBounds(nullptr).bottom();
  }
  ADD_FAILURE() << "no header line";
  return 0;
}

std::string stageName(const ::testing::TestParamInfo<StageSize>& param) {
  return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
}

}  // namespace

TEST_P(ScreenLayout, TitlesLieBetweenTheHeaderLineAndTheFooter) {
  const StageSize size = GetParam();
  Started s("en", {}, size.width, size.height);
  ASSERT_TRUE(s.ready());
  constexpr double kRounding = 1e-6;

  const std::pair<const char*, const BaseView*> screens[] = {{"lobby", &s.lobbyView()}, {"level", &s.levelView()}};
  const std::pair<const char*, platform::scene::DisplayObjectPtr> titles[] = {{"lobby", s.lobbyView().title()},
                                                                              {"level", s.levelView().subtitle()}};
  for (size_t i = 0; i < std::size(screens); ++i) {
    const auto& [name, screen] = screens[i];
    SCOPED_TRACE(name);
    const Rect title = titles[i].second->getBounds(nullptr);
    EXPECT_GE(title.y, headerLineBottom(*screen) - kRounding);
    EXPECT_LE(screen->content()->getBounds(nullptr).bottom(), screen->footer()->getBounds(nullptr).y + kRounding);
  }

  // The screens over the game keep their content clear of the header band as well.
  auto& navigation = *s.root()->controllers()->navigation;
  for (const char* name : {"pause", "endgame"}) {
    SCOPED_TRACE(name);
    const auto screen = navigation.screen(name);
    ASSERT_TRUE(screen);
    const Rect content = screen->content()->getBounds(nullptr);
    EXPECT_GE(content.y, screen->header()->getBounds(nullptr).bottom() - kRounding);
    EXPECT_LE(content.bottom(), screen->footer()->getBounds(nullptr).y + kRounding);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, ScreenLayout,
                         ::testing::Values(StageSize{640, 960}, StageSize{768, 1024}, StageSize{640, 940},
                                           StageSize{1536, 2048}, StageSize{480, 854}, StageSize{720, 1280},
                                           StageSize{600, 1024}),
                         stageName);
