#include "sudoku/utils/WebViewHelper.h"

#include <gtest/gtest.h>

#include "platform/anim/Juggler.h"
#include "platform/io/AppDirectory.h"
#include "platform/io/PrivateStorage.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/native/headless/RecordingWebView.h"
#include "platform/net/AddressText.h"
#include "sudoku/utils/WebPageScope.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::native::RecordingWebView;
using platform::native::WebNavigation;
using platform::native::WebView;
using sudoku::utils::WebViewHelper;
using test_support::TempFolder;

class WebViewHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TempFolder::writeFile(app / "webviews" / "como-jogar-ja.html", "<html lang=\"ja\">ルール</html>");
    TempFolder::writeFile(app / "webviews" / "rules.css", "body {}");
    WebViewHelper::setServices(&services);
  }
  // The services belong to the fixture, so the static pointer must be cleared before they are
  // destroyed.
  void TearDown() override { WebViewHelper::setServices(nullptr); }

  std::shared_ptr<RecordingWebView> open(const std::string& url, bool isLocalFile, bool htmlString) {
    // The cast holds because the services are built with RecordingWebViews. A null view stays null
    // through it.
    return std::static_pointer_cast<RecordingWebView>(WebViewHelper::init(url, isLocalFile, htmlString, area));
  }
  std::string storageAddress(const std::string& file) const {
    // Normalising folds parent steps away: "../savegame.bin" becomes an address in the data folder
    // itself, outside "webviews".
    return platform::net::fileAddress(fs::absolute(data / "webviews" / file).lexically_normal().string());
  }
  // The frame clock moving on, and the views' notices arriving, as in the main loop.
  void advance(double seconds) {
    // The poll comes first so that a failure is known before time moves. The other way round, the
    // seconds would pass before any reload was waiting for them.
    webViews.poll();
    juggler.advanceTime(seconds);
  }

  TempFolder app{"app"};
  TempFolder data{"data"};
  platform::io::AppDirectory appDirectory{app.path()};
  platform::io::PrivateStorage storage{data.path()};
  platform::anim::Juggler juggler;
  platform::native::RecordingWebViews webViews;
  platform::native::RecordingLinkOpener links;
  // Built from the members above, so it must stay declared after them. The address at the end is
  // the server whose pages the feedback form may reach.
  WebViewHelper::Services services{webViews, storage, appDirectory, juggler, links, "http://127.0.0.1:8080"};
  platform::Rect area{0, 80, 640, 780};
};

TEST_F(WebViewHelperTest, ALocalPageLoadsFromTheStorageCopyMadeOnTheFirstRun) {
  const auto view = open("como-jogar-ja.html", true, false);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->visible());
  EXPECT_EQ(view->viewport().y, 80);
  ASSERT_EQ(view->loads().size(), 1u);
  EXPECT_EQ(view->loads()[0].text, storageAddress("como-jogar-ja.html"));
  // rfind() with position 0 can match only at the start, so a result of 0 means the text begins
  // with the prefix.
  EXPECT_EQ(view->loads()[0].text.rfind("file:///", 0), 0u);
  EXPECT_EQ(TempFolder::readFile(data / "webviews" / "rules.css"), "body {}") << "the whole folder is copied";

  // A later version's pages do not replace the copy.
  TempFolder::writeFile(app / "webviews" / "como-jogar-ja.html", "<html>newer</html>");
  // Opening the page a second time would trigger another copy if an existing one did not count.
  open("como-jogar-ja.html", true, false);
  EXPECT_EQ(TempFolder::readFile(data / "webviews" / "como-jogar-ja.html"), "<html lang=\"ja\">ルール</html>");
}

TEST_F(WebViewHelperTest, WithoutAStorageCopyThePagesAreReadWhereTheyShip) {
  // Must come before the page is opened, since opening is what makes the copy.
  storage.refuseWrites("a run that saves nothing");
  const auto view = open("como-jogar-ja.html", true, false);
  ASSERT_EQ(view->loads().size(), 1u);
  // The expected address points into the application folder, with the page's name added to the
  // folder's address.
  EXPECT_EQ(
      view->loads()[0].text,
      platform::net::fileAddress(fs::absolute(app / "webviews").lexically_normal().string()) + "/como-jogar-ja.html");
  EXPECT_FALSE(fs::exists(data / "webviews"));
}

TEST_F(WebViewHelperTest, DocumentsAndAddressesLoadAsGiven) {
  const auto document = open("<html><body>form</body></html>", false, true);
  ASSERT_EQ(document->loads().size(), 1u);
  EXPECT_TRUE(document->loads()[0].html);
  EXPECT_EQ(document->loads()[0].text, "<html><body>form</body></html>");
  EXPECT_FALSE(fs::exists(data / "webviews")) << "only local pages need the copy";

  const auto address = open("http://127.0.0.1:8080/page.html", false, false);
  // With both flags off, the text is taken as an address and not as a document.
  ASSERT_EQ(address->loads().size(), 1u);
  EXPECT_FALSE(address->loads()[0].html);
  EXPECT_EQ(address->loads()[0].text, "http://127.0.0.1:8080/page.html");
}

