#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/net/HttpClient.h"
#include "platform/net/LocalServer.h"
#include "platform/net/PumpUntil.h"
#include "platform/testing/LogCapture.h"

using namespace platform::net;
using nettest::LocalServer;
using nettest::pumpUntil;
using platform::testing::LogCapture;

namespace {

constexpr double PATIENCE_SECONDS = 10;

// A port that nothing listens on: bound once to find it free, then closed.
int closedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  close(fd);
  return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(server.port(), 0) << "the local server could not bind"; }

  // One request, pumped until its answer arrives.
  std::optional<HttpResponse> fetch(const std::string& url, const RequestOptions& options = {}) {
    std::optional<HttpResponse> answer;
    client.get(url, options, [&](const HttpResponse& response) { answer = response; });
    pumpUntil(
        client, [&] { return answer.has_value(); }, PATIENCE_SECONDS);
    return answer;
  }

  LocalServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, TextAnswerArrivesFromPollNotFromGet) {
  bool called = false;
  HttpResponse answer;
  client.get(server.url("/text"), {}, [&](const HttpResponse& response) {
    called = true;
    answer = response;
  });
  EXPECT_FALSE(called);
  EXPECT_TRUE(client.busy());
  ASSERT_TRUE(pumpUntil(
      client, [&] { return called; }, PATIENCE_SECONDS));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "hello sudoku");
  EXPECT_EQ(answer.error, "");
  EXPECT_EQ(answer.contentType, "text/plain");
  EXPECT_EQ(answer.effectiveUrl, server.url("/text"));
  EXPECT_FALSE(client.busy());
  EXPECT_EQ(client.pendingCount(), 0);
}

// libcurl is set up by the first request, not by the client (the game makes one before its
// first frame and asks nothing of it until later); polling, cancelling and refused addresses
// leave it alone.
TEST_F(HttpClientTest, LibcurlIsSetUpByTheFirstRequestOnly) {
  EXPECT_FALSE(client.isSetUp());
  client.poll();
  client.cancel(7);
  EXPECT_FALSE(client.busy());
  std::optional<HttpResponse> refused;
  client.get("ftp://127.0.0.1/text", {}, [&](const HttpResponse& response) { refused = response; });
  client.poll();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->error, "unsupported scheme");
  EXPECT_FALSE(client.isSetUp());

  std::optional<HttpResponse> answer;
  client.get(server.url("/text"), {}, [&](const HttpResponse& response) { answer = response; });
  EXPECT_TRUE(client.isSetUp());
  ASSERT_TRUE(pumpUntil(
      client, [&] { return answer.has_value(); }, PATIENCE_SECONDS));
  EXPECT_TRUE(answer->ok) << answer->error;
  EXPECT_EQ(answer->body, "hello sudoku");
}

TEST_F(HttpClientTest, RedirectIsFollowedToItsTarget) {
  const auto answer = fetch(server.url("/redirect"));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok) << answer->error;
  EXPECT_EQ(answer->body, "hello sudoku");
  EXPECT_EQ(answer->effectiveUrl, server.url("/text"));
}

TEST_F(HttpClientTest, UserAgentAndExtraHeadersAreSent) {
  RequestOptions options;
  options.userAgent = "SudokuTest/1.0";
  options.headers = {"X-Game: classic"};
  const auto answer = fetch(server.url("/headers"), options);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "SudokuTest/1.0|classic");
}

TEST_F(HttpClientTest, BodiesOfExactlyTheLimitAreAccepted) {
  RequestOptions options;
  options.maxBodyBytes = 1000;
  for (const char* path : {"/sized?n=1000", "/chunked?n=1000"}) {
    const auto answer = fetch(server.url(path), options);
    ASSERT_TRUE(answer) << path;
    EXPECT_TRUE(answer->ok) << path << ": " << answer->error;
    EXPECT_EQ(answer->body.size(), 1000u) << path;
  }
}

