#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "ChildProgramSupport.h"
#include "platform/native/LinkPolicy.h"
#include "platform/native/desktop/XdgLinkOpener.h"
#include "platform/testing/LogCapture.h"

using namespace platform::native;
using child_programs::script;

namespace {

// Polls until the opener reports, as the main loop would; none after five seconds.
std::optional<bool> openAndWait(LinkOpener& opener, const std::string& url) {
  // Stays empty until the callback runs, which keeps "no answer in time" apart from a reported
  // failure.
  std::optional<bool> result;
  opener.open(url, [&](bool ok) { result = ok; });
  return child_programs::pollUntilKnown(result, [&] { opener.poll(); });
}

struct LinkCase {
  const char* url;
  bool opened;
  const char* refusalLine;  // for refused links
};

// Schemes are compared without regard to case, as the mixed-case rows show. A control character,
// here a newline or 0x7f, has even an https link refused, and a text without a scheme is logged
// with an empty name.
const LinkCase kLinkCases[] = {
    {"javascript:alert(1)", false, "[LinkOpener] refused to open 'javascript' link"},
    {"file:///etc/passwd", false, "[LinkOpener] refused to open 'file' link"},
    {"data:text/html,<script>x</script>", false, "[LinkOpener] refused to open 'data' link"},
    {"https://example.com/\n--help", false, "[LinkOpener] refused to open 'https' link"},
    {"https://example.com/\x7f", false, "[LinkOpener] refused to open 'https' link"},
    {"httpx://example.com", false, "[LinkOpener] refused to open 'httpx' link"},
    {"--help", false, "[LinkOpener] refused to open '' link"},
    {"", false, "[LinkOpener] refused to open '' link"},
    {"HTTP://EXAMPLE.COM/", true, nullptr},
    {"https://play.google.com/store/apps/details?id=com.oakrim.sudoku", true, nullptr},
    {"market://details?id=com.oakrim.sudoku", true, nullptr},
    {"MailTo:support@example.com?subject=Sudoku", true, nullptr},
    {"sms:?body=Play%20Sudoku", true, nullptr},
};

}  // namespace

// A handler query that names a program for every scheme, as on a desktop with a store app.
std::string everySchemeHandled() { return script("query-every-scheme.sh", "echo handler.desktop"); }

TEST(XdgLinkOpener, OpensOnlyTheSchemesTheGameNeeds) {
  platform::testing::LogCapture log{platform::log::level()};
  // This program succeeds whatever it is given, so a false result can come only from the opener's
  // own refusal.
  XdgLinkOpener opener("/bin/true", everySchemeHandled());
  for (const auto& c : kLinkCases) {
    SCOPED_TRACE(c.url);
    log.clear();
    EXPECT_EQ(openAndWait(opener, c.url), c.opened);
    if (c.refusalLine) {
      // Compares the whole log, so a refusal has to write this one line and nothing else.
      EXPECT_EQ(log.lines(), std::vector<std::string>{c.refusalLine});
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
  }
  // No child program may be left over once the results are in.
  EXPECT_EQ(opener.running(), 0u);
}

TEST(XdgLinkOpener, ReportsTheProgramsExitCode) {
  platform::testing::LogCapture log{platform::log::level()};
  // This program ends with code 1, the number expected in the log.
  XdgLinkOpener failing("/bin/false");
  EXPECT_EQ(openAndWait(failing, "https://example.com/"), false);
  EXPECT_TRUE(log.contains("[LinkOpener] '/bin/false' could not open the link (exit code 1)"));

  // A program that cannot be started is reported through the callback too, as false, and with a
  // log line of its own.
  XdgLinkOpener missing("/nonexistent/xdg-open");
  EXPECT_EQ(openAndWait(missing, "https://example.com/"), false);
  EXPECT_TRUE(log.contains("[LinkOpener] cannot start '/nonexistent/xdg-open'"));
}

TEST(XdgLinkOpener, TheUrlReachesTheProgramAsOneUntouchedArgument) {
  // Blanks, quotes, a semicolon and substitutions: a shell would split or run parts of this text.
  const std::string url = "https://example.com/a b;echo $(id)&x='1'|`uname`";
  ::setenv("EXPECTED_URL", url.c_str(), 1);
  // The script succeeds only for exactly one argument equal to the expected text. The second link
  // below shows that it really compares.
  XdgLinkOpener opener(script("expect-one-argument.sh", "[ \"$#\" -eq 1 ] && [ \"$1\" = \"$EXPECTED_URL\" ]"));
  EXPECT_EQ(openAndWait(opener, url), true);
  EXPECT_EQ(openAndWait(opener, "https://example.com/other"), false);
  ::unsetenv("EXPECTED_URL");
}

TEST(XdgLinkOpener, AsksXdgMimeForTheSchemesHandlerOncePerScheme) {
  // The script appends to this file, so lines from an earlier run have to go first.
  const auto calls = std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / "handler-queries.txt";
  std::filesystem::remove(calls);
  ::setenv("QUERY_LOG", calls.c_str(), 1);
  // Answers like xdg-mime: the desktop file for sms, nothing for market.
  const std::string query = script("query-sms-only.sh",
                                   "echo \"$*\" >> \"$QUERY_LOG\"\n"
                                   "[ \"$3\" = x-scheme-handler/sms ] && echo org.example.Messages.desktop\n"
                                   "exit 0");
  XdgLinkOpener opener("/bin/true", query);
  EXPECT_TRUE(opener.hasHandler("sms"));
  // The second question has to be answered from memory; the log below holds a single line for sms.
  EXPECT_TRUE(opener.hasHandler("sms"));
  EXPECT_FALSE(opener.hasHandler("market"));
  // Web links are taken as handled without a query, which is why https is missing from the log.
  EXPECT_TRUE(opener.hasHandler("https"));
  // This is no valid scheme name, so it is turned down before any program is asked.
  EXPECT_FALSE(opener.hasHandler("x/../../y"));
  ::unsetenv("QUERY_LOG");
  std::ifstream in(calls);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"query default x-scheme-handler/sms", "query default x-scheme-handler/market"}));

  XdgLinkOpener missing("/bin/true", "/nonexistent/xdg-mime");
  EXPECT_FALSE(missing.hasHandler("sms"));
  // Prints a handler but ends with code 4: the output counts only when the query succeeds.
  XdgLinkOpener failing("/bin/true", script("query-fails.sh", "echo handler.desktop; exit 4"));
  EXPECT_FALSE(failing.hasHandler("sms"));
}

