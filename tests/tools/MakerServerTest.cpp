// tools/maker-server as a real process, reached through real HTTP clients: what each route
// serves, every fault mode, refused names, what it stores and lists, and its log lines.

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "support/MakerServerProcess.h"
#include "support/TempFolder.h"

namespace {

using test_support::MakerServerProcess;
using test_support::TempFolder;

// Eight bytes with no zero among them, so it works as a plain C string in concatenations, compare
// and rfind. The hex escape ends at the P, which is no hex digit.
constexpr const char* PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

// One GET through curl, with what the connection actually delivered.
struct Fetched {
  // The transport's outcome, kept apart from the HTTP status: a cut body can arrive under status
  // 200 and show as a failure only here.
  CURLcode code = CURLE_OK;
  // Stays 0 when the connection ended before any response line, which is what the close fault is
  // checked against.
  long status = 0;
  curl_off_t announced = -1;  // Content-Length, -1 when none was sent
  std::string body;
  std::string contentType;
  // Covers the whole transfer, from just before curl_easy_perform to its return, so a server-side
  // delay is always included.
  std::chrono::milliseconds elapsed{0};
};

// Reads at most `limit` bytes of the body, then gives up (CURLE_WRITE_ERROR).
Fetched fetch(const std::string& url, size_t limit = 16u << 20) {
  // What the write callback needs, handed through curl's single void pointer. The body pointer
  // aims into result, so bytes that arrived before a failure stay in the returned value.
  struct Sink {
    std::string* body;
    size_t limit;
  };
  Fetched result;
  Sink sink{&result.body, limit};
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // A server that never answers ends the transfer after 8 seconds with an error code, so the test
  // fails instead of hanging.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 8000L);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // The unary plus turns the captureless lambda into a plain function pointer. curl_easy_setopt is
  // variadic and reads a pointer there, so a closure object would not do.
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* target = static_cast<Sink*>(user);
        target->body->append(data, size * count);
        // Returning a count other than the one delivered makes curl abort with CURLE_WRITE_ERROR.
        // The chunk is appended before the comparison, so an aborted body is longer than limit,
        // while a body of exactly limit bytes still passes.
        return target->body->size() > target->limit ? 0 : size * count;
      });
  // The steady clock cannot jump when the system time is set, which the minimum checked for the
  // delay fault depends on.
  const auto start = std::chrono::steady_clock::now();
  result.code = curl_easy_perform(curl);
  result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &result.announced);
  char* type = nullptr;
  // The pointer belongs to the curl handle and is null when no Content-Type came, so the text is
  // copied here, before the cleanup below.
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) result.contentType = type;
  curl_easy_cleanup(curl);
  return result;
}

// A small content folder of the test's own, every file distinct, so that each answer can be
// traced to the one file it must come from.
struct SmallContent {
  // Tests declare their content before their server, so the files exist when the process starts
  // and the folder object outlives the server object, as locals are destroyed in reverse order.
  TempFolder folder{"content"};
  SmallContent() {
    write("configuration.json", R"({"s3MobileBannerConfiguration": {"configurationVersion": 7}})");
    // {SERVER} is a placeholder: the route test expects the answer to carry the running server's
    // own address in its place.
    write("campaign.json", R"({"campaignId": "9", "imageURL": "{SERVER}/site/crosspromotion/images/promo.png"})");
    write("campaign/promo.png", std::string(PNG_SIGNATURE) + "promo picture");
    write("share/sudoku.html", "<p>share sudoku</p>");
    write("icons/SOME_APP.png", std::string(PNG_SIGNATURE) + "icon");
    // The form holds no input elements of its own, so those the feedback form test finds in the
    // answer must have been put in by the server.
    write("feedback/form.html", "<form><!-- hidden fields --><textarea name=\"message\"></textarea></form>");
    write("feedback/thanks.html", "<p>thank you</p>");
    // One level above share/ and the other served subfolders, so a name that climbs out with ../
    // would reach it. The capital SECRET is the word the refusal test searches the answers for.
    write("secret.html", "SECRET outside the served folders");
  }
  // Also called while a server is running, to swap a document between two requests.
  void write(const std::string& name, const std::string& bytes) { TempFolder::writeFile(folder / name, bytes); }
  std::string read(const std::string& name) const { return TempFolder::readFile(folder / name); }
};

// Percent-encodes everything but letters, digits and - . _ ~, so a value can hold & or / without
// splitting a query: "ca-app-pub-1/2" becomes "ca-app-pub-1%2F2". curl allocates the result, hence
// the copy and curl_free.
std::string escaped(const std::string& text) {
  char* encoded = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string out = encoded;
  curl_free(encoded);
  return out;
}

// Gives an empty string when nothing was logged yet, as back() on an empty vector is undefined. A
// search for a note in it then simply fails the expectation.
std::string lastLine(const MakerServerProcess& server) {
  const auto lines = server.requestLines();
  return lines.empty() ? "" : lines.back();
}

TEST(MakerServer, EachRouteServesItsFileOfTheContentFolder) {
  SmallContent content;
  MakerServerProcess server({content.folder.path(), {}});
  struct Case {
    std::string target;
    std::string expected;
    std::string type;
  };
  std::string campaign = content.read("campaign.json");
  // 8 is the length of "{SERVER}". If the placeholder were missing, find would give npos and
  // replace would throw, failing the test rather than comparing the wrong text.
  campaign.replace(campaign.find("{SERVER}"), 8, server.url());
  // Expected bodies are read back from the folder, so the comparison is byte for byte. The share
  // route is asked for "sudoku" and answers with share/sudoku.html, while pictures are asked for
  // with their extension.
  const Case cases[] = {
      {"/site/mobile/configuration/v2?applicationName=SOME_APP&country=BR&version=1.0",
       content.read("configuration.json"), "application/json"},
      {"/site/crosspromotion/getCampaign?applicationName=SOME_APP&locale=en&version=1.0", campaign, "application/json"},
      {"/site/crosspromotion/images/promo.png", content.read("campaign/promo.png"), "image/png"},
      {"/site/share/sudoku", content.read("share/sudoku.html"), "text/html"},
      {"/img/icons/apps/SOME_APP.png", content.read("icons/SOME_APP.png"), "image/png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const Fetched got = fetch(server.url() + c.target);
    EXPECT_EQ(got.code, CURLE_OK);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, c.expected);
    // rfind with position 0 is a starts-with test, so a charset parameter after the media type is
    // accepted.
    EXPECT_EQ(got.contentType.rfind(c.type, 0), 0u) << got.contentType;
  }
  // Names the content folder does not hold.
  for (const char* target : {"/site/share/chess", "/img/icons/apps/OTHER_APP.png", "/no/such/route"}) {
    EXPECT_EQ(fetch(server.url() + target).status, 404) << target;
  }
}