TEST_F(WebViewHelperTest, EachErrorBringsAReloadASecondLaterForAsLongAsErrorsCome) {
  const auto view = open("<html></html>", false, true);
  // Round n begins with n loads and ends with n + 1, so three failures take the count from 1 to 4.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // The page and its frame both failing in one load bring one reload.
    view->failLoad("Could not connect", false);
    view->failLoad("Could not connect", true);
    advance(0.99);
    EXPECT_EQ(view->loads().size(), static_cast<size_t>(attempt)) << "not before the second is up";
    // 0.99 + 0.02 makes 1.01, just past the one-second wait.
    advance(0.02);
    ASSERT_EQ(view->loads().size(), static_cast<size_t>(attempt + 1));
    EXPECT_TRUE(view->loads().back().html) << "a document loads again from its text";
  }
  view->finishLoad("Feedback");
  // Far longer than the reload wait, so a reload still pending after the successful load would
  // show.
  advance(5);
  EXPECT_EQ(view->loads().size(), 4u) << "a page that loaded stays";
}

TEST_F(WebViewHelperTest, AViewGoneBeforeItsReloadIsLeftAlone) {
  // Not const, because the test has to let go of the view below.
  auto view = open("como-jogar-ja.html", true, false);
  view->failLoad("missing");
  advance(0.5);
  // Dropped halfway through the wait. The pending reload must not keep the view alive, or it would
  // still be listed at the end.
  view.reset();
  advance(1);
  EXPECT_TRUE(webViews.views().empty());
}

TEST_F(WebViewHelperTest, HideAndShowKeepTheSamePage) {
  const auto view = open("como-jogar-ja.html", true, false);
  WebViewHelper::hide(view);
  EXPECT_FALSE(view->visible());
  WebViewHelper::show(view);
  EXPECT_TRUE(view->visible());
  // One load in all: showing the page again does not fetch it again.
  EXPECT_EQ(view->loads().size(), 1u);
}

TEST_F(WebViewHelperTest, PagesStayWithinTheirOwnFilesOrServerAndPlayersLinksGoToTheBrowser) {
  const auto rules = open("como-jogar-ja.html", true, false);
  const auto feedback = open("<html></html>", false, true);
  // Each row gives a view, a navigation and the verdict expected. The verdict depends on more than
  // the address: a web site the player opens goes to the browser, while one a script goes to is
  // refused. The view matters too, since the rules page keeps to its folder and the form to its
  // server, port included.
  const struct {
    const char* name;
    std::shared_ptr<RecordingWebView> view;
    WebNavigation navigation;
    WebView::Verdict verdict;
  } cases[] = {
      {"a rules page's own file", rules, {storageAddress("rules.css"), true, true, false}, WebView::Verdict::Allow},
      {"another file", rules, {"file:///etc/passwd", true, true, false}, WebView::Verdict::Refuse},
      {"out of the folder", rules, {storageAddress("../savegame.bin"), false, false, false}, WebView::Verdict::Refuse},
      {"the form's server in the frame",
       feedback,
       {"http://127.0.0.1:8080/mobile/feedback/send.do", false, true, false},
       WebView::Verdict::Allow},
      {"another port in the frame",
       feedback,
       {"http://127.0.0.1:9090/", false, false, false},
       WebView::Verdict::Refuse},
      {"a site the player opens",
       feedback,
       {"https://example.com/help", false, true, false},
       WebView::Verdict::OpenOutside},
      {"a new window", rules, {"http://example.com/", true, false, true}, WebView::Verdict::OpenOutside},
      {"a mail address", rules, {"mailto:help@example.com", true, true, false}, WebView::Verdict::OpenOutside},
      {"a site a script goes to", rules, {"https://example.com/", true, false, false}, WebView::Verdict::Refuse},
      {"a scheme for no browser", feedback, {"javascript:alert(1)", false, true, false}, WebView::Verdict::Refuse},
      {"a store link", rules, {"market://details?id=x", true, true, false}, WebView::Verdict::Refuse},
  };
  for (const auto& c : cases) EXPECT_EQ(c.view->navigate(c.navigation), c.verdict) << c.name;
  // Links are handed over by this poll. The three OpenOutside rows must then appear in table
  // order, and no refused address among them.
  links.poll();
  EXPECT_EQ(links.opened(),
            (std::vector<std::string>{"https://example.com/help", "http://example.com/", "mailto:help@example.com"}));
}

TEST_F(WebViewHelperTest, NothingIsMadeWithoutServices) {
  WebViewHelper::setServices(nullptr);
  EXPECT_EQ(WebViewHelper::init("como-jogar-ja.html", true, false, area), nullptr);
  // Both calls must accept null, which is what init() has just returned.
  WebViewHelper::hide(nullptr);
  WebViewHelper::show(nullptr);
  EXPECT_EQ(webViews.createdCount(), 0);
}

}  // namespace