TEST(XdgLinkOpener, StoreLinksOpenTheStoresWebPageWhereNoProgramTakesThem) {
  const auto opened = std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / "opened-links.txt";
  std::filesystem::remove(opened);
  ::setenv("OPENED_LOG", opened.c_str(), 1);
  const std::string open = script("record-link.sh", "echo \"$1\" >> \"$OPENED_LOG\"");
  // The query program succeeds but prints nothing, which means that no handler exists.
  XdgLinkOpener withoutStore(open, "/bin/true");
  EXPECT_EQ(openAndWait(withoutStore, "market://details?id=com.oakrim.sudoku"), true);
  EXPECT_EQ(openAndWait(withoutStore, "market://search?q=pub:Oakrim"), true);
  XdgLinkOpener withStore(open, everySchemeHandled());
  EXPECT_EQ(openAndWait(withStore, "market://details?id=com.oakrim.sudoku"), true);
  ::unsetenv("OPENED_LOG");
  std::ifstream in(opened);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Each link is awaited before the next is opened, so the lines stand in the order of the calls.
  EXPECT_EQ(lines, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.oakrim.sudoku",
                                             "https://play.google.com/store/search?q=pub:Oakrim",
                                             "market://details?id=com.oakrim.sudoku"}));
}

TEST(LinkPolicy, StoreLinksHaveAWebPage) {
  struct Case {
    const char* link;
    std::optional<std::string> page;
  };
  // A page exists for an app's details with an id and for a search. A missing id, another path, a
  // newline or another scheme gives none.
  const Case cases[] = {
      {"market://details?id=com.oakrim.sudoku", "https://play.google.com/store/apps/details?id=com.oakrim.sudoku"},
      {"MARKET://search?q=pub:Oakrim%20Games", "https://play.google.com/store/search?q=pub:Oakrim%20Games"},
      {"market://details", std::nullopt},
      {"market://apps/collection/x", std::nullopt},
      {"market://details?id=a\nb", std::nullopt},
      {"https://play.google.com/store/apps/details?id=x", std::nullopt},
      {"details?id=x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(storeWebPage(c.link), c.page);
    // Where a handler exists the link stays as it is, even if it has a web page.
    EXPECT_EQ(linkToOpen(c.link, true), c.link);
  }
  EXPECT_EQ(linkToOpen("market://search?q=pub:Oakrim", false), "https://play.google.com/store/search?q=pub:Oakrim");
  // Without a handler just store links are exchanged; others are passed on unchanged.
  EXPECT_EQ(linkToOpen("sms:?body=x", false), "sms:?body=x");
}

TEST(XdgLinkOpener, ResultsArriveFromPollNeverFromOpen) {
  XdgLinkOpener opener("/bin/true");
  int results = 0;
  // A refusal is known at once, yet it has to wait for poll() like any other result.
  opener.open("javascript:alert(1)", [&](bool) { ++results; });
  EXPECT_EQ(results, 0);
  opener.poll();
  EXPECT_EQ(results, 1);
}