// Width and height from a PNG's header; none when the bytes are no PNG.
std::optional<std::pair<uint32_t, uint32_t>> pngSize(const std::string& bytes) {
  // A PNG opens with 8 signature bytes, a 4-byte chunk length and the chunk type at offset 12.
  // IHDR must come first, with width at 16 to 19 and height at 20 to 23, hence the minimum of 24
  // bytes.
  if (bytes.size() < 24 || bytes.compare(0, 8, PNG_SIGNATURE) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return std::nullopt;
  }
  auto word = [&](size_t at) {
    uint32_t value = 0;
    // PNG numbers are big-endian: 00 00 01 2C becomes 1 * 256 + 44 = 300. Without the cast to
    // unsigned char, a byte of 0x80 or more could be sign-extended and fill the upper bits with
    // ones.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return std::make_pair(word(16), word(20));
}

// The shipped content is what the game meets when it is played against this server: its
// documents must carry what the game's parsers read.
TEST(MakerServer, ShippedContentIsWhatTheGameExpects) {
  MakerServerProcess server;
  const Fetched configuration = fetch(server.url() +
                                      "/site/mobile/configuration/v2?applicationName=ZIVODI_DADIZAR_UVODE&country=BR"
                                      "&version=1.0");
  ASSERT_EQ(configuration.status, 200);
  // From here on a missing key makes at() throw, and malformed JSON makes parse throw. Either
  // fails the test, so the document's structure is checked along with its values.
  const auto document = nlohmann::json::parse(configuration.body);
  const auto& banners = document.at("s3MobileBannerConfiguration").at("banners");
  // Holds two sorts of entry: the plain bannerType of each block and, for STANDARD blocks,
  // "STANDARD/" plus the name of each active group, such as STANDARD/INGAME_SP.
  std::set<std::string> kinds;
  std::set<std::string> networks;
  for (const auto& block : banners) {
    kinds.insert(block.at("bannerType").get<std::string>());
    for (const auto& group : block.at("tagsGroup")) {
      // A group that does not mention "active" counts as active; only an explicit false leaves it
      // out.
      if (block.at("bannerType") == "STANDARD" && group.value("active", true)) {
        kinds.insert("STANDARD/" + group.at("groupName").get<std::string>());
      }
      // Groups may lack "tags", which reads as an empty list. Units of inactive groups are
      // collected too, so their networks must also belong to the expected set.
      for (const auto& criteria : group.value("tags", nlohmann::json::array())) {
        for (const auto& unit : criteria.at("tagValueList")) networks.insert(unit.at("network").get<std::string>());
      }
    }
  }
  for (const char* kind : {"STANDARD/INGAME_SP", "SINGLE_PLAYER_FULL_INGAME", "SINGLE_PLAYER_FULL_MATCHSTART",
                           "SINGLE_PLAYER_FULL_MATCHEND", "MEDIUM_RECTANGLE"}) {
    // Only presence is required here, so further banner kinds may be added to the shipped
    // document. The networks below are compared as a whole set, so a new network there needs a
    // change here.
    EXPECT_TRUE(kinds.count(kind)) << kind;
  }
  EXPECT_EQ(networks, (std::set<std::string>{"ADX", "ADMOB"}));
  std::set<std::string> attributes;
  // On a const document, [] requires the key to exist. The at() on the same key further up has
  // already thrown if it does not.
  for (const auto& config :
       document["s3MobileBannerConfiguration"].at("parameters").at(0).at("bannerAttributeConfig")) {
    attributes.insert(config.at("attribute").get<std::string>());
  }
  EXPECT_TRUE(attributes.count("fullscreen_fat_finger"));
  EXPECT_TRUE(attributes.count("fullscreen_fat_finger_click_probability"));

  const Fetched campaign = fetch(
      server.url() + "/site/crosspromotion/getCampaign?applicationName=ZIVODI_DADIZAR_UVODE&locale=en&version=1.0");
  ASSERT_EQ(campaign.status, 200);
  const auto promotion = nlohmann::json::parse(campaign.body);
  EXPECT_EQ(promotion.at("crossPromotionTypeEnum"), "DIRECT_LINK");
  // True for 3 but not for 3.0 or "3", so the number must be written as an integer in the
  // document.
  EXPECT_TRUE(promotion.at("maxVisualization").is_number_integer());
  EXPECT_TRUE(promotion.at("displayInterval").is_number_integer());
  const std::string imageUrl = promotion.at("imageURL");
  // Shows that the placeholder was filled with this server's address. It is an ASSERT because the
  // next step fetches the address, which must not lead anywhere else.
  ASSERT_EQ(imageUrl.rfind(server.url() + "/", 0), 0u) << imageUrl;
  const auto picture = pngSize(fetch(imageUrl).body);
  ASSERT_TRUE(picture) << imageUrl;
  EXPECT_GE(picture->first, 400u);
  EXPECT_GT(picture->second, picture->first) << "a portrait picture";

  EXPECT_TRUE(pngSize(fetch(server.url() + "/img/icons/apps/ZIVODI_DADIZAR_UVODE.png").body));
  const Fetched share = fetch(server.url() + "/site/share/sudoku");
  EXPECT_EQ(share.status, 200);
  // The shared page must point at the same icon path whose PNG was just fetched.
  EXPECT_NE(share.body.find("/img/icons/apps/ZIVODI_DADIZAR_UVODE.png"), std::string::npos);
  const Fetched form = fetch(server.url() + "/mobile/feedback/send.do?action=init&game=SUDOKU&lang=en");
  EXPECT_NE(form.body.find(R"(action="/mobile/feedback/send.do")"), std::string::npos);
  EXPECT_NE(form.body.find(R"(<input type="hidden" name="game" value="SUDOKU">)"), std::string::npos);
}

TEST(MakerServer, FeedbackFormCarriesItsQueryAsEscapedHiddenFields) {
  SmallContent content;
  MakerServerProcess server({content.folder.path(), {}});
  // The deviceModel value decodes to "Pixel"> with its quotes. Put into the attribute unescaped,
  // its first quote would end the value early, so the answer must hold &quot;Pixel&quot;&gt;
  // instead.
  const Fetched got =
      fetch(server.url() + "/mobile/feedback/send.do?action=init&game=SUDOKU&lang=ja&deviceModel=%22Pixel%22%3E");
  ASSERT_EQ(got.status, 200);
  EXPECT_NE(got.body.find(R"(<input type="hidden" name="game" value="SUDOKU">)"), std::string::npos) << got.body;
  EXPECT_NE(got.body.find(R"(<input type="hidden" name="lang" value="ja">)"), std::string::npos);
  EXPECT_NE(got.body.find(R"(<input type="hidden" name="deviceModel" value="&quot;Pixel&quot;&gt;">)"),
            std::string::npos);
  EXPECT_EQ(got.body.find("name=\"action\""), std::string::npos) << "the submission must not ask for the form again";
  EXPECT_NE(got.body.find("<textarea name=\"message\">"), std::string::npos);
}

TEST(MakerServer, EveryFaultModeMisbehavesAsNamedAndClears) {
  SmallContent content;
  // A body large enough that half of it is clearly less than all of it.
  std::string document =
      R"({"s3MobileBannerConfiguration": {"banners": [], "padding": ")" + std::string(4000, 'x') + "\"}}";
  content.write("configuration.json", document);
  MakerServerProcess server({content.folder.path(), {}});
  const std::string route = "/site/mobile/configuration/v2";
  const std::string url = server.url() + route + "?applicationName=SOME_APP";
  // Passed to fetch as its limit. The document is only a little over 4000 bytes, so just the huge
  // mode can reach it, and its endless body is given up soon after 2 MiB.
  const size_t twoMiB = 2u << 20;

  struct Case {
    std::string mode;
    // Runs on the one answer fetched under the fault. The loop below adds the checks that are the
    // same for each mode: the log note and the recovery.
    std::function<void(const Fetched&)> check;
  };
  const Case cases[] = {
      {"delay:300",
       [&](const Fetched& got) {
         EXPECT_GE(got.elapsed.count(), 300);
         EXPECT_EQ(got.status, 200);
         EXPECT_EQ(got.body, document);
       }},
      {"status:503",
       [&](const Fetched& got) {
         EXPECT_EQ(got.code, CURLE_OK);
         EXPECT_EQ(got.status, 503);
         // The error must not carry the real document, or a client that ignores the status would
         // still read a valid configuration.
         EXPECT_NE(got.body, document);
       }},
      {"cut",
       [&](const Fetched& got) {
         // The full Content-Length is announced but the connection ends sooner, which curl reports
         // as a partial file. What did arrive must be a true, non-empty beginning of the document,
         // not other bytes.
         EXPECT_EQ(got.code, CURLE_PARTIAL_FILE);
         EXPECT_EQ(got.announced, static_cast<curl_off_t>(document.size()));
         EXPECT_LT(got.body.size(), document.size());
         EXPECT_GT(got.body.size(), 0u);
         EXPECT_EQ(got.body, document.substr(0, got.body.size()));
       }},
      {"garbage",
       [&](const Fetched& got) {
         EXPECT_EQ(got.status, 200);
         EXPECT_FALSE(got.body.empty());
         // The answer looks successful by its status, so only the body can give it away: it is
         // neither JSON nor does it begin like a PNG, and so suits document and picture routes
         // alike.
         EXPECT_FALSE(nlohmann::json::accept(got.body));
         EXPECT_NE(got.body.rfind(PNG_SIGNATURE, 0), 0u);
       }},
      {"huge",
       [&](const Fetched& got) {
         EXPECT_EQ(got.code, CURLE_WRITE_ERROR) << "the client stopped reading, the server had more";
         EXPECT_EQ(got.status, 200);
         // No Content-Length was sent, so a client cannot refuse the body by its announced size
         // and must count what it reads.
         EXPECT_EQ(got.announced, -1);
         EXPECT_GT(got.body.size(), twoMiB);
       }},
      {"close",
       [&](const Fetched& got) {
         // curl's code for a connection that closed without a single response byte, which is why
         // status and body keep their initial values.
         EXPECT_EQ(got.code, CURLE_GOT_NOTHING);
         EXPECT_EQ(got.status, 0);
         EXPECT_TRUE(got.body.empty());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The fault is set on the bare path while the request carries a query, so a match must not
    // depend on the query.
    server.setFault(route, c.mode);
    c.check(fetch(url, twoMiB));
    // The note is searched by the mode's name without its argument: "delay:300" gives "[fault
    // delay". For "cut", find returns npos and substr keeps the whole word.
    EXPECT_NE(lastLine(server).find("[fault " + c.mode.substr(0, c.mode.find(':'))), std::string::npos)
        << lastLine(server);
    // The same server goes on to the next mode, so each fault has to be gone by now; the plain
    // fetch proves it before the loop continues.
    server.setFault(route, "none");
    const Fetched after = fetch(url);
    EXPECT_EQ(after.status, 200);
    EXPECT_EQ(after.body, document);
  }
}

TEST(MakerServer, FaultsGivenAtStartApplyToTheirRouteOnlyUntilCleared) {
  SmallContent content;
  // Start faults are written ROUTE=MODE, and several can stand side by side, each with its own
  // mode.
  MakerServerProcess server({content.folder.path(), {"/site/share/sudoku=status:500", "/collect=close"}});
  EXPECT_EQ(fetch(server.url() + "/site/share/sudoku").status, 500);
  EXPECT_EQ(fetch(server.url() + "/collect?service=web-analytics&hit=pageview").code, CURLE_GOT_NOTHING);
  // A route without a fault answers normally while the two others misbehave, so faults are kept
  // per route.
  EXPECT_EQ(fetch(server.url() + "/site/mobile/configuration/v2?applicationName=A").status, 200);
  server.clearFaults();
  EXPECT_EQ(fetch(server.url() + "/site/share/sudoku").status, 200);
  // 204 is the normal answer of /collect, so it shows that the fault is gone and the report was
  // accepted.
  EXPECT_EQ(fetch(server.url() + "/collect?service=web-analytics&hit=pageview").status, 204);
}

TEST(MakerServer, RefusesNamesThatLeaveTheContentFolder) {
  SmallContent content;
  MakerServerProcess server({content.folder.path(), {}});
  // Most of these hide the climb in escapes: "..%2Fsecret" decodes to "../secret", which with
  // .html added under share/ would be secret.html. The others have an embedded zero byte, an
  // extension too many or missing, or nothing before the extension.
  const char* targets[] = {
      "/site/share/..%2Fsecret",
      "/site/share/../secret",
      "/site/share/%2e%2e%2fsecret",
      "/site/share/sudoku%2F..%2F..%2Fsecret",
      "/site/share/sudoku%00",
      "/site/share/sudoku.html",
      "/img/icons/apps/..%2F..%2Fsecret.png",
      "/img/icons/apps/SOME_APP",
      "/site/crosspromotion/images/%2e%2e%2fcampaign.json",
      "/site/crosspromotion/images/.png",
  };
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    const Fetched got = fetch(server.url() + target);
    EXPECT_EQ(got.status, 404);
    // Checked besides the status, so a 404 that still leaked the file's content would fail.
    EXPECT_EQ(got.body.find("SECRET"), std::string::npos);
  }
  // Each refusal is named in its request line (curl sends "../" as it is only for the escaped
  // forms; plain dots it folds away before sending, which then misses the route altogether).
  int refused = 0;
  for (const auto& line : server.requestLines()) refused += line.find("[refused name") != std::string::npos;
  // Ten targets are sent. The one with plain dots reaches the server as /site/secret and is no
  // refused name, and the bound leaves room for one more.
  EXPECT_GE(refused, 8);
  EXPECT_FALSE(server.diagnosticLines().empty());
}

TEST(MakerServer, StoresFeedbackAndReportsAndListsThemEscaped) {
  SmallContent content;
  MakerServerProcess server({content.folder.path(), {}});
  // Holds all the characters that HTML needs escaped here: angle brackets, quotes and an
  // ampersand. The ampersand would also split a form or query if it were sent unencoded.
  const std::string hostile = "<script>alert(\"x\")</script> & more";
  httplib::Client client("127.0.0.1", server.port());
  // The fields come in two ways, two in the query and two in the form body, and the stored item
  // has to tell them apart.
  auto sent = client.Post("/mobile/feedback/send.do?game=SUDOKU&lang=en",
                          "message=" + escaped(hostile) + "&email=player%40example.com",
                          "application/x-www-form-urlencoded");
  // An httplib result is false when no response came at all, and reading its status would then be
  // invalid, so this must stop the test.
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 200);
  EXPECT_EQ(sent->body, content.read("feedback/thanks.html"));
  auto collected = client.Get("/collect?service=usage-analytics&hit=event&ea=" + escaped(hostile) + "&ev=5");
  ASSERT_TRUE(collected);
  EXPECT_EQ(collected->status, 204);
  // Refused reports leave no trace.
  auto unknown = client.Get("/collect?service=somebody-else&hit=event");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 400);

  const std::string report = server.report();
  // Three submissions were made but two are counted: the feedback and the usage report. The one
  // from an unknown service was answered with 400 and must not be stored.
  EXPECT_NE(report.find("2 items received"), std::string::npos) << report;
  // The text report shows values decoded but not HTML-escaped, so the script text appears as typed
  // and %40 as @. Query fields come before form fields, each in the order sent.
  EXPECT_NE(report.find("feedback POST\n  query game=SUDOKU\n  query lang=en\n  form message=" + hostile +
                        "\n  form email=player@example.com\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("report usage-analytics event\n  query service=usage-analytics\n  query hit=event\n"
                        "  query ea=" +
                        hostile + "\n  query ev=5\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("somebody-else"), std::string::npos);

  auto page = client.Get("/report");
  ASSERT_TRUE(page);
  // The same items as a web page: here a raw tag would run in the browser of whoever opens it.
  EXPECT_EQ(page->body.find("<script>"), std::string::npos);
  // This local hides the function escaped for the rest of the test. It is the HTML-escaped form of
  // the text, not the percent-encoded one.
  const std::string escaped = "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; more";
  size_t count = 0;
  for (size_t at = page->body.find(escaped); at != std::string::npos; at = page->body.find(escaped, at + 1)) ++count;
  // Once in the feedback's message and once in the report's ea field. Fewer would mean an item is
  // missing or escaped differently, more that something is listed twice.
  EXPECT_EQ(count, 2u) << page->body;
}

TEST(MakerServer, RefusesAFeedbackBodyOverItsCap) {
  SmallContent content;
  MakerServerProcess server({content.folder.path(), {}});
  httplib::Client client("127.0.0.1", server.port());
  // 70 * 1024 is 71680 bytes of text, 71688 with "message=". The server must still answer with a
  // readable 413 rather than just drop the connection.
  auto sent = client.Post("/mobile/feedback/send.do", "message=" + std::string(70 * 1024, 'a'),
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 413);
  // Refused as a whole: no shortened item may have been stored.
  EXPECT_NE(server.report().find("0 items received"), std::string::npos);
}

TEST(MakerServer, EachServerPrintsTheFreePortItListensOn) {
  MakerServerProcess first;
  MakerServerProcess second;
  EXPECT_GT(first.port(), 0);
  EXPECT_GT(second.port(), 0);
  // Both processes run at the same time, so equal ports would mean that one of them printed a port
  // it does not own.
  EXPECT_NE(first.port(), second.port());
  for (const auto* server : {&first, &second}) {
    const Fetched got = fetch(server->url() + "/site/share/sudoku");
    EXPECT_EQ(got.status, 200);
  }
}

TEST(MakerServer, PrintsOneLinePerRequestWithMethodTargetStatusBytesAndTime) {
  SmallContent content;
  MakerServerProcess server({content.folder.path(), {}});
  const std::string target = "/site/mobile/configuration/v2?applicationName=SOME_APP&country=BR&version=2.1";
  // Lines are counted from here, so requests logged while the server was starting do not shift the
  // indexes below.
  const size_t before = server.requestLines().size();
  const Fetched got = fetch(server.url() + target);
  fetch(server.url() + "/nothing/here?x=1");
  // Kept in a named variable because the smatch holds iterators into these strings; matching
  // against a temporary would leave parts dangling.
  const auto lines = server.requestLines();
  ASSERT_EQ(lines.size(), before + 2);
  // Groups are target, status, body bytes and milliseconds. regex_match needs the whole line to
  // fit, so a line with a bracketed note at its end would fail; neither of these requests may earn
  // one.
  const std::regex form("GET (\\S+) (\\d+) (\\d+) bytes (\\d+) ms");
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(lines[before], parts, form)) << lines[before];
  EXPECT_EQ(parts[1], target);
  EXPECT_EQ(parts[2], "200");
  // The logged size is that of the body alone, without the headers.
  EXPECT_EQ(parts[3], std::to_string(got.body.size()));
  ASSERT_TRUE(std::regex_match(lines[before + 1], parts, form)) << lines[before + 1];
  EXPECT_EQ(parts[1], "/nothing/here?x=1");
  EXPECT_EQ(parts[2], "404");
}

