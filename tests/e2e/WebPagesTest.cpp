// The rules and feedback screens in whole runs of the real program with the real web engine
// (off screen, under the virtual display) and the real server: the rules page read from the
// storage copy, pages that keep their state between openings, the form's frame retrying until
// the server answers, and screenshots that show the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Look.h"
#include "platform/native/desktop/WebKitWebViews.h"
#include "platform/net/AddressText.h"
#include "sudoku/settings/SettingsTestSupport.h"
#include "support/MakerServerProcess.h"

using settings::RunningProgram;
using test_support::MakerServerProcess;

namespace {

constexpr auto kEngineDeadline = std::chrono::seconds(30);

test_support::ProgramOptions engineOptions(const std::string& language, const std::string& server = "") {
  test_support::ProgramOptions options;
  options.language = language;
  options.server = server;
  options.webEngine = true;
  options.captureLog = true;
  return options;
}

class WebPages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "the web engine needs a display server";
  }
};

struct PagesRun : RunningProgram {
  explicit PagesRun(const test_support::ProgramOptions& options) : RunningProgram(options) {}

  // Runs the program, frame by frame and in real time for the engine, until `done` holds; false
  // when it never does.
  template <typename Done>
  bool runUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kEngineDeadline;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      host.advance(FRAME);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool loaded(const platform::native::WebViewPtr& view, const std::string& address = "") {
    return runUntil([&] { return !view->isLoading() && (address.empty() || view->location() == address); });
  }
  // The JSON value of `script` in the page, "" when the engine gave none.
  std::string evaluate(const platform::native::WebViewPtr& view, const std::string& script) {
    std::optional<std::string> result;
    bool answered = false;
    view->evaluate(script, [&](std::optional<std::string> json) {
      result = std::move(json);
      answered = true;
    });
    if (!runUntil([&] { return answered; })) return "";
    return result.value_or("");
  }
  void openRules() {
    openSettings();
    tapRow(settings::RULES);
    settle();
  }
  void openFeedback() {
    openSettings();
    tapRow(settings::FEEDBACK);
    settle();
  }
  // Back to the lobby from a page over the settings.
  void closeToLobby() {
    host.pressKey(platform::app::Key::Back);
    settle();
    host.advance(1.0);
    tapOn(*settingsView().backButton());
    settle();
  }
  std::string storageAddress(const std::string& file) {
    const auto path = std::filesystem::absolute(program->runtime().storage->root() / "webviews" / file);
    return platform::net::fileAddress(path.lexically_normal().string());
  }
};

}  // namespace

TEST_F(WebPages, TheJapaneseRulesLoadFromTheStorageCopyThroughAFileAddress) {
  PagesRun s(engineOptions("ja"));
  ASSERT_TRUE(s.program->native().webViews().rendersPages()) << "the engine did not start";
  s.openRules();
  const auto view = s.mediators().rules->webView();
  ASSERT_TRUE(view);
  ASSERT_TRUE(s.loaded(view, s.storageAddress("como-jogar-ja.html"))) << view->location();
  EXPECT_EQ(s.evaluate(view, "document.documentElement.lang"), "\"ja\"");
  EXPECT_NE(view->title().find("遊び方"), std::string::npos) << view->title();
  EXPECT_TRUE(view->visible());
}

TEST_F(WebPages, TheRulesPageIsScrolledWhereItWasAtTheNextOpening) {
  PagesRun s(engineOptions("en"));
  s.openRules();
  const auto view = s.mediators().rules->webView();
  ASSERT_TRUE(s.loaded(view, s.storageAddress("como-jogar-en.html")));
  s.evaluate(view, "window.scrollTo(0, 300); 0");
  ASSERT_EQ(s.evaluate(view, "window.scrollY"), "300");
  s.closeToLobby();
  EXPECT_FALSE(view->visible());
  s.openRules();
  EXPECT_EQ(s.mediators().rules->webView(), view);
  EXPECT_TRUE(view->visible());
  EXPECT_EQ(s.evaluate(view, "window.scrollY"), "300");
}

TEST_F(WebPages, TheFormKeepsWhatWasTypedUntilItIsSentToTheServer) {
  // GDK's key values: Latin letters and the blank are their own characters.
  constexpr unsigned kTab = 0xff09, kReturn = 0xff0d;
  const auto keysOf = [](const std::string& text) { return std::vector<unsigned>(text.begin(), text.end()); };
  MakerServerProcess maker;
  PagesRun s(engineOptions("en", maker.url()));
  s.openFeedback();
  const auto view = s.mediators().feedback->webView();
  ASSERT_TRUE(s.loaded(view));
  // The form inside the frame has drawn: the page is more than its blank document.
  ASSERT_TRUE(s.runUntil([&] { return !platform::isUniform(view->snapshot()); }));
  // Into the frame's topic list, then the message.
  platform::native::WebKitWebViews::typeKeys(*view, {kTab, kTab});
  platform::native::WebKitWebViews::typeKeys(*view, keysOf("great game"));
  s.closeToLobby();
  s.openFeedback();
  EXPECT_EQ(s.mediators().feedback->webView(), view);
  // On from the message: the mail address, then the button. The message is required, so only a
  // form that kept it is sent.
  platform::native::WebKitWebViews::typeKeys(*view, {kTab, kTab, kReturn});
  const auto stored = [&] { return maker.report().find("form message=great game") != std::string::npos; };
  ASSERT_TRUE(s.runUntil(stored)) << maker.report();
  // The form carries the game's facts from the query it was opened with.
  EXPECT_NE(maker.report().find("form game=SUDOKU\n  form lang=en\n"), std::string::npos) << maker.report();
}

