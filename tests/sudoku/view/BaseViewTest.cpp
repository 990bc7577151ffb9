/*
 * Builds small screens on a 720 by 1280 stage and checks where BaseView puts header, content and
 * footer, then covers the background, shared textures, the toggle button and the loader's guard
 * against early use. Bands are 640 wide, so the expected scale is 720 / 640 = 1.125. Device facts,
 * banner sizes, the assets loader and the texture cache are static, so ViewFixture sets them up
 * before each test and clears the last three afterwards.
 */
#include <gtest/gtest.h>

#include "mobile/util/BannerUtils.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/native/DeviceFacts.h"
#include "platform/testing/TestHost.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/view/BackgroundView.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/ToggleButton.h"

using mobile::util::BannerUtils;
using platform::scene::Quad;
using platform::testing::TestHost;
using sudoku::configuration::AssetsLoader;
using sudoku::view::BaseView;

namespace {

struct Screen : BaseView {
  // The height picks the case: 300 scales to 337.5 and fits, while 2000 scales to 2250, more than
  // the whole stage.
  Screen(double contentHeight) {
    header()->addChild(std::make_shared<Quad>(640, 80));
    footer()->addChild(std::make_shared<Quad>(640, 140));
    content()->addChild(std::make_shared<Quad>(600, contentHeight));
    marginFooter.y = 10;
    // Comes last because the layout is worked out from the children and the footer margin set
    // above.
    resizeMe();
  }
};

struct ViewFixture : ::testing::Test {
  ViewFixture() : host(720, 1280) {
    platform::native::DeviceFacts phone;
    // Fills in a phone's facts first. The sizes are then overwritten to match the stage, and only
    // after that are the facts handed to DeviceInfo.
    platform::native::DeviceFacts::emulate("android-phone", phone);
    phone.fullScreenWidth = phone.screenWidth = 720;
    phone.fullScreenHeight = phone.screenHeight = 1280;
    mobile::util::DeviceInfo::init(phone);
    BannerUtils::reset();
    BannerUtils::init(720, 1280);
    AssetsLoader::reset();
    // The order matters: loadAssets() throws if create() has not run, as the last test shows.
    AssetsLoader::create(&host.stage());
    AssetsLoader::init(platform::io::AppDirectory(SUDOKU_ASSET_DIR));
    AssetsLoader::loadAssets({"Sudoku_Game.atf", "Sudoku_Game.xml"});
    // Gives the queued assets some frames to finish loading before a test asks for textures.
    for (int i = 0; i < 10; ++i) host.pump();
  }
  ~ViewFixture() override {
    // The body runs before the members are destroyed, so the textures and the loader are released
    // while the host still exists.
    BaseView::tex().clear();
    AssetsLoader::reset();
    BannerUtils::reset();
  }
  TestHost host;
};

}  // namespace

TEST_F(ViewFixture, BandsAreLaidOutForA720By1280Stage) {
  Screen screen(300);
  EXPECT_DOUBLE_EQ(screen.stageScale(), 1.125);
  EXPECT_DOUBLE_EQ(screen.header()->scaleX(), 1.125);
  const double footerBottom = screen.footer()->y() + screen.footer()->height();
  // The margin of 10 is taken in stage units and is not scaled to 11.25.
  EXPECT_NEAR(footerBottom, 1280 - BannerUtils::getCurrentBannerSize().height - 10, 1e-9);
  // Content fits: centred in the free band between header and footer less one banner height.
  const double headerBottom = screen.header()->y() + screen.header()->height();
  const double free = screen.footer()->y() - BannerUtils::getBannerHeight() - headerBottom;
  EXPECT_NEAR(screen.content()->y(), headerBottom + (free - screen.content()->height()) / 2, 1e-9);
  // 600 * 1.125 is 675, which leaves 22.5 on either side.
  EXPECT_NEAR(screen.content()->x(), (720 - screen.content()->width()) / 2, 1e-9);
}

TEST_F(ViewFixture, ContentTallerThanTheFreeBandShrinksToFitFromTheHeaderBottom) {
  Screen screen(2000);
  const double headerBottom = screen.header()->y() + screen.header()->height();
  const double free = screen.footer()->y() - BannerUtils::getBannerHeight() - headerBottom;
  // The height is shrunk to the band exactly, so no slack is left and the content starts at the
  // header's bottom.
  EXPECT_NEAR(screen.content()->height(), free, 1e-6);
  EXPECT_NEAR(screen.content()->y(), headerBottom, 1e-6);
}