TEST(MakerServer, StopsCleanlyOnTermAndInterruptKeepingWhatItReceived) {
  // Each signal gets a server of its own, since the first one ends the process.
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    MakerServerProcess server;
    ASSERT_EQ(fetch(server.url() + "/collect?service=install-tracking&hit=launch&id=1234").status, 204);
    // The result must be 0 for both signals, so the process has to handle them and end in order
    // instead of being killed by them.
    EXPECT_EQ(server.stop(signal), 0);
    const auto diagnostics = server.diagnosticLines();
    ASSERT_FALSE(diagnostics.empty());
    EXPECT_EQ(diagnostics.back(), "maker-server: stopped");
    // A closed database leaves no journal behind, and its report is whole.
    EXPECT_FALSE(std::filesystem::exists(server.database().string() + "-journal"));
    // Asked for after the process has stopped, so the item must have been written to the database
    // and not just held in memory.
    EXPECT_NE(server.report().find("report install-tracking launch\n  query service=install-tracking\n"
                                   "  query hit=launch\n  query id=1234\n"),
              std::string::npos);
  }
}

// The command line, as the program itself refuses or explains it.
TEST(MakerServer, RefusesABadCommandLineWithItsReason) {
  struct Case {
    std::string arguments;
    int status;
    std::string output;
  };
  // Status 0 is for help, 2 for arguments that cannot be understood and 1 for a well-formed start
  // that fails. The last --fault cases are near misses: a path without its slash, "creatives" for
  // the route name "creative", and a valid name without a mode.
  const Case cases[] = {
      {"--help", 0, "--fault ROUTE=MODE"},
      {"--port 70000", 2, "--port needs a number from 0 to 65535"},
      {"--port", 2, "--port needs a number"},
      {"--fault /collect", 2, "--fault needs ROUTE=MODE"},
      {"--fault /collect=explode", 2, "--fault needs ROUTE=MODE"},
      {"--fault /collect=delay:soon", 2, "--fault needs ROUTE=MODE"},
      {"--fault collect=close", 2, "--fault needs ROUTE=MODE"},
      {"--fault creatives=close", 2, "--fault needs ROUTE=MODE"},
      {"--fault adimage", 2, "--fault needs ROUTE=MODE"},
      {"--loud", 2, "unknown option \"--loud\""},
      {"--content /no/such/folder --db /dev/null", 1, "no content folder /no/such/folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The shell splits the arguments, so a case that needs quoting must bring its own. Joining
    // stderr to stdout lets one pipe catch the message wherever it is printed.
    const std::string command = MakerServerProcess::binary().string() + " " + c.arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads until the program closes its output. There is no timeout, so a case that started a
    // server successfully would wait here for good; each one has to make the program exit by
    // itself.
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    const int status = pclose(pipe);
    // The exit status has a meaning only if the process ended by itself; one killed by a signal
    // stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_NE(output.find(c.output), std::string::npos) << output;
  }
}

TEST(MakerServer, AServerThatCannotStartFailsWithItsOutput) {
  try {
    // The constructor is expected to throw, with the program's own output in the message, so that
    // a failing test shows why its server did not start.
    MakerServerProcess server({"/no/such/content/folder", {}});
    FAIL() << "started on port " << server.port();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("no content folder /no/such/content/folder"), std::string::npos)
        << error.what();
  }
}