TEST_F(WebPages, TheFeedbackFrameRetriesEverySecondUntilTheServerAnswers) {
  int port = 0;
  {
    MakerServerProcess probe;
    port = probe.port();
  }
  const std::string server = "http://127.0.0.1:" + std::to_string(port);
  PagesRun s(engineOptions("en", server));
  const auto countErrors = [&] { return s.log().countContaining("a frame of the page did not load"); };
  // The page is made hidden at start-up, and keeps trying in the background.
  const double start = s.host.app().frameClock().now();
  ASSERT_TRUE(s.runUntil([&] { return countErrors() >= 3; })) << "no frame error came";
  const double seconds = s.host.app().frameClock().now() - start;
  EXPECT_LE(countErrors(), seconds + 1) << "not more often than once a second";

  MakerServerProcess::Options options;
  options.port = port;
  MakerServerProcess maker(options);
  const auto formRequested = [&] {
    const auto lines = maker.requestLines();
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("/mobile/feedback/send.do?action=init") != std::string::npos;
    });
  };
  ASSERT_TRUE(s.runUntil(formRequested)) << "the form was never asked for again";
  const auto view = s.mediators().feedback->webView();
  ASSERT_TRUE(s.loaded(view));
  const int errorsOnceUp = countErrors();
  const double until = s.host.app().frameClock().now() + 3;
  s.runUntil([&] { return s.host.app().frameClock().now() > until; });
  EXPECT_EQ(countErrors(), errorsOnceUp) << "a loaded form is not loaded again";
}

TEST_F(WebPages, ScreenshotsShowTheRulesTextLaidOutForTheLanguage) {
  // Where the dark text starts and ends, line by line, in the page's area.
  struct Lines {
    std::vector<int> firstX, lastX;
    int darkPixels = 0;
  };
  const auto linesOf = [](const platform::Image& frame, const platform::Rect& area) {
    Lines lines;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height) && y < frame.height; ++y) {
      int first = -1, last = -1;
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width) && x < frame.width; ++x) {
        const auto* p = frame.at(x, y);
        if (p[0] + p[1] + p[2] < 250) {
          if (first < 0) first = x;
          last = x;
          ++lines.darkPixels;
        }
      }
      if (first >= 0) {
        lines.firstX.push_back(first);
        lines.lastX.push_back(last);
      }
    }
    return lines;
  };
  const auto median = [](std::vector<int> v) {
    if (v.empty()) return -1;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };

  Lines english, arabic;
  double width = 0;
  for (const char* language : {"en", "ar"}) {
    PagesRun s(engineOptions(language));
    s.openRules();
    const auto view = s.mediators().rules->webView();
    ASSERT_TRUE(s.loaded(view, s.storageAddress(std::string("como-jogar-") + language + ".html"))) << language;
    // Until the engine has drawn the page's text.
    ASSERT_TRUE(s.runUntil([&] { return !platform::isUniform(view->snapshot()); })) << language;
    const platform::Rect area = s.mediators().rules->placedArea();
    width = area.width;
    const platform::Image frame = s.host.frame();
    s.saveScreen(std::string("rules-page-") + language);
    const Lines lines = linesOf(frame, area);
    EXPECT_GT(lines.darkPixels, 2000) << language << ": the page's text is in the picture";
    (language == std::string("en") ? english : arabic) = lines;
    // The header above the page is the game's own, not the page's.
    const auto* header = frame.at(static_cast<int>(area.width / 2), static_cast<int>(area.y) - 40);
    const auto* pageTop = frame.at(static_cast<int>(area.width / 2), static_cast<int>(area.y) + 2);
    EXPECT_NE(std::vector<int>(header, header + 3), std::vector<int>(pageTop, pageTop + 3)) << language;
  }
  EXPECT_LT(median(english.firstX), width * 0.2) << "English lines start at the left";
  EXPECT_GT(median(arabic.lastX), width * 0.8) << "Arabic lines end at the right";
  EXPECT_GT(median(arabic.firstX), median(english.firstX)) << "Arabic lines are ragged at the left";
}

// In the dark look the rules page is dark too: its style sheet follows the game's look.
TEST_F(WebPages, InTheDarkLookTheRulesPageIsDrawnDark) {
  for (const char* language : {"en", "ar"}) {
    auto options = engineOptions(language);
    options.look = platform::Look::Dark;
    PagesRun s(options);
    s.openRules();
    const auto view = s.mediators().rules->webView();
    ASSERT_TRUE(s.loaded(view, s.storageAddress(std::string("como-jogar-") + language + ".html"))) << language;
    ASSERT_TRUE(s.runUntil([&] { return !platform::isUniform(view->snapshot()); })) << language;
    EXPECT_EQ(s.evaluate(view, "matchMedia('(prefers-color-scheme: dark)').matches"), "true") << language;
    const platform::Image frame = s.host.frame();
    s.saveScreen(std::string("look/rules-page-dark-") + language);
    // Most of the page is its dark paper.
    const platform::Rect area = s.mediators().rules->placedArea();
    int dark = 0, all = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()) && y < frame.height; y += 3) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()) && x < frame.width; x += 3) {
        const auto* p = frame.at(x, y);
        dark += p[0] + p[1] + p[2] < 3 * 80;
        ++all;
      }
    }
    EXPECT_GT(dark, all * 3 / 4) << language;
  }
}