struct FailureCase {
  const char* name;
  std::function<std::string(const LocalServer&)> url;
  std::function<void(RequestOptions&)> adjust;
  long status;
  std::string error;
};
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

std::string pathOn(const LocalServer& server, const char* path) { return server.url(path); }

const FailureCase FAILURES[] = {
    {"NotFound", [](const auto& s) { return pathOn(s, "/missing"); }, [](auto&) {}, 404, "HTTP 404"},
    {"TimedOut", [](const auto& s) { return pathOn(s, "/slow"); },
     [](auto& o) { o.timeout = std::chrono::milliseconds(300); }, 0, "timed out"},
    {"ConnectionRefused", [](const auto&) { return "http://127.0.0.1:" + std::to_string(closedPort()) + "/text"; },
     [](auto&) {}, 0, "connection refused"},
    {"OversizedWithLength", [](const auto& s) { return pathOn(s, "/sized?n=1001"); },
     [](auto& o) { o.maxBodyBytes = 1000; }, 200, "body larger than 1000 bytes"},
    {"OversizedStreamed", [](const auto& s) { return pathOn(s, "/chunked?n=1001"); },
     [](auto& o) { o.maxBodyBytes = 1000; }, 200, "body larger than 1000 bytes"},
    {"OversizedStreamedDefaultCap", [](const auto& s) { return pathOn(s, "/chunked?n=2097153"); }, [](auto&) {}, 200,
     "body larger than 2097152 bytes"},
    {"RedirectNotFollowed", [](const auto& s) { return pathOn(s, "/redirect"); },
     [](auto& o) { o.followRedirects = false; }, 302, "HTTP 302"},
    {"RedirectToFile", [](const auto& s) { return pathOn(s, "/redirect-file"); }, [](auto&) {}, 302,
     "unsupported scheme"},
    {"EndlessRedirects", [](const auto& s) { return pathOn(s, "/redirect-loop"); }, [](auto&) {}, 302,
     "Maximum (5) redirects followed"},
};

class HttpFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, FailsWithClearTextAndLogsIt) {
  const FailureCase& failure = GetParam();
  RequestOptions options;
  failure.adjust(options);
  const std::string url = failure.url(server);
  LogCapture log;
  const auto answer = fetch(url, options);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, failure.status);
  EXPECT_EQ(answer->error, failure.error);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[HttpClient] GET " + url + " failed: " + failure.error});
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpFailureTest, ::testing::ValuesIn(FAILURES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HttpClientTest, CallerThatLogsItselfGetsTheFailureWithoutTheClientsLine) {
  RequestOptions options;
  options.logFailures = false;
  LogCapture log;
  const auto answer = fetch(server.url("/missing"), options);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->error, "HTTP 404");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(HttpClientTest, OversizedBodyIsNotHandedOn) {
  RequestOptions options;
  options.maxBodyBytes = 1000;
  const auto answer = fetch(server.url("/chunked?n=50000"), options);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->body, "");
}

