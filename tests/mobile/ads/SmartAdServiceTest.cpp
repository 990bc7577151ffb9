// The ad configuration service against the real maker-server process: the accepted run, each
// way the server can fail, the stored copy, and the address asked.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "mobile/ads/AdServiceFixture.h"
#include "mobile/ads/service/SmartAdModelRecord.h"
#include "mobile/sharedObject/SharedObjectStore.h"

namespace {

using ads_test::AdServiceTest;
using mobile::ads::service::SmartAdModel;
using mobile::ads::service::SmartAdService;

constexpr const char* kRoute = "/site/mobile/configuration/v2";

// A port of 127.0.0.1 that refuses connections: bound, so nobody else takes it, but not listening.
class RefusingPort {
 public:
  RefusingPort() : _fd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(_fd, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
    _port = ntohs(address.sin_port);
  }
  ~RefusingPort() { ::close(_fd); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

 private:
  int _fd;
  int _port = 0;
};

TEST_F(AdServiceTest, AnAcceptedDocumentIsDeliveredAndStored) {
  const auto expected = contentModel();
  ASSERT_TRUE(expected.has_value());
  ASSERT_EQ(expected->version(), 42);

  const auto delivery = run(server.url());
  ASSERT_TRUE(delivery.model.has_value());
  EXPECT_EQ(*delivery.model, *expected);

  const std::string url = server.url() + kRoute + "?applicationName=ZIVODI_DADIZAR_UVODE&country=BR&version=1.0.0";
  EXPECT_TRUE(log.has("[SmartAdService] URL: " + url));
  EXPECT_TRUE(log.contains("[SmartAdsService] received: {"));
  EXPECT_TRUE(log.has("[SmartAdService] Updating shared object: " + expected->toString()));

  // The next run's store holds the same model.
  mobile::sharedObject::SharedObjectStore store(storage, SmartAdService::SMARTAD_SO_STORE);
  store.registerTypes<SmartAdModel>();
  EXPECT_EQ(store.readObject<SmartAdModel>(SmartAdService::SMARTAD_OBJECT_NAME), expected);
}

TEST_F(AdServiceTest, TheAddressCarriesTheNameTheCountryAndTheVersion) {
  struct Asked {
    std::vector<std::string> languages;
    std::string appName, version, query;
  };
  const std::vector<Asked> cases = {
      {{"pt-BR", "en"},
       "ZIVODI_DADIZAR_UVODE",
       "1.0.0",
       "applicationName=ZIVODI_DADIZAR_UVODE&country=BR&version=1.0.0"},
      {{"en", "pt-BR"},
       "ZIVODI_DADIZAR_UVODE",
       "1.0.0",
       "applicationName=ZIVODI_DADIZAR_UVODE&country=ZZ&version=1.0.0"},
      {{}, "OTHER_GAME", "2.3.1", "applicationName=OTHER_GAME&country=ZZ&version=2.3.1"},
  };
  for (const Asked& c : cases) {
    const auto before = configurationRequests().size();
    const auto delivery = run(server.url(), c.languages, SmartAdService::defaultRequestOptions(), c.appName, c.version);
    EXPECT_TRUE(delivery.model.has_value()) << c.query;
    const auto requests = configurationRequests();
    ASSERT_EQ(requests.size(), before + 1) << c.query;
    EXPECT_EQ(requests.back().rfind(std::string("GET ") + kRoute + "?" + c.query + " 200 ", 0), 0u) << requests.back();
  }
}

TEST_F(AdServiceTest, EachFaultDeliversTheStoredCopyAndLeavesItsFileAlone) {
  const auto fresh = run(server.url());
  ASSERT_TRUE(fresh.model.has_value());
  const std::string stored = storeBytes();
  ASSERT_FALSE(stored.empty());
  const RefusingPort refusing;

  struct Fault {
    const char* name;
    std::string mode;    // the route's fault mode on the server; empty: none
    std::string server;  // the address the service is given
    long timeoutMs;
    std::string line;  // what the service says about it
  };
  const std::string ioError = "[SmartAdService] onError - code: ioError";
  const std::vector<Fault> faults = {
      {"no server address", "", "", 15000, ioError},
      {"a port nothing listens on", "", refusing.url(), 15000, ioError},
      {"status 500", "status:500", server.url(), 15000, ioError},
      {"slower than the time-out", "delay:1000", server.url(), 250, ioError},
      {"body cut short", "cut", server.url(), 15000, ioError},
      {"closed without an answer", "close", server.url(), 15000, ioError},
      {"far over the size cap", "huge:8", server.url(), 15000, ioError},
      {"not a document", "garbage", server.url(), 15000,
       "[SmartAdService] Failed to load tags from URL, trying to load from shared object"},
  };
  for (const Fault& f : faults) {
    log.clear();
    if (f.mode.empty()) {
      server.clearFaults();
    } else {
      server.setFault(kRoute, f.mode);
    }
    auto options = SmartAdService::defaultRequestOptions();
    options.timeout = std::chrono::milliseconds(f.timeoutMs);
    const auto delivery = run(f.server, {"pt-BR"}, options);
    ASSERT_TRUE(delivery.model.has_value()) << f.name;
    EXPECT_EQ(*delivery.model, *fresh.model) << f.name;
    EXPECT_TRUE(log.has(f.line)) << f.name;
    EXPECT_EQ(storeBytes(), stored) << f.name;
  }
}

TEST_F(AdServiceTest, WithoutAStoredCopyAFaultDeliversNone) {
  struct Fault {
    std::string mode, server, line;
  };
  const std::vector<Fault> faults = {
      {"", "", "[SmartAdService] saved configuration: null"},
      {"status:503", server.url(), "[SmartAdService] saved configuration: null"},
      {"garbage", server.url(), "[SmartAdService] No previous configuration found"},
  };
  for (const Fault& f : faults) {
    log.clear();
    if (!f.mode.empty()) server.setFault(kRoute, f.mode);
    const auto delivery = run(f.server);
    EXPECT_FALSE(delivery.model.has_value()) << f.mode;
    EXPECT_TRUE(log.has(f.line)) << f.mode;
    EXPECT_FALSE(std::filesystem::exists(storeFile())) << f.mode;
  }
}

TEST_F(AdServiceTest, ValuesThatWouldChangeTheAddressAreNotSent) {
  struct Unsafe {
    std::vector<std::string> languages;
    std::string appName, version;
  };
  const std::vector<Unsafe> cases = {
      {{"pt-BR"}, "ZIVODI_DADIZAR_UVODE", "1.0 beta"}, {{"pt-BR"}, "ZIVODI_DADIZAR_UVODE", "1.0#top"},
      {{"pt-BR"}, "ZIVODI&country=US", "1.0.0"},       {{"pt-BR"}, "ZIVODI", "1.0?x=1"},
      {{"pt-BR"}, "ZIVODI\nHost: evil", "1.0.0"},      {{"pt-BR"}, "ZIVODI", "1.0.\x7f"},
      {{"pt-BR"}, "JOGO_\xc3\xa9", "1.0.0"},
  };
  for (const Unsafe& c : cases) {
    log.clear();
    const auto delivery = run(server.url(), c.languages, SmartAdService::defaultRequestOptions(), c.appName, c.version);
    EXPECT_FALSE(delivery.model.has_value()) << c.appName << " " << c.version;
    EXPECT_TRUE(log.has("[SmartAdService] onError - code: ioError")) << c.appName << " " << c.version;
    EXPECT_FALSE(log.contains("[SmartAdService] URL: ")) << c.appName << " " << c.version;
  }
  EXPECT_TRUE(configurationRequests().empty());
}

TEST(SmartAdServiceCountry, IsTheRegionOfTheFirstLanguage) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"pt-BR"}, "BR"},          {{"en"}, "ZZ"},          {{}, "ZZ"},
      {{"en-us", "pt-BR"}, "US"}, {{"pt_BR"}, "BR"},       {{"zh-Hant-TW"}, "TW"},
      {{"zh-Hans"}, "ZZ"},        {{"es-419"}, "ZZ"},      {{""}, "ZZ"},
      {{"de-DE-1996"}, "DE"},     {{"en", "fr-FR"}, "ZZ"},
  };
  for (const auto& [languages, country] : cases) {
    EXPECT_EQ(SmartAdService::countryOf(languages), country) << (languages.empty() ? "(none)" : languages.front());
  }
}

}  // namespace
