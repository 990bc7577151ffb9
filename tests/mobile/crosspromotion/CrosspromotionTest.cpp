/*
 * Checks when a served campaign may be shown, what is kept between runs, and how the popup looks,
 * moves and takes input. A test edits campaign.json or sets a fault, then usually calls start(),
 * which ends the earlier run, builds a new component and waits for its answers. Runs within one
 * test share the fixture's storage, so what one run saved is where the next begins. Two clocks
 * matter: calendar.advance moves the days that decide whether a campaign is due, host.advance the
 * seconds of slides and retries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CrosspromotionFixture.h"
#include "mobile/crosspromotion/DebugSprite.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/scene/Stage.h"
#include "platform/text/TextRenderer.h"

namespace promo_test {
namespace {

TEST_F(CrosspromotionTest, TheRequestNamesTheApplicationAndLanguage) {
  start();
  EXPECT_EQ(
      promo->requestUrl(),
      server.url() + "/site/crosspromotion/getCampaign?applicationName=ZIVODI_DADIZAR_UVODE&locale=pt&version=1.0");
  // requestsOf matches the start of the request line, so this also proves that the campaign was
  // asked for just once.
  EXPECT_EQ(requestsOf("/site/crosspromotion/getCampaign?applicationName=ZIVODI_DADIZAR_UVODE&locale=pt&version=1.0"),
            1);
  EXPECT_TRUE(log.has("[Crosspromotion] Crosspromotion init"));
  ASSERT_NE(promo->picture(), nullptr);
  EXPECT_EQ(promo->picture()->width, 600);
  EXPECT_EQ(promo->picture()->height, 800);
  const auto stored = storedCampaign();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->id(), "1207");
  // The stored address is complete: the server's address stands where campaign.json has {SERVER}.
  EXPECT_EQ(stored->imageURL(), server.url() + kPicture);
  // The calendar counts seconds and the record milliseconds. A new campaign takes the moment of
  // its receipt, so its interval runs from then even though it was never shown.
  EXPECT_EQ(stored->updateDateToShow(), kNewYear * 1000);
}

// "&", a space or "#" in the language would change the query's meaning or end it early. The
// component then builds no address at all instead of escaping the name.
TEST_F(CrosspromotionTest, AnAddressBreakingNameIsNotSent) {
  for (const char* lang : {"pt&x=1", "pt br", "pt#"}) {
    promo = std::make_unique<Crosspromotion>(services(server.url()), "ZIVODI_DADIZAR_UVODE", lang);
    settle();
    EXPECT_TRUE(promo->requestUrl().empty()) << lang;
  }
  EXPECT_EQ(requestsOf("/site/crosspromotion/getCampaign"), 0);
}

TEST_F(CrosspromotionTest, WithoutServerNothingIsRequestedOrRetried) {
  promo = std::make_unique<Crosspromotion>(services(""), "ZIVODI_DADIZAR_UVODE", "pt");
  // Long enough for two of the ten-second retries, had any been scheduled; the message appearing
  // once shows there were none.
  host.advance(25);
  settle();
  EXPECT_EQ(log.count("[Crosspromotion] no campaign server; the stored campaign is used"), 1);
  EXPECT_EQ(requestsOf("/site/crosspromotion/"), 0);
}

// The limit is compared with the count before the showing, and a count equal to it still passes.
// With limit 3 the counts 0, 1, 2 and 3 are let through, and 4 is refused.
TEST_F(CrosspromotionTest, FourShowingsWithLimitThreeAndNeverAFifth) {
  // An interval of 0 makes the campaign due at once, which leaves the limit as the only thing that
  // can refuse it.
  serveCampaign({{"maxVisualization", 3}, {"displayInterval", 0}});
  start();
  for (int visit = 1; visit <= 4; ++visit) {
    ASSERT_TRUE(show()) << visit;
    // The count is raised as the popup is shown, not when it closes.
    EXPECT_TRUE(log.has("[Crosspromotion] _localCampain.currentVisualization " + std::to_string(visit)));
    closeWithBack();
  }
  EXPECT_FALSE(show());
  // Nor in a later run, when the server still sends the same campaign.
  calendar.advance(3 * kDay);
  start();
  // The same id and lastUpdate came again, so the stored count is kept rather than reset.
  EXPECT_EQ(promo->campaign().currentVisualization(), 4);
  EXPECT_FALSE(show());
  EXPECT_EQ(count(CrosspromotionEvent::SHOWED), 4);
  EXPECT_EQ(storedCampaign()->currentVisualization(), 4);
}

TEST_F(CrosspromotionTest, AChangedLastUpdateResetsTheCountButKeepsTheLastShowing) {
  serveCampaign({{"maxVisualization", 0}, {"displayInterval", 1}});
  start();
  // The interval of one day runs from the receipt at kNewYear, so the campaign is due exactly now.
  calendar.advance(kDay);
  ASSERT_TRUE(show());
  closeWithBack();
  const double shownAt = (kNewYear + kDay) * 1000;
  EXPECT_EQ(promo->campaign().updateDateToShow(), shownAt);
  // Two days are more than the interval of one, so the refusal below comes from the limit alone.
  calendar.advance(2 * kDay);
  EXPECT_FALSE(show());  // the limit 0 allows one showing

  // Any difference in lastUpdate marks the campaign as changed; the id stays the same, so this is
  // not a new campaign.
  serveCampaign({{"maxVisualization", 0}, {"displayInterval", 1}, {"lastUpdate", 1767139200}});
  start();
  EXPECT_EQ(promo->campaign().currentVisualization(), 0);
  EXPECT_EQ(promo->campaign().updateDateToShow(), shownAt);
  EXPECT_EQ(storedCampaign()->lastUpdate(), 1767139200);
  // Due, because the last showing lies two days back, and allowed, because the count is 0 again.
  ASSERT_TRUE(show());
}

TEST_F(CrosspromotionTest, ANewCampaignWithIntervalTwoIsFirstShownTwoDaysAfterReceipt) {
  serveCampaign({{"campaignId", "first"}, {"displayInterval", 0}});
  start();
  ASSERT_TRUE(show());
  closeWithBack();

  serveCampaign({{"campaignId", 88}, {"displayInterval", 2}});
  // The last showing of the first campaign is now ten days old. The refusal below proves that the
  // new one counts from its own receipt.
  calendar.advance(10 * kDay);
  const double received = calendar.now() * 1000;
  start();
  EXPECT_EQ(promo->campaign().id(), "88");
  EXPECT_FALSE(show());
  // The log gives the due moment in milliseconds: receipt at 1768089600000 plus 2 x 86400000 is
  // 1768262400000.
  EXPECT_TRUE(log.has("[Crosspromotion] #CROSSPROMOTION : quando tem que mostrar: " +
                      std::to_string(static_cast<long long>(received + 2 * kDay * 1000))));
  EXPECT_TRUE(log.has("[Crosspromotion] #CROSSPROMOTION :              registrar? false"));
  // One second short of the due moment; the step after it lands exactly on it, and that already
  // counts as due.
  calendar.advance(2 * kDay - 1);
  EXPECT_FALSE(show());
  calendar.advance(1);
  EXPECT_TRUE(show());
}

// The held campaign takes over the server's fields when lastUpdate changes. Here only the picture
// address does, so the old address stays in force and is the one loaded.
TEST_F(CrosspromotionTest, TheSameIdWithANewPictureAddressReloadsTheOldAddress) {
  std::filesystem::copy_file(content / "campaign" / "lantern-words.png", content / "campaign" / "other-game.png");
  start();
  EXPECT_EQ(requestsOf(kPicture), 1);

  serveCampaign({{"imageURL", "{SERVER}/site/crosspromotion/images/other-game.png"}});
  start();
  // One request from each run: the picture is fetched again although the campaign is the same.
  EXPECT_EQ(requestsOf(kPicture), 2);
  EXPECT_EQ(requestsOf("/site/crosspromotion/images/other-game.png"), 0);
  EXPECT_EQ(promo->campaign().imageURL(), server.url() + kPicture);
  EXPECT_NE(promo->picture(), nullptr);
}

// A picture is fetched here only for the kind "DIRECT_LINK", and without a picture the popup does
// not come up.
TEST_F(CrosspromotionTest, AnotherKindLoadsNoPicture) {
  serveCampaign({{"crossPromotionTypeEnum", "STORE_PAGE"}, {"displayInterval", 0}});
  start();
  EXPECT_EQ(requestsOf("/site/crosspromotion/images/"), 0);
  EXPECT_FALSE(show());
  // The spelling and the closing space belong to the logged text, so they have to be kept here.
  EXPECT_TRUE(log.has("[Crosspromotion] #CROSSPROMOTION :              IMAGE NOT LODED "));
}

TEST_F(CrosspromotionTest, TestModeIgnoresTheIntervalButNotTheLimit) {
  // An interval of 30 days would block both showings if test mode respected it. The limit still
  // holds: counts 0 and 1 pass, 2 is refused.
  serveCampaign({{"maxVisualization", 1}, {"displayInterval", 30}});
  // The production host does not answer: test mode asks the test host.
  auto testServices = services("http://127.0.0.1:9");
  // Test mode takes its address from this field; the one request counted below reached this
  // server.
  testServices.testServer = server.url();
  platform::text::TextRenderer text;
  testServices.text = &text;
  promo = std::make_unique<Crosspromotion>(std::move(testServices), "ZIVODI_DADIZAR_UVODE", "pt", true);
  promo->dispatcher = &bus;
  settle();
  EXPECT_EQ(requestsOf("/site/crosspromotion/getCampaign"), 1);
  ASSERT_TRUE(show());
  closeWithBack();
  ASSERT_TRUE(show());
  closeWithBack();
  EXPECT_FALSE(show());
  EXPECT_EQ(count(CrosspromotionEvent::SHOWED), 2);
}

// Red pixels of the label's text in its square at the stage's top-left corner.
int redPixels(const platform::Image& frame) {
  int red = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const auto* p = frame.at(x, y);
      // Counts only strong red. An edge pixel half blended with the black stage has a red value
      // near 128 and is left out.
      if (p[0] > 200 && p[1] < 90 && p[2] < 90) ++red;
    }
  }
  return red;
}

TEST_F(CrosspromotionTest, TestModeShowsItsLabelOneSecondAfterLoadingForTwoSeconds) {
  // A black stage adds no red of its own, so the pixels counted come from the label.
  host.stage().setColor(0x000000);
  platform::text::TextRenderer text;
  auto testServices = services(server.url());
  testServices.text = &text;
  promo = std::make_unique<Crosspromotion>(std::move(testServices), "ZIVODI_DADIZAR_UVODE", "pt", true);
  settle();
  // Looks for the label by its type among the stage's direct children.
  auto labelOnStage = [&] {
    for (const auto& child : host.stage().children()) {
      if (dynamic_cast<mobile::crosspromotion::DebugSprite*>(child.get())) return true;
    }
    return false;
  };
  // The steps add up to 0.9, 1.1, 2.9 and 3.1 seconds, just before and after the label's start at
  // 1 and its end at 3.
  host.advance(0.9);
  EXPECT_FALSE(labelOnStage());
  host.advance(0.2);
  ASSERT_TRUE(labelOnStage());
  EXPECT_GT(redPixels(host.frame()), 100);
  host.advance(1.8);
  EXPECT_TRUE(labelOnStage());
  host.advance(0.2);
  EXPECT_FALSE(labelOnStage());
  EXPECT_EQ(redPixels(host.frame()), 0);
}

TEST_F(CrosspromotionTest, WithoutNetworkTheCampaignAndPictureOfAnEarlierRunAreShown) {
  start();
  // Kept so that the second run asks the same address, where nothing answers once the server has
  // stopped.
  const std::string address = server.url();
  promo.reset();
  server.stop();
  // The default campaign has an interval of one day, counted from its receipt in the first run.
  calendar.advance(kDay);
  promo = std::make_unique<Crosspromotion>(services(address), "ZIVODI_DADIZAR_UVODE", "pt");
  promo->dispatcher = &bus;
  settle();
  // Status 0 stands for a request that got no answer at all, unlike the 503 of a server that
  // replied.
  EXPECT_TRUE(log.contains("[Crosspromotion] #CROSS-PROMO ERROR: 0 - "));
  ASSERT_NE(promo->picture(), nullptr);
  EXPECT_EQ(promo->picture()->width, 600);
  EXPECT_TRUE(show());
}

TEST_F(CrosspromotionTest, RequestErrorsAreRetriedEveryTenSeconds) {
  server.setFault("/site/crosspromotion/getCampaign", "status:503");
  start();
  EXPECT_EQ(log.countContaining("[Crosspromotion] #CROSS-PROMO ERROR: 503 - "), 1);
  // The pause starts when a request fails. At 9.5 seconds there is still one request; the next 0.6
  // brings the total to 10.1 and the second.
  host.advance(9.5);
  settle();
  EXPECT_EQ(requestsOf("/site/crosspromotion/getCampaign"), 1);
  host.advance(0.6);
  settle();
  EXPECT_EQ(requestsOf("/site/crosspromotion/getCampaign"), 2);
  EXPECT_EQ(log.countContaining("[Crosspromotion] #CROSS-PROMO ERROR: 503 - "), 2);
  // A failed answer stores nothing, not even an empty campaign.
  EXPECT_FALSE(storedCampaign());

  server.clearFaults();
  host.advance(10.1);
  settle();
  EXPECT_EQ(requestsOf("/site/crosspromotion/getCampaign"), 3);
  EXPECT_EQ(storedCampaign()->id(), "1207");
  EXPECT_NE(promo->picture(), nullptr);
}

TEST_F(CrosspromotionTest, AnUndecodablePictureIsNotHeldAndIsLoadedAgain) {
  serveCampaign({{"displayInterval", 0}});
  // The request itself succeeds here but its body is no picture, so the fault shows up only in
  // decoding.
  server.setFault(kPicture, "garbage");
  start();
  EXPECT_EQ(promo->picture(), nullptr);
  EXPECT_TRUE(log.contains("could not be loaded"));
  EXPECT_FALSE(show());
  EXPECT_TRUE(log.has("[Crosspromotion] #CROSSPROMOTION :              IMAGE NOT LODED "));

  server.clearFaults();
  // An undecodable picture is retried after the same ten seconds as a failed request.
  host.advance(10.1);
  settle();
  EXPECT_EQ(requestsOf(kPicture), 2);
  ASSERT_NE(promo->picture(), nullptr);
  EXPECT_TRUE(show());
}

// The first run stores the campaign without its picture. The second finds the same campaign
// already stored and still has to fetch what is lacking.
TEST_F(CrosspromotionTest, APictureMissingFromAnEarlierRunIsLoadedInTheNext) {
  serveCampaign({{"displayInterval", 0}});
  server.setFault(kPicture, "status:500");
  start();
  EXPECT_EQ(promo->picture(), nullptr);
  server.clearFaults();
  start();
  ASSERT_NE(promo->picture(), nullptr);
  EXPECT_TRUE(show());
}

TEST_F(CrosspromotionTest, ANewCampaignDropsThePictureOfTheOldOne) {
  serveCampaign({{"displayInterval", 0}});
  start();
  ASSERT_NE(promo->picture(), nullptr);
  // The new picture address leads to no file, so a picture held after this run could only be the
  // old campaign's.
  serveCampaign({{"campaignId", "next"}, {"imageURL", "{SERVER}/site/crosspromotion/images/missing.png"}});
  start();
  EXPECT_EQ(promo->picture(), nullptr);
  // Nor does the next run take the old picture from the cache.
  server.stop();
  start();
  EXPECT_EQ(promo->picture(), nullptr);
}

// An empty body is an answer, not an error: the empty campaign replaces the stored one. Its limit
// of -1 lies below the count of 0, so it is never let through.
TEST_F(CrosspromotionTest, AnEmptyAnswerIsACampaignNeverShown) {
  serveCampaign({{"displayInterval", 0}});
  start();
  serveNoCampaign();
  start();
  const auto stored = storedCampaign();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->id(), "-1");
  EXPECT_EQ(stored->maxVisualization(), -1);
  // Enough days to rule out the interval as the reason for the refusal.
  calendar.advance(5 * kDay);
  EXPECT_FALSE(show());
  EXPECT_EQ(storedCampaign()->id(), "-1");
}

// While the popup is up it takes the keys for itself. Back and Menu close it, the others do
// nothing, and none reaches the game's listener.
TEST_F(CrosspromotionTest, KeysWhileThePopupIsUp) {
  serveCampaign({{"displayInterval", 0}, {"maxVisualization", 10}});
  start();
  int seen = 0;
  host.app().addEventListener(platform::app::KeyboardEvent::KEY_DOWN, [&](platform::scene::Event&) { ++seen; });
  struct Case {
    platform::app::Key key;
    bool closes;
  };
  const Case cases[] = {{platform::app::Key::Back, true},
                        {platform::app::Key::Menu, true},
                        {platform::app::Key::Digit5, false},
                        {platform::app::Key::Enter, false}};
  for (const Case& c : cases) {
    // A key that does not close leaves the popup up for the next case, so it is asked for again
    // only when it is gone.
    if (!promo->isShowing()) {
      ASSERT_TRUE(show());
    }
    EXPECT_TRUE(host.pressKey(c.key));
    host.advance(0.6);
    EXPECT_EQ(promo->isShowing(), !c.closes);
  }
  EXPECT_EQ(seen, 0);
  // Back was used up by the popup and did not end the application.
  EXPECT_FALSE(host.app().quitRequested());
  // Once it is gone the keys reach the game again.
  closeWithBack();
  host.pressKey(platform::app::Key::Digit5);
  EXPECT_EQ(seen, 1);
}

// Each tap closes the popup wherever it lands, but only the picture opens the link and sends
// CLICKED. The close button overlaps the picture's corner and has to win there.
TEST_F(CrosspromotionTest, Taps) {
  serveCampaign({{"displayInterval", 0}, {"maxVisualization", 10}});
  start();
  int sceneTouches = 0;
  host.stage().addEventListener(platform::scene::events::TOUCH, [&](platform::scene::Event&) { ++sceneTouches; });
  const std::string link = "https://play.google.com/store/apps/details?id=com.oakrim.lanternwords";
  struct Case {
    const char* what;
    double x, y;  // design units: the picture spans 64..576 x 138.7..821.3
    bool opens;
  };
  const Case cases[] = {{"the close button", 576, 140, false},
                        {"the picture", 320, 480, true},
                        {"the dimmed screen", 20, 940, false}};
  int opened = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(show()) << c.what;
    host.tap(c.x, c.y);
    host.advance(0.6);
    EXPECT_FALSE(promo->isShowing()) << c.what;
    // Adds 1 for the picture and 0 otherwise, so the running total also catches a link opened
    // twice or by the wrong tap.
    opened += c.opens;
    EXPECT_EQ(static_cast<int>(links.opened().size()), opened) << c.what;
    EXPECT_EQ(count(CrosspromotionEvent::CLICKED), opened) << c.what;
  }
  EXPECT_EQ(links.opened().back(), link);
  // The scene beneath got none of the taps, and the stage must accept touches again once the popup
  // is gone.
  EXPECT_EQ(sceneTouches, 0);
  EXPECT_TRUE(host.stage().touchable());
}

// The link comes from the server, so its kind is checked before it is handed to the opener. The
// popup closes all the same, but CLICKED is not sent.
TEST_F(CrosspromotionTest, ALinkThatIsNoWebPageIsNotOpened) {
  serveCampaign({{"displayInterval", 0}, {"crossPromotionValue", "javascript:alert(1)"}});
  start();
  ASSERT_TRUE(show());
  host.tap(320, 480);
  host.advance(0.6);
  EXPECT_FALSE(promo->isShowing());
  EXPECT_TRUE(links.opened().empty());
  EXPECT_EQ(count(CrosspromotionEvent::CLICKED), 0);
  EXPECT_TRUE(log.contains("\"javascript:alert(1)\" is not a web page"));
}

TEST_F(CrosspromotionTest, WithoutABusTheNoticesGoOnTheComponent) {
  serveCampaign({{"displayInterval", 0}});
  start();
  // Has to come after start(), which sets the bus on the new component.
  promo->dispatcher = nullptr;
  std::vector<std::string> own;
  for (const char* type : {CrosspromotionEvent::SHOWED, CrosspromotionEvent::CLOSED, CrosspromotionEvent::CLICKED}) {
    promo->addEventListener(type, [&](platform::scene::Event& e) { own.push_back(e.type()); });
  }
  promo->showPromotion();
  host.advance(0.6);
  host.tap(320, 480);
  host.advance(0.4);
  // The tap on the picture sends no CLICKED here, though the link is opened. CLOSED waits for the
  // slide out: absent 0.4 seconds after the tap, there at 0.6.
  EXPECT_EQ(own, std::vector<std::string>{CrosspromotionEvent::SHOWED});
  host.advance(0.2);
  EXPECT_EQ(own, (std::vector<std::string>{CrosspromotionEvent::SHOWED, CrosspromotionEvent::CLOSED}));
  EXPECT_TRUE(busEvents.empty());
  EXPECT_EQ(links.opened().size(), 1u);
}

// Compares the channels one by one with a colour written as 0xRRGGBB. For 0x333333 each channel is
// 51, so 39 to 63 passes.
bool near(const std::uint8_t* p, std::uint32_t rgb, int tolerance = 12) {
  return std::abs(p[0] - int(rgb >> 16 & 0xFF)) <= tolerance && std::abs(p[1] - int(rgb >> 8 & 0xFF)) <= tolerance &&
         std::abs(p[2] - int(rgb & 0xFF)) <= tolerance;
}

TEST_F(CrosspromotionTest, ThePopupsFrame) {
  serveCampaign({{"displayInterval", 0}});
  start();
  // The scene beneath: plain white.
  host.stage().addChild(std::make_shared<platform::scene::Quad>(640, 960, 0xFFFFFF));
  // The white scene was added first, so the popup goes on the stage above it.
  ASSERT_TRUE(show());
  const platform::Image frame = host.frame();
  ASSERT_TRUE(host.saveFrame((std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / "crosspromotion-popup.png").string()));
  // White under 80 % black.
  EXPECT_TRUE(near(frame.at(20, 20), 0x333333));
  EXPECT_TRUE(near(frame.at(620, 940), 0x333333));
  // The picture: 512 x 683 in the middle, its pixels as the server's file has them.
  const platform::Image* picture = promo->picture();
  ASSERT_NE(picture, nullptr);
  // The 600 x 800 picture is fitted to a width of 512, which makes it 682.67 high and leaves (960
  // - 682.67) / 2 = 138.67 above it.
  const double scale = 512.0 / 600.0;
  // Points as fractions of the picture, turned into a pixel of the file and one of the frame. The
  // middle is (300, 400) in the file and (320, 480) in the frame.
  for (const auto& [u, v] : {std::pair{0.5, 0.5}, {0.25, 0.75}, {0.8, 0.3}}) {
    const auto* expected = picture->at(int(u * 600), int(v * 800));
    const auto* drawn = frame.at(int(64 + u * 600 * scale), int(138.67 + v * 800 * scale));
    const std::uint32_t rgb = expected[0] << 16 | expected[1] << 8 | expected[2];
    // A wider tolerance than elsewhere, because scaling blends neighbouring pixels.
    EXPECT_TRUE(near(drawn, rgb, 40)) << u << "," << v;
  }
  // Just outside the picture's left edge: the dimmed scene.
  EXPECT_TRUE(near(frame.at(58, 480), 0x333333));
  // The close button, 40 x 40 scaled to 34 x 34, centred on the top-right corner (576, 138.7).
  EXPECT_TRUE(near(frame.at(576, 139), kCloseColor));
  // The button spans about 559 to 593 across and 121.7 to 155.7 down. This point is just inside
  // its corner; the two below are just past its right and lower edges.
  EXPECT_TRUE(near(frame.at(590, 125), kCloseColor));
  EXPECT_FALSE(near(frame.at(596, 139), kCloseColor));
  EXPECT_FALSE(near(frame.at(576, 159), kCloseColor));
}

TEST_F(CrosspromotionTest, ThePopupSlidesInAndOut) {
  serveCampaign({{"displayInterval", 0}});
  start();
  promo->showPromotion();
  host.advance(0.25);
  // SHOWED goes out while the popup is still sliding in.
  EXPECT_EQ(count(CrosspromotionEvent::SHOWED), 1);
  // Half-way in: an ease-out has covered more than half the way.
  const auto& stage = host.stage();
  // The popup puts two children on top of the stage, the dimmed background and above it the moving
  // container, so both are found by counting from the end.
  const platform::scene::DisplayObject* container = stage.childAt(stage.numChildren() - 1).get();
  const platform::scene::DisplayObject* background = stage.childAt(stage.numChildren() - 2).get();
  EXPECT_GT(container->y(), 0);
  EXPECT_LT(container->y(), 480);
  EXPECT_GT(background->alpha(), 0.4);
  EXPECT_LT(background->alpha(), 0.8);
  host.advance(0.3);
  // After 0.55 seconds the slide must have landed on its exact end values, not merely near them.
  EXPECT_EQ(container->y(), 0);
  EXPECT_DOUBLE_EQ(background->alpha(), 0.8);
  promo->hidePromotion();
  host.advance(0.25);
  // On the way out, too, more than half the distance is covered at half time.
  EXPECT_GT(container->y(), 480);
  // The popup counts as showing until the slide out ends; only then does it leave the stage and
  // send CLOSED.
  EXPECT_TRUE(promo->isShowing());
  EXPECT_EQ(count(CrosspromotionEvent::CLOSED), 0);
  host.advance(0.3);
  EXPECT_FALSE(promo->isShowing());
  EXPECT_EQ(stage.childIndex(container), -1);
  EXPECT_EQ(count(CrosspromotionEvent::CLOSED), 1);
  // Asked again when it is not up: nothing more is sent.
  promo->hidePromotion();
  host.advance(1);
  EXPECT_EQ(count(CrosspromotionEvent::CLOSED), 1);
}

}  // namespace
}  // namespace promo_test