// House ads of the test's own: three banners, one medium rectangle, no leaderboard, a unit
// without fill, and one entry that names a picture outside the ads folder.
struct HouseAdContent : SmallContent {
  // The base constructor has already written the other files. "evil" stands between b2 and b3 on
  // purpose: the rotation has to step over it without losing a turn. No entry uses iabBanner or
  // iabLeaderboard.
  HouseAdContent() {
    write("ads/creatives.json", R"({
      "creatives": [
        {"id": "b1", "format": "banner", "image": "first.png", "link": "https://example.com/one", "title": "One"},
        {"id": "m1", "format": "mrect", "image": "square.png", "link": "https://example.com/sq", "title": "Sq"},
        {"id": "b2", "format": "banner", "image": "second.png", "link": "https://example.com/two", "title": "Two"},
        {"id": "evil", "format": "banner", "image": "../campaign/promo.png", "link": "https://example.com/x", "title": "X"},
        {"id": "b3", "format": "banner", "image": "third.png", "link": "https://example.com/three", "title": "Three"},
        {"id": "i1", "format": "interstitial", "image": "tall.png", "link": "https://example.com/t", "title": "T"}
      ],
      "unitsWithoutFill": ["house/empty-slot"]
    })");
    // Each picture's bytes contain its own name, so an answer can be matched to one file. They
    // only begin like PNGs and are not meant to be decoded.
    for (const char* name : {"first", "second", "third", "square", "tall"}) {
      write(std::string("ads/") + name + ".png", std::string(PNG_SIGNATURE) + name + " picture");
    }
  }
};

