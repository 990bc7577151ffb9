/*
 * Checks the HTML page that FeedbackMediator composes around the feedback form: a frame whose
 * address carries facts about the game and the device in its query. The helpers take the page
 * apart as its readers would: between cuts out the address, htmlDecoded undoes the attribute
 * escaping, and queryOf splits the query and decodes its values. The tests before the last pass
 * hand-made facts to the composing functions; the last reads the page that a running game made for
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "sudoku/mediator/FeedbackMediator.h"
#include "sudoku/settings/SettingsTestSupport.h"

using Facts = sudoku::mediator::FeedbackMediator::FormFacts;
using sudoku::mediator::FeedbackMediator;

namespace {

// The values sent in the query need no escaping, so their plain form can be looked for in the
// address; tests of escaping put in their own texts.
Facts sampleFacts() {
  Facts f;
  f.server = "http://127.0.0.1:8080";
  f.language = "pt";
  f.game = "SUDOKU";
  f.appName = "ZIVODI_DADIZAR_UVODE";
  f.appVersion = "1.0.3";
  f.osText = "Android-4.4";
  f.screenWidth = 720;
  f.screenHeight = 1280;
  f.deviceId = "A1B2";
  return f;
}

// Takes the first opening marker and the first closing one after it. If either is missing, the
// result names the opening marker instead of being empty, so a failed comparison shows what was
// looked for.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const auto start = text.find(open);
  if (start == std::string::npos) return "<missing " + open + ">";
  const auto from = start + open.size();
  const auto end = text.find(close, from);
  return end == std::string::npos ? "<unclosed " + open + ">" : text.substr(from, end - from);
}

std::string htmlDecoded(std::string text) {
  // The ampersand has to come last. Decoded first, &amp;lt; would become &lt; and then a less-than
  // sign, one decoding too many.
  for (const auto& [entity, c] :
       {std::pair{"&quot;", "\""}, std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}}) {
    // The search goes on behind the character just put in, so a decoded ampersand is not joined
    // with the text after it: &amp;amp; becomes &amp; and stays so.
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), c);
    }
  }
  return text;
}

// Works byte by byte, so %C3%A9 gives the two UTF-8 bytes of one letter. A plus sign stays a plus
// sign, and a percent sign without two characters after it is kept as it is.
std::string percentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The query of `url` as the server reads it: pairs in order, values decoded.
std::vector<std::pair<std::string, std::string>> queryOf(const std::string& url) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const auto q = url.find('?');
  if (q == std::string::npos) return pairs;
  std::string rest = url.substr(q + 1);
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string pair = rest.substr(0, amp);
    const auto eq = pair.find('=');
    // Decoding comes after the split, so a value sent as id%3D1%26x comes back whole as id=1&x.
    // Decoded earlier, its ampersand would start a new pair.
    pairs.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : percentDecoded(pair.substr(eq + 1)));
    rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
  }
  return pairs;
}

// The tests also read values by position in this list: 5 and 8 both carry the system text and 7
// the device id.
const std::vector<std::string> kKeysInOrder = {
    "action", "game", "lang", "appName", "appVersion", "deviceModel", "deviceDimensions", "deviceId", "osVersion"};

}  // namespace

TEST(FeedbackDocument, FramesTheFormWithTheQueryInTheFormsOrder) {
  const std::string document = FeedbackMediator::composeDocument(sampleFacts(), 790);
  const std::string src = htmlDecoded(between(document, "<iframe src=\"", "\""));
  EXPECT_EQ(src.substr(0, src.find('?')), "http://127.0.0.1:8080/mobile/feedback/send.do");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"action", "init"},
      {"game", "SUDOKU"},
      {"lang", "pt"},
      {"appName", "ZIVODI_DADIZAR_UVODE"},
      {"appVersion", "1.0.3"},
      {"deviceModel", "Android-4.4"},
      {"deviceDimensions", "720x1280"},
      {"deviceId", "A1B2"},
      {"osVersion", "Android-4.4"},
  };
  EXPECT_EQ(queryOf(src), expected);
  // Plain values travel as they are.
  EXPECT_NE(src.find("?action=init&game=SUDOKU&lang=pt&appName=ZIVODI_DADIZAR_UVODE&appVersion=1.0.3&"),
            std::string::npos);
}

TEST(FeedbackDocument, HeadHasTheCharsetViewportTitleAndFrameStyle) {
  const std::string document = FeedbackMediator::composeDocument(sampleFacts(), 790);
  EXPECT_NE(document.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(document.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, "
                          "maximum-scale=1.0\">"),
            std::string::npos);
  EXPECT_EQ(between(document, "<title>", "</title>"), "Feedback");
  const std::string style = between(document, "<style>", "</style>");
  EXPECT_NE(style.find("body { margin: 0; }"), std::string::npos) << style;
  EXPECT_NE(style.find("border: 0;"), std::string::npos) << style;
  EXPECT_NE(style.find("height: 790px;"), std::string::npos) << style;
  EXPECT_NE(style.find("width: 100%;"), std::string::npos) << style;
  // The body holds the frame and nothing else.
  EXPECT_EQ(between(document, "<body>", "</body>").find("<iframe"), 0u);
  EXPECT_EQ(between(document, "<body>", "</body>").rfind("</iframe>"),
            between(document, "<body>", "</body>").size() - std::string("</iframe>").size());
}

TEST(FeedbackDocument, FrameHeightIsInWholePixels) {
  // Heights are rounded to the nearest pixel, not cut off, so 789.6 gives 790, and anything below
  // zero gives 0.
  const struct {
    double height;
    const char* style;
  } cases[] = {{790, "height: 790px;"}, {789.6, "height: 790px;"}, {0, "height: 0px;"}, {-20, "height: 0px;"}};
  for (const auto& c : cases) {
    const std::string document = FeedbackMediator::composeDocument(sampleFacts(), c.height);
    EXPECT_NE(between(document, "<style>", "</style>").find(c.style), std::string::npos) << c.height;
  }
}

// The rows hold characters that mean something in a query, in an attribute or in HTML, and some
// outside ASCII; each text must come back unchanged. The last check searches from index 1, past
// the bracket that opens the frame, so the next bracket must be the one that closes it.
TEST(FeedbackDocument, DeviceTextsStayInsideTheirOwnValues) {
  const struct {
    const char* osText;
    const char* deviceId;
  } cases[] = {
      {"Linux 6.1.0-18-amd64", ""},
      {"Android 13 & more", "id=1&x"},
      {"iPhone OS \"17\" <b>", "é€"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Facts facts = sampleFacts();
    facts.osText = c.osText;
    facts.deviceId = c.deviceId;
    const std::string document = FeedbackMediator::composeDocument(facts, 100);
    const std::string src = htmlDecoded(between(document, "<iframe src=\"", "\""));
    // A bare space would show that a value went into the address without percent-encoding.
    EXPECT_EQ(src.find(' '), std::string::npos) << c.osText;
    const auto query = queryOf(src);
    // Stops the test on a wrong count, because fixed positions are read below.
    ASSERT_EQ(query.size(), kKeysInOrder.size()) << c.osText;
    for (size_t i = 0; i < query.size(); ++i) EXPECT_EQ(query[i].first, kKeysInOrder[i]) << c.osText;
    EXPECT_EQ(query[5].second, c.osText);
    EXPECT_EQ(query[7].second, c.deviceId);
    EXPECT_EQ(query[8].second, c.osText);
    // The page keeps one element in its body, whatever the texts hold.
    EXPECT_EQ(between(document, "<body>", "</body>").find('<', 1),
              between(document, "<body>", "</body>").find("</iframe>"))
        << c.osText;
  }
}

TEST(FeedbackDocument, TheServerAddressMayEndWithASlash) {
  Facts facts = sampleFacts();
  facts.server = "http://127.0.0.1:8080/";
  // The expected text is 46 characters long, up to and including the question mark, so a doubled
  // slash after the port would fail the comparison.
  EXPECT_EQ(FeedbackMediator::formURL(facts).substr(0, 46), "http://127.0.0.1:8080/mobile/feedback/send.do?");
}

TEST(FeedbackDocument, TheRunningGameComposesItForItsWebAreaAndLanguage) {
  settings::RunningProgram s("ja");
  const auto& mediator = *s.mediators().feedback;
  const std::string& document = mediator.feedbackDocument();
  const std::string src = htmlDecoded(between(document, "<iframe src=\"", "\""));
  const auto query = queryOf(src);
  ASSERT_EQ(query.size(), kKeysInOrder.size());
  EXPECT_EQ(query[1].second, "SUDOKU");
  EXPECT_EQ(query[2].second, "ja");
  EXPECT_EQ(query[3].second, "ZIVODI_DADIZAR_UVODE");
  EXPECT_EQ(query[4].second, sudoku::configuration::Const::VERSION());
  // Rounds as the composer does. The check for more than zero matters because an area without
  // height would also give a matching 0px style.
  const long height = std::lround(mediator.placedArea().height);
  EXPECT_GT(height, 0);
  EXPECT_NE(document.find("height: " + std::to_string(height) + "px;"), std::string::npos);
}