TEST_F(HttpClientTest, NotFoundKeepsTheServersPage) {
  const auto answer = fetch(server.url("/missing"));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "no such page");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreAcceptedAndRefusalsComeFromPoll) {
  const std::string port = std::to_string(server.port());
  for (const std::string& url :
       {"ftp://127.0.0.1:" + port + "/text", std::string("file:///etc/passwd"), "127.0.0.1:" + port + "/text",
        std::string(""), std::string("javascript:alert(1)"), "httpx://127.0.0.1:" + port}) {
    std::optional<HttpResponse> answer;
    client.get(url, {}, [&](const HttpResponse& response) { answer = response; });
    EXPECT_FALSE(answer) << url;
    client.poll();
    ASSERT_TRUE(answer) << url;
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->status, 0);
    EXPECT_EQ(answer->error, "unsupported scheme") << url;
  }
  const auto upperCase = fetch("HTTP://127.0.0.1:" + port + "/text");
  ASSERT_TRUE(upperCase);
  EXPECT_TRUE(upperCase->ok) << upperCase->error;
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
  bool cancelledAtOnce = false, cancelledInFlight = false, other = false;
  const RequestId atOnce = client.get(server.url("/text"), {}, [&](auto&) { cancelledAtOnce = true; });
  const RequestId inFlight = client.get(server.url("/slow"), {}, [&](auto&) { cancelledInFlight = true; });
  client.cancel(atOnce);
  EXPECT_EQ(client.pendingCount(), 1);
  for (int i = 0; i < 5; ++i) client.poll();
  client.cancel(inFlight);
  client.cancel(inFlight);  // a second time, and an id never given, are ignored
  client.cancel(12345);
  EXPECT_FALSE(client.busy());
  client.get(server.url("/text"), {}, [&](auto&) { other = true; });
  ASSERT_TRUE(pumpUntil(
      client, [&] { return other; }, PATIENCE_SECONDS));
  EXPECT_FALSE(cancelledAtOnce);
  EXPECT_FALSE(cancelledInFlight);
}

TEST_F(HttpClientTest, CallbackMayCancelAndStartRequests) {
  bool slowCalled = false;
  std::optional<HttpResponse> follower;
  const RequestId slow = client.get(server.url("/slow"), {}, [&](auto&) { slowCalled = true; });
  client.get(server.url("/text"), {}, [&](const HttpResponse&) {
    client.cancel(slow);
    client.get(server.url("/text?id=2"), {}, [&](const HttpResponse& r) { follower = r; });
  });
  ASSERT_TRUE(pumpUntil(
      client, [&] { return follower.has_value(); }, PATIENCE_SECONDS));
  EXPECT_EQ(follower->body, "hello sudoku2");
  EXPECT_FALSE(slowCalled);
  EXPECT_FALSE(client.busy());
}

TEST_F(HttpClientTest, SeveralRequestsAtOnceAllComplete) {
  constexpr int COUNT = 8;
  std::vector<std::optional<HttpResponse>> answers(COUNT);
  for (int i = 0; i < COUNT; ++i) {
    client.get(server.url("/text?id=" + std::to_string(i)), {},
               [&answers, i](const HttpResponse& r) { answers[i] = r; });
  }
  EXPECT_EQ(client.pendingCount(), COUNT);
  ASSERT_TRUE(pumpUntil(
      client, [&] { return !client.busy(); }, PATIENCE_SECONDS));
  for (int i = 0; i < COUNT; ++i) {
    ASSERT_TRUE(answers[i]) << i;
    EXPECT_EQ(answers[i]->body, "hello sudoku" + std::to_string(i));
  }
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsEverything) {
  bool called = false;
  {
    HttpClient local;
    local.get(server.url("/slow"), {}, [&](auto&) { called = true; });
    for (int i = 0; i < 3; ++i) local.poll();                       // under way
    local.get("ftp://nowhere", {}, [&](auto&) { called = true; });  // refused, not yet delivered
  }
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, HeadersAreNeverLogged) {
  RequestOptions options;
  options.headers = {"Authorization: Bearer secret-token"};
  LogCapture log;
  const auto answer = fetch(server.url("/secret-missing"), options);
  ASSERT_TRUE(answer);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].find("secret-token"), std::string::npos) << log.lines()[0];
}

TEST_F(HttpClientTest, ThrowingHandlerIsLoggedAndOtherAnswersStillArrive) {
  LogCapture log;
  bool first = false, second = false;
  client.get(server.url("/text"), {}, [&](auto&) {
    first = true;
    throw std::runtime_error("broken handler");
  });
  client.get(server.url("/text?id=2"), {}, [&](auto&) { second = true; });
  // The two answers may arrive in either order.
  ASSERT_TRUE(pumpUntil(
      client, [&] { return first && second; }, PATIENCE_SECONDS));
  EXPECT_FALSE(client.busy());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[HttpClient] a response handler failed: broken handler"});
}

}  // namespace