// Both values are percent-encoded, so the slash in a unit such as "ca-app-pub-1/ingame" travels as
// %2F.
std::string creativeTarget(const std::string& unit, const std::string& format) {
  return "/site/mobile/ads/creative?unit=" + escaped(unit) + "&format=" + escaped(format) + "&app=SOME_APP";
}

TEST(MakerServer, CreativeAnswersOneHouseAdWithAnAbsolutePictureAddressOfThisServer) {
  HouseAdContent content;
  MakerServerProcess server({content.folder.path(), {}});
  const Fetched got = fetch(server.url() + creativeTarget("ca-app-pub-1/ingame", "mrect"));
  ASSERT_EQ(got.status, 200);
  EXPECT_EQ(got.contentType.rfind("application/json", 0), 0u) << got.contentType;
  const auto creative = nlohmann::json::parse(got.body);
  // Compares the whole object, so an extra field would fail as well. Width and height are not in
  // creatives.json and follow from the format, and the bare file name has become a full address.
  EXPECT_EQ(creative, nlohmann::json::parse(R"({"id": "m1", "format": "mrect", "width": 300, "height": 250,
      "link": "https://example.com/sq", "title": "Sq", "image": ")" +
                                            server.url() + R"(/site/mobile/ads/images/square.png"})"));
  // Follows the address exactly as given, which proves that it is usable and not just well formed.
  const Fetched picture = fetch(creative.at("image").get<std::string>());
  EXPECT_EQ(picture.status, 200);
  EXPECT_EQ(picture.contentType, "image/png");
  EXPECT_EQ(picture.body, content.read("ads/square.png"));

  // The address is the one the client used to reach the server; a Host that is no plain
  // host[:port] does not get into the answer.
  httplib::Client client("127.0.0.1", server.port());
  struct Case {
    std::string host;
    std::string expectedBase;
  };
  // The first two hosts are echoed, IPv6 brackets included. The other two contain a slash with a
  // quote, or an @, which could change where the address leads or break the JSON, so the server's
  // own address is used instead.
  const Case cases[] = {
      {"ads.example:8080", "http://ads.example:8080"},
      {"[::1]:" + std::to_string(server.port()), "http://[::1]:" + std::to_string(server.port())},
      {"evil.example/\"x", server.url()},
      {"evil.example@other", server.url()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    auto answer = client.Get(creativeTarget("unit", "mrect"), httplib::Headers{{"Host", c.host}});
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    EXPECT_EQ(nlohmann::json::parse(answer->body).at("image"), c.expectedBase + "/site/mobile/ads/images/square.png");
  }
}

TEST(MakerServer, CreativeHasTheSizeOfItsFormat) {
  MakerServerProcess server;
  struct Case {
    std::string format;
    int width;
    int height;
  };
  // Sizes in pixels, tied to the format names. The shipped content must hold at least one creative
  // for each, or the answer would be an empty 204.
  const Case cases[] = {{"banner", 320, 50},
                        {"iabBanner", 468, 60},
                        {"iabLeaderboard", 728, 90},
                        {"interstitial", 640, 960},
                        {"mrect", 300, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const Fetched got = fetch(server.url() + creativeTarget("ca-app-pub-4417220951836052/7304118266", c.format));
    ASSERT_EQ(got.status, 200);
    const auto creative = nlohmann::json::parse(got.body);
    EXPECT_EQ(creative.at("format"), c.format);
    EXPECT_EQ(creative.at("width"), c.width);
    EXPECT_EQ(creative.at("height"), c.height);
  }
}

TEST(MakerServer, SuccessiveCreativesOfOneFormatGoRoundItsHouseAds) {
  HouseAdContent content;
  MakerServerProcess server({content.folder.path(), {}});
  // Uses EXPECT and returns an empty string on failure, because an ASSERT returns without a value
  // and cannot stand in a function that returns one. The status is tested again so that an error
  // text is never parsed as JSON.
  auto idOf = [&](const std::string& unit, const std::string& format) {
    const Fetched got = fetch(server.url() + creativeTarget(unit, format));
    EXPECT_EQ(got.status, 200) << format;
    return got.status == 200 ? nlohmann::json::parse(got.body).at("id").get<std::string>() : "";
  };
  // Other formats and other units neither reset nor skip a format's turn; the entry with a
  // picture outside the ads folder is never handed out.
  std::vector<std::string> banners;
  // Seven requests go twice round the three valid banners and one step into a third round. The
  // unit changes each time, and an mrect in between has a turn of its own with just m1 in it.
  for (int i = 0; i < 7; ++i) {
    banners.push_back(idOf(i % 2 ? "unit-a" : "unit-b", "banner"));
    EXPECT_EQ(idOf("unit-a", "mrect"), "m1");
  }
  EXPECT_EQ(banners, (std::vector<std::string>{"b1", "b2", "b3", "b1", "b2", "b3", "b1"}));
  bool namedTheRefusedEntry = false;
  // The skipped entry has to be named to whoever maintains the ads, as the answers themselves give
  // no hint of it.
  for (const auto& line : server.diagnosticLines()) namedTheRefusedEntry |= line.find("\"evil\"") != std::string::npos;
  EXPECT_TRUE(namedTheRefusedEntry);

  // The document is read on every request: an edit shows at once.
  content.write("ads/creatives.json", R"({"creatives": [
      {"id": "new", "format": "banner", "image": "first.png", "link": "https://example.com/n", "title": "N"}]})");
  // Seven banners have been handed out and the list has now shrunk to one, so whatever turn the
  // server kept must still land on this entry, on the second request too.
  EXPECT_EQ(idOf("unit-a", "banner"), "new");
  EXPECT_EQ(idOf("unit-a", "banner"), "new");
}

