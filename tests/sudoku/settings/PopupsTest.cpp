/*
 * Runs the whole program headless and checks the rules and feedback pop-ups that the settings list
 * opens. A table gives each pop-up a set of functions that fetch its parts from a running program,
 * so one test body serves both. The usual path is openOverSettings(), then a tap or the Back key,
 * then a look at the navigation, the view and the recorded web page. Tests that count events in
 * s.sent rely on it being emptied before the step they examine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mobile/util/BannerUtils.h"
#include "platform/app/Key.h"
#include "platform/native/headless/RecordingWebView.h"
#include "platform/net/AddressText.h"
#include "sudoku/mediator/FeedbackMediator.h"
#include "sudoku/mediator/RulesMediator.h"
#include "sudoku/settings/SettingsTestSupport.h"

using settings::RunningProgram;
using sudoku::events::ScreenNavigationEvent;

namespace {

// What one of the two pop-ups offers the tests.
struct PopUp {
  const char* name;
  settings::Row row;
  // The accessors take the program as an argument because the table outlives the programs: most
  // tests start a new one per case, so a stored reference would dangle.
  std::function<sudoku::view::BaseView&(RunningProgram&)> view;
  std::function<const platform::ui::Button&(RunningProgram&)> backButton;
  std::function<platform::Rect(RunningProgram&)> headerBounds;
  std::function<bool(RunningProgram&)> pageShown;
  std::function<platform::Rect(RunningProgram&)> placedArea;
  std::function<platform::native::WebViewPtr(RunningProgram&)> webView;
};

const PopUp kPopUps[] = {
    {"rules", settings::RULES, [](RunningProgram& s) -> sudoku::view::BaseView& { return s.rulesView(); },
     [](RunningProgram& s) -> const platform::ui::Button& { return *s.rulesView().backButton(); },
     [](RunningProgram& s) { return s.rulesView().getHeaderBounds(); },
     [](RunningProgram& s) { return s.mediators().rules->pageShown(); },
     [](RunningProgram& s) { return s.mediators().rules->placedArea(); },
     [](RunningProgram& s) { return s.mediators().rules->webView(); }},
    {"feedback", settings::FEEDBACK, [](RunningProgram& s) -> sudoku::view::BaseView& { return s.feedbackView(); },
     [](RunningProgram& s) -> const platform::ui::Button& { return *s.feedbackView().backButton(); },
     [](RunningProgram& s) { return s.feedbackView().getHeaderBounds(); },
     [](RunningProgram& s) { return s.mediators().feedback->pageShown(); },
     [](RunningProgram& s) { return s.mediators().feedback->placedArea(); },
     [](RunningProgram& s) { return s.mediators().feedback->webView(); }},
};

// The settings open over the lobby and `popUp` chosen in them, landed, nothing recorded.
void openOverSettings(RunningProgram& s, const PopUp& popUp) {
  s.openSettings();
  // The row is measured where it lies on the stage, so the settings must already be open. The
  // settle() after it outlasts a page turn, and clear() drops the navigation event this tap sent,
  // so callers count from zero.
  s.tapRow(popUp.row);
  s.settle();
  s.sent.clear();
}

}  // namespace

TEST(RulesAndFeedback, OpenOverTheSettingsWithoutAPageTurn) {
  for (const auto& p : kPopUps) {
    RunningProgram s;
    s.openSettings();
    // Opening the settings may leave a page turn of its own behind, so the later check compares
    // with this one instead of expecting none.
    const auto lastTurn = s.navigation().pageflip();
    s.tapRow(p.row);
    // No page turn: the pop-up is up and touchable in the same moment.
    const auto& popUps = s.navigation().popUpsAdded();
    // Stops here on a wrong count, because the next lines index both entries. The order matters
    // too: the settings stay at the bottom and the new pop-up lies on top. No settle() comes
    // between the tap and these checks, which is what proves the pop-up opens at once.
    ASSERT_EQ(popUps.size(), 2u) << p.name;
    EXPECT_EQ(popUps[0].get(), &s.settingsView()) << p.name;
    EXPECT_EQ(popUps[1].get(), &p.view(s)) << p.name;
    EXPECT_EQ(s.navigation().currentView().get(), &p.view(s)) << p.name;
    EXPECT_TRUE(p.view(s).touchable()) << p.name;
    EXPECT_FALSE(s.settingsView().visible()) << p.name << ": the settings wait hidden beneath";
    EXPECT_EQ(s.navigation().pageflip(), lastTurn) << p.name;
    EXPECT_TRUE(p.pageShown(s)) << p.name;
  }
}

TEST(RulesAndFeedback, BackButtonAndBackKeyCloseThemAndShowTheSettingsAgain) {
  // Each way of closing gets the pop-up as well as the program, since the button differs per
  // pop-up while the key does not.
  const struct {
    const char* name;
    std::function<void(RunningProgram&, const PopUp&)> act;
  } ways[] = {
      {"back button", [](RunningProgram& s, const PopUp& p) { s.tapOn(p.backButton(s)); }},
      {"back key", [](RunningProgram& s, const PopUp&) { s.host.pressKey(platform::app::Key::Back); }},
  };
  for (const auto& p : kPopUps) {
    for (const auto& way : ways) {
      // A fresh program for each of the four pairs keeps one way of closing from affecting the
      // next.
      RunningProgram s;
      openOverSettings(s, p);
      way.act(s, p);
      // openOverSettings() emptied the record, so the single event is the close itself. A fatal
      // check is needed because s.sent[0] is read below.
      ASSERT_EQ(s.sent.size(), 1u) << p.name << ", " << way.name;
      EXPECT_EQ(s.sent[0].type, ScreenNavigationEvent::REMOVE_POPUP_SCREENS);
      EXPECT_EQ(s.sent[0].view, &p.view(s)) << p.name << ", " << way.name;
      EXPECT_FALSE(s.sent[0].withAnimation) << p.name << ", " << way.name;
      // Closed at once: the settings are back and touchable without a page turn.
      EXPECT_EQ(s.top(), &s.settingsView()) << p.name << ", " << way.name;
      EXPECT_EQ(s.navigation().currentView().get(), &s.settingsView()) << p.name << ", " << way.name;
      EXPECT_TRUE(s.settingsView().visible()) << p.name << ", " << way.name;
      EXPECT_TRUE(s.settingsView().touchable()) << p.name << ", " << way.name;
      EXPECT_FALSE(p.view(s).visible()) << p.name << ", " << way.name;
      EXPECT_FALSE(p.pageShown(s)) << p.name << ", " << way.name;
    }
  }
}

TEST(RulesAndFeedback, ReopenAfterClosing) {
  for (const auto& p : kPopUps) {
    RunningProgram s;
    openOverSettings(s, p);
    s.host.pressKey(platform::app::Key::Back);
    s.settle();
    // The same row must work a second time, which fails if closing leaves the row selected, the
    // view on the stack or the page marked as shown.
    s.tapRow(p.row);
    EXPECT_EQ(s.top(), &p.view(s)) << p.name;
    EXPECT_TRUE(p.pageShown(s)) << p.name;
  }
}

TEST(RulesAndFeedback, TheHeaderAndTheWebAreaFollowTheStageSize) {
  const struct { int width, height; } stages[] = {{640, 960}, {720, 1280}, {320, 480}};
  for (const auto& stage : stages) {
    RunningProgram s("en", "", stage.width, stage.height);
    // The layout is designed 640 wide and scales with the stage width. For 720 the scale is 1.125
    // and the header is 90 high; for 320 it is 0.5 and the header is 40 high.
    const double scale = stage.width / 640.0;
    const double banner = mobile::util::BannerUtils::getCurrentBannerSize().height;
    for (const auto& p : kPopUps) {
      openOverSettings(s, p);
      const platform::Rect header = p.headerBounds(s);
      EXPECT_DOUBLE_EQ(header.x, 0) << p.name << " " << stage.width;
      EXPECT_DOUBLE_EQ(header.y, 0) << p.name << " " << stage.width;
      EXPECT_DOUBLE_EQ(header.width, stage.width) << p.name << " " << stage.width;
      EXPECT_DOUBLE_EQ(header.height, 80 * scale) << p.name << " " << stage.width;
      const platform::Rect area = p.placedArea(s);
      EXPECT_DOUBLE_EQ(area.x, 0) << p.name;
      EXPECT_DOUBLE_EQ(area.y, header.y + header.height) << p.name << ": right under the header";
      EXPECT_DOUBLE_EQ(area.width, stage.width) << p.name;
      // The web area takes what remains between header and banner: on the 720 by 1280 stage it
      // starts at 90 and ends at 1280 minus the banner height.
      EXPECT_DOUBLE_EQ(area.y + area.height, stage.height - banner) << p.name << ": the banner's height is left free";
      const platform::Rect viewport = p.webView(s)->viewport();
      // std::tie compares the four numbers in one exact check. It binds references, so both
      // rectangles have to be named variables.
      EXPECT_EQ(std::tie(viewport.x, viewport.y, viewport.width, viewport.height),
                std::tie(area.x, area.y, area.width, area.height))
          << p.name << ": the page is where the area is";
      // Back to the lobby for the next pop-up.
      s.host.pressKey(platform::app::Key::Back);
      s.settle();
      // openOverSettings() starts from the lobby, so the settings must be closed too, but their
      // back button ignores taps for a while after Rules or Feedback was chosen. This extra second
      // makes sure the tap below counts.
      s.host.advance(1.0);
      s.tapOn(*s.settingsView().backButton());
      s.settle();
    }
  }
}

TEST(RulesAndFeedback, HeaderShowsReturnOnTheBackButton) {
  for (const char* language : {"en", "ja"}) {
    RunningProgram s(language);
    // getString() takes no language argument, so it is asked after the program has started in the
    // wanted language.
    const std::string expected = mobile::locale::LocaleManager::getString("game.config.back");
    // The pop-ups are not opened here: their back buttons exist with their text as soon as the
    // program runs.
    for (const auto& p : kPopUps) {
      const auto& button = p.backButton(s);
      const mobile::locale::TLFSprite* text = nullptr;
      for (const auto& child : button.children()) {
        // The label is found by its type among the button's children. If none matches, text stays
        // null and the fatal check below stops before it is used.
        if (auto* t = dynamic_cast<const mobile::locale::TLFSprite*>(child.get())) text = t;
      }
      ASSERT_NE(text, nullptr) << p.name;
      EXPECT_EQ(text->text(), expected) << p.name << " " << language;
      EXPECT_EQ(button.upState(), sudoku::view::BaseView::gameTexture("Config_btnBack"));
    }
  }
}

TEST(RulesAndFeedback, EachScreenShowsThePageMadeWithItAtEveryOpening) {
  RunningProgram s("ja");
  // Casting to a reference throws std::bad_cast if the program runs with another kind of web
  // views, so the test cannot go on with the wrong recorder.
  auto& webViews = dynamic_cast<platform::native::RecordingWebViews&>(s.program->native().webViews());
  // Both pages started loading, hidden, when their screens were made.
  ASSERT_EQ(webViews.createdCount(), 2);
  for (const auto& view : webViews.views()) EXPECT_FALSE(view->visible());
  for (const auto& p : kPopUps) {
    const auto made = p.webView(s);
    // The second round is the one that matters: a page created or loaded anew on reopening would
    // show up as a different pointer or a second load.
    for (int opening = 0; opening < 2; ++opening) {
      openOverSettings(s, p);
      const auto shown = p.webView(s);
      EXPECT_EQ(shown, made) << p.name;
      ASSERT_TRUE(shown->visible()) << p.name;
      s.host.pressKey(platform::app::Key::Back);
      s.settle();
      EXPECT_FALSE(shown->visible()) << p.name;
      s.host.advance(1.0);
      s.tapOn(*s.settingsView().backButton());
      s.settle();
    }
    const auto& loads = static_cast<platform::native::RecordingWebView&>(*made).loads();
    EXPECT_EQ(loads.size(), 1u) << p.name << ": loaded once, never again";
  }
  EXPECT_EQ(webViews.createdCount(), 2) << "no second page for a screen";
  const auto& rulesLoads = static_cast<platform::native::RecordingWebView&>(*s.mediators().rules->webView()).loads();
  ASSERT_FALSE(rulesLoads.empty());
  // The page is loaded from a copy in the program's storage folder. The path is made absolute and
  // normalised first, so that its text can match the recorded address exactly.
  const auto storageCopy =
      std::filesystem::absolute(s.program->runtime().storage->root() / "webviews" / "como-jogar-ja.html");
  EXPECT_EQ(rulesLoads[0].text, platform::net::fileAddress(storageCopy.lexically_normal().string()));
  EXPECT_TRUE(std::filesystem::exists(storageCopy));
}

TEST(RulesAndFeedback, TheRulesPageIsNamedByLanguage) {
  // The language code goes between the fixed stem and the extension; no running program is needed
  // to ask for the name.
  EXPECT_EQ(sudoku::mediator::RulesMediator::rulesPage("en"), "como-jogar-en.html");
  EXPECT_EQ(sudoku::mediator::RulesMediator::rulesPage("ja"), "como-jogar-ja.html");
}

TEST(RulesAndFeedback, PicturesOfThePopUps) {
  for (const auto& p : kPopUps) {
    RunningProgram s;
    openOverSettings(s, p);
    // The pictures are called settings-rules and settings-feedback; this test compares nothing
    // itself.
    s.saveScreen(std::string("settings-") + p.name);
  }
}