TEST_F(ViewFixture, ContentNeverStartsAboveAHeaderDrawnBelowItsOrigin) {
  // The header's picture starts 40 below its origin, so its height (its extent) ends 40 above
  // what is drawn.
  struct LoweredHeader : BaseView {
    explicit LoweredHeader(double contentHeight) {
      auto band = std::make_shared<Quad>(640, 80);
      band->setY(40);
      header()->addChild(band);
      footer()->addChild(std::make_shared<Quad>(640, 140));
      content()->addChild(std::make_shared<Quad>(600, contentHeight));
      marginFooter.y = 10;
      resizeMe();
    }
  };
  // The picture ends at 135, while the header's own height is only 80 * 1.125 = 90.
  const double drawnBottom = (40 + 80) * 1.125;
  const struct {
    double contentHeight;
    bool shrinks;
  } cases[] = {{300, false}, {2000, true}};
  for (const auto& [contentHeight, shrinks] : cases) {
    SCOPED_TRACE(contentHeight);
    LoweredHeader screen(contentHeight);
    ASSERT_NEAR(screen.header()->getBounds(&screen).bottom(), drawnBottom, 1e-9);
    const double extentBottom = screen.header()->y() + screen.header()->height();
    const double bandBottom = screen.footer()->y() - BannerUtils::getBannerHeight();
    // Makes sure that each case really falls on its side of the limit, so a change in banner size
    // cannot quietly turn both into the same case.
    ASSERT_EQ(contentHeight * 1.125 > bandBottom - drawnBottom, shrinks);
    if (!shrinks) {
      // Fits with slack: centred in the band below the header's extent, as any screen.
      EXPECT_DOUBLE_EQ(screen.content()->scaleX(), 1.125);
      // Centring starts from the header's extent at 90 and not from the drawn edge at 135. The
      // next check confirms that the content still clears the picture.
      EXPECT_NEAR(screen.content()->y(), extentBottom + (bandBottom - extentBottom - contentHeight * 1.125) / 2, 1e-9);
      EXPECT_GT(screen.content()->y(), drawnBottom);
    } else {
      // Too tall: shrunk to the room below the drawn header and started right under it.
      EXPECT_NEAR(screen.content()->y(), drawnBottom, 1e-9);
      EXPECT_NEAR(screen.content()->height(), bandBottom - drawnBottom, 1e-6);
    }
  }
}

TEST_F(ViewFixture, ContentWithoutAFooterEndsAboveTheBannerNotAtTheTop) {
  struct NoFooter : BaseView {
    NoFooter() {
      header()->addChild(std::make_shared<Quad>(640, 80));
      content()->addChild(std::make_shared<Quad>(600, 400));
      resizeMe();
    }
  } screen;
  // A band that ended at the stage's top would have a negative height and could give the content a
  // scale of zero or less.
  EXPECT_GT(screen.content()->scaleX(), 0);
  EXPECT_NEAR(screen.content()->scaleX(), 1.125, 1e-9);  // fits: not shrunk
  EXPECT_GT(screen.content()->y(), screen.header()->y() + screen.header()->height());
}

TEST_F(ViewFixture, BackgroundCoversTheStageAndScreensShareTextures) {
  // Shared because the stage takes it as a child. The second screen is only asked for its texture
  // and can live on the stack.
  auto first = std::make_shared<sudoku::view::BackgroundView>();
  sudoku::view::BackgroundView second;
  host.stage().addChild(first);
  EXPECT_DOUBLE_EQ(first->scaleX(), 1.125);
  EXPECT_NEAR(first->getBounds(&host.stage()).width, 720, 1e-6);
  EXPECT_NEAR(first->getBounds(&host.stage()).height, 1280, 1e-6);
  // Two screens asking for one name get the same texture, held once in the static cache.
  EXPECT_EQ(first->gameTexture("Ingame_BG"), second.gameTexture("Ingame_BG"));
  EXPECT_EQ(BaseView::tex().count("Ingame_BG"), 1u);
}

TEST_F(ViewFixture, ToggleButtonTappedTwiceReturnsToItsFirstPictureAndTellsTwice) {
  // The screen is here only to make the button, which goes straight onto the stage.
  Screen screen(100);
  auto toggle = screen.gameToggle("Config_toogleBkg_on", "Config_toogleBkg_off");
  host.stage().addChild(toggle);
  const auto first = toggle->currentTexture();
  int changes = 0;
  toggle->addEventListener(platform::scene::events::CHANGE, [&](platform::scene::Event&) { ++changes; });
  const auto centre = toggle->getBounds(nullptr);
  // The bounds are in stage units and are divided by the design scale to give the point to tap.
  const double x = (centre.x + centre.width / 2) / host.designScale(),
               y = (centre.y + centre.height / 2) / host.designScale();
  host.tap(x, y);
  // The button starts switched on, so the first tap turns it off.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_NE(toggle->currentTexture(), first);
  host.tap(x, y);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(toggle->currentTexture(), first);
  EXPECT_EQ(changes, 2);
}

// A plain TEST, because ViewFixture would already have created the loader. The reset removes one
// that an earlier test may have left.
TEST(AssetsLoaderTest, LoadingBeforeCreateIsRefused) {
  AssetsLoader::reset();
  try {
    AssetsLoader::loadAssets({"Sudoku_Game.xml"});
    // Reached only when loading returns without throwing. An exception of another type is not
    // caught here and fails the test as well.
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Dispatcher not null");
  }
}