TEST(MakerServer, CreativeAnswersNoFillWithAnEmpty204) {
  HouseAdContent content;
  MakerServerProcess server({content.folder.path(), {}});
  struct Case {
    std::string unit;
    std::string format;
    std::string note;
  };
  // The first two formats do have house ads, so there the unit alone decides. The third unit may
  // be filled, but no ad of its format exists. The log note tells the two reasons apart, as the
  // answer is the same.
  const Case cases[] = {
      {"house/empty-slot", "banner", "[no fill for unit \"house/empty-slot\"]"},
      {"house/empty-slot", "mrect", "[no fill for unit \"house/empty-slot\"]"},
      {"house/other-slot", "iabLeaderboard", "[no creative of format iabLeaderboard]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit + " " + c.format);
    const Fetched got = fetch(server.url() + creativeTarget(c.unit, c.format));
    EXPECT_EQ(got.code, CURLE_OK);
    EXPECT_EQ(got.status, 204);
    // 204 allows no body, so a client has to decide by the status and must not try to parse
    // anything.
    EXPECT_TRUE(got.body.empty());
    EXPECT_NE(lastLine(server).find(c.note), std::string::npos) << lastLine(server);
  }
  // A unit that only starts like one without fill is served.
  EXPECT_EQ(fetch(server.url() + creativeTarget("house/empty-slot2", "banner")).status, 200);
}

TEST(MakerServer, CreativeRefusesAMissingOrMalformedUnitOrFormat) {
  HouseAdContent content;
  MakerServerProcess server({content.folder.path(), {}});
  const std::string route = "/site/mobile/ads/creative";
  struct Case {
    std::string query;
    int status;
    std::string note;  // in the request's log line
  };
  // Notes are given without the closing bracket, so more text may follow. Length is tested on both
  // sides of the limit: 129 characters are refused and 128 accepted. "banner%00" must not pass as
  // "banner", which a comparison ending at the zero byte would allow.
  const Case cases[] = {
      {"format=banner", 400, "[unit is missing"},
      {"unit=&format=banner", 400, "[unit is missing"},
      {"unit=a%20b&format=banner", 400, "[invalid unit \"a b\""},
      {"unit=a%3Fb&format=banner", 400, "[invalid unit"},
      {"unit=%3Cscript%3E&format=banner", 400, "[invalid unit"},
      {"unit=caf%C3%A9&format=banner", 400, "[invalid unit"},
      {"unit=" + std::string(129, 'u') + "&format=banner", 400, "[invalid unit"},
      {"unit=a", 400, "[format is missing"},
      {"unit=a&format=", 400, "[format is missing"},
      {"unit=a&format=Banner", 400, "[unknown format \"Banner\""},
      {"unit=a&format=mrect2", 400, "[unknown format"},
      {"unit=a&format=banner%00", 400, "[unknown format"},
      // The widest valid forms.
      {"unit=" + std::string(128, 'u') + "&format=banner", 200, ""},
      {"unit=ca-mb-app-pub-1234%2Fsudoku.ingame_banner:2&format=banner", 200, ""},
      {"unit=ca-app-pub-1/2&format=mrect", 200, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const Fetched got = fetch(server.url() + route + "?" + c.query);
    EXPECT_EQ(got.status, c.status);
    if (c.status == 400) {
      EXPECT_FALSE(got.body.empty());
      // An error body is plain text and not JSON, so a client cannot mistake it for a creative
      // even if it ignores the status.
      EXPECT_FALSE(nlohmann::json::accept(got.body));
      EXPECT_NE(lastLine(server).find(c.note), std::string::npos) << lastLine(server);
    } else {
      EXPECT_TRUE(nlohmann::json::accept(got.body)) << got.body;
    }
  }
}

TEST(MakerServer, CreativeOfABrokenDocumentIsAServerErrorNamedInTheDiagnostics) {
  HouseAdContent content;
  MakerServerProcess server({content.folder.path(), {}});
  // Three ways to be broken: JSON cut short, a valid document that is no object, and "creatives"
  // as an object where a list is needed. The document is replaced under the running server, which
  // must answer each time and keep going.
  for (const char* document : {"{\"creatives\": [", "[]", "{\"creatives\": {}}"}) {
    SCOPED_TRACE(document);
    content.write("ads/creatives.json", document);
    EXPECT_EQ(fetch(server.url() + creativeTarget("unit", "banner")).status, 500);
  }
  const auto diagnostics = server.diagnosticLines();
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_NE(diagnostics.back().find("ads/creatives.json"), std::string::npos) << diagnostics.back();
  // A document that is absent is a different case from one that is broken: 404 instead of 500.
  std::filesystem::remove(content.folder / "ads/creatives.json");
  EXPECT_EQ(fetch(server.url() + creativeTarget("unit", "banner")).status, 404);
}

TEST(MakerServer, HouseAdPicturesAreServedOnlyByPlainName) {
  HouseAdContent content;
  MakerServerProcess server({content.folder.path(), {}});
  const Fetched got = fetch(server.url() + "/site/mobile/ads/images/third.png");
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, content.read("ads/third.png"));
  // creatives.json lies in the right folder but is no picture, and campaign/promo.png is a picture
  // but in another folder. "third" lacks its extension, and the last is a well-formed name without
  // a file.
  for (const char* target : {"/site/mobile/ads/images/creatives.json", "/site/mobile/ads/images/..%2Fcampaign.json",
                             "/site/mobile/ads/images/..%2Fcampaign%2Fpromo.png", "/site/mobile/ads/images/third",
                             "/site/mobile/ads/images/missing.png"}) {
    SCOPED_TRACE(target);
    const Fetched refused = fetch(server.url() + target);
    EXPECT_EQ(refused.status, 404);
    // These words are in campaign/promo.png, so finding them would mean that the climb out of the
    // ads folder had worked.
    EXPECT_EQ(refused.body.find("promo picture"), std::string::npos);
  }
}

TEST(MakerServer, FaultsOnTheCreativeAndPictureRouteNames) {
  HouseAdContent content;
  // "creative" is a route name, not a path, and start faults accept both.
  MakerServerProcess server({content.folder.path(), {"creative=close"}});
  const std::string creative = server.url() + creativeTarget("unit", "mrect");
  const std::string picture = server.url() + "/site/mobile/ads/images/square.png";
  EXPECT_EQ(fetch(creative).code, CURLE_GOT_NOTHING);
  EXPECT_EQ(fetch(picture).status, 200) << "a fault on one route name leaves the other route alone";

  struct Case {
    std::string route;
    std::string mode;
    // Gets both answers, because a fault on one of the two routes must leave the other as it was.
    std::function<void(const Fetched& creative, const Fetched& picture)> check;
  };
  const Case cases[] = {
      {"creative", "status:503",
       [](const Fetched& c, const Fetched& p) {
         EXPECT_EQ(c.status, 503);
         EXPECT_EQ(p.status, 200);
       }},
      {"creative", "garbage",
       [](const Fetched& c, const Fetched&) {
         EXPECT_EQ(c.status, 200);
         EXPECT_FALSE(nlohmann::json::accept(c.body));
       }},
      {"creative", "cut",
       [](const Fetched& c, const Fetched&) {
         EXPECT_EQ(c.code, CURLE_PARTIAL_FILE);
         EXPECT_FALSE(nlohmann::json::accept(c.body));
       }},
      {"/site/mobile/ads/creative", "status:500", [](const Fetched& c, const Fetched&) { EXPECT_EQ(c.status, 500); }},
      // Every picture at once, whatever its name.
      {"adimage", "status:502",
       [&](const Fetched& c, const Fetched& p) {
         EXPECT_EQ(c.status, 200);
         EXPECT_EQ(p.status, 502);
         EXPECT_EQ(fetch(server.url() + "/site/mobile/ads/images/first.png").status, 502);
       }},
      {"adimage", "garbage",
       [](const Fetched&, const Fetched& p) {
         EXPECT_EQ(p.status, 200);
         EXPECT_NE(p.body.rfind(PNG_SIGNATURE, 0), 0u);
       }},
  };
  // Removes the close fault given at the start, which would otherwise still hit the creative route
  // in the adimage cases.
  server.clearFaults();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route + "=" + c.mode);
    server.setFault(c.route, c.mode);
    const Fetched gotCreative = fetch(creative);
    const Fetched gotPicture = fetch(picture);
    c.check(gotCreative, gotPicture);
    // Cleared under the same name it was set with. Both routes must then answer 200, so no case
    // leaks into the next.
    server.setFault(c.route, "none");
    EXPECT_EQ(fetch(creative).status, 200);
    EXPECT_EQ(fetch(picture).status, 200);
  }
  // A path's own fault goes before the route name's.
  server.setFault("creative", "status:503");
  server.setFault("/site/mobile/ads/creative", "status:500");
  // Both faults are set on the same route, and 500 shows that the path's fault won over the 503 of
  // the name. The order in which they were set does not settle this, as the path's came second.
  EXPECT_EQ(fetch(creative).status, 500);
  // An unknown route name is reported to the caller; silently accepting it would leave a test
  // running without the fault it asked for.
  EXPECT_THROW(server.setFault("creatives", "status:503"), std::runtime_error);
}

// The shipped house ads: every format filled, rotation visible on banners, each picture a PNG
// of its format's size, each link an https page of the maker's.
TEST(MakerServer, ShippedHouseAdsFillEveryFormatWithPicturesOfItsSize) {
  MakerServerProcess server;
  const std::string unit = "ca-mb-app-pub-4417220951836052/sudoku-ingame-banner";
  std::set<std::string> titles;
  for (const char* format : {"banner", "iabBanner", "iabLeaderboard", "interstitial", "mrect"}) {
    SCOPED_TRACE(format);
    // New for each format, so an id seen under another format does not cause its checks to be
    // skipped here.
    std::set<std::string> ids;
    // Going round twice meets every creative of the format, whatever their number up to 4.
    for (int i = 0; i < 8; ++i) {
      const Fetched got = fetch(server.url() + creativeTarget(unit, format));
      ASSERT_EQ(got.status, 200);
      const auto creative = nlohmann::json::parse(got.body);
      // insert tells whether the id is new. One already seen has had its picture and link checked,
      // so the later rounds cost just the creative request.
      if (!ids.insert(creative.at("id").get<std::string>()).second) continue;
      titles.insert(creative.at("title").get<std::string>());
      EXPECT_EQ(creative.at("link").get<std::string>().rfind("https://www.oakrim.com/games/", 0), 0u);
      const Fetched picture = fetch(creative.at("image").get<std::string>());
      ASSERT_EQ(picture.status, 200) << creative.at("image");
      EXPECT_EQ(picture.contentType, "image/png");
      // The picture is truly decoded, and its real size is compared with the size the answer
      // announces, so a wrongly sized or damaged file in the shipped content is found here.
      platform::Image image;
      std::string error;
      ASSERT_TRUE(
          platform::decodeImage(std::vector<std::uint8_t>(picture.body.begin(), picture.body.end()), image, error))
          << error;
      EXPECT_EQ(image.width, creative.at("width").get<int>());
      EXPECT_EQ(image.height, creative.at("height").get<int>());
    }
    // One banner would pass the checks above but show no rotation, so at least two different ones
    // are required.
    if (std::string(format) == "banner") {
      EXPECT_GE(ids.size(), 2u);
    }
  }
  // Gathered over all the formats and compared as a whole, so a title added to or dropped from the
  // shipped ads needs a change here.
  EXPECT_EQ(titles, (std::set<std::string>{"Lantern Words", "Harbor Solitaire", "Pebble Path"}));
  // Banners do exist, as the loop has shown, so this 204 must come from the unit: the shipped
  // document has to list it as one without fill.
  EXPECT_EQ(fetch(server.url() + creativeTarget("ca-mb-app-pub-4417220951836052/sudoku-nofill", "banner")).status, 204);
}

}  // namespace
