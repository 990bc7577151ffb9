/*
 * Pins down the data side of the cross-promotion: the campaign record, the picture cache and the
 * parser that turns the server's JSON into a record. The record tests check copying, defaults and
 * a round trip through files. The picture tests fix the byte order and refuse sizes that disagree
 * with the bytes. The parser tests separate two outcomes: a usable campaign id gives a record even
 * when other fields have the wrong type, while a missing id or broken JSON gives nothing and an
 * error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "mobile/crosspromotion/CampaignParser.h"
#include "mobile/crosspromotion/Campain.h"
#include "mobile/crosspromotion/CrosspromotionRecords.h"
#include "mobile/crosspromotion/ImageCache.h"
#include "mobile/sharedObject/SharedObjectStore.h"
#include "platform/codec/AmfValue.h"
#include "platform/io/PrivateStorage.h"
#include "platform/testing/LogCapture.h"
#include "support/MakerServerProcess.h"
#include "support/TempFolder.h"

using mobile::crosspromotion::Campain;
using mobile::crosspromotion::ImageCache;
using mobile::crosspromotion::parseCampaign;
using mobile::sharedObject::RecordType;
using mobile::sharedObject::SharedObjectStore;

namespace {

// Gives each field a value that differs from its default, so a field lost in copying or storing
// shows up in a comparison.
Campain sample() {
  Campain c;
  c.setId("1207");
  c.setCrossPromotionEnum("DIRECT_LINK");
  c.setInterval(3);
  c.setCrossPromotionValue("https://example.org/game");
  c.setImageURL("http://127.0.0.1/a.png");
  c.setMaxVisualization(4);
  c.setCurrentVisualization(2);
  // Negative on purpose: the change stamp is a signed number and its sign has to survive the
  // store.
  c.setLastUpdate(-12345);
  // A moment in milliseconds, too large for 32 bits, which is why this field is a double.
  c.setUpdateDateToShow(1767052800123.0);
  return c;
}

// The id and the moment that the interval is counted from belong to the local record; copy()
// overwrites the other seven fields.
TEST(CampainTest, CopyTakesTheServersFieldsButKeepsIdAndMoment) {
  Campain mine = sample();
  Campain other;
  other.setId("other");
  other.setCrossPromotionEnum("X");
  other.setInterval(9);
  other.setCrossPromotionValue("https://b");
  other.setImageURL("http://c");
  other.setMaxVisualization(8);
  // The showing count is among the copied fields, so copying a freshly parsed campaign, whose
  // count is 0, starts the count again.
  other.setCurrentVisualization(0);
  other.setLastUpdate(77);
  other.setUpdateDateToShow(5);
  mine.copy(other);
  EXPECT_EQ(mine.id(), "1207");
  EXPECT_EQ(mine.updateDateToShow(), 1767052800123.0);
  EXPECT_EQ(mine.crossPromotionEnum(), "X");
  EXPECT_EQ(mine.interval(), 9);
  EXPECT_EQ(mine.crossPromotionValue(), "https://b");
  EXPECT_EQ(mine.imageURL(), "http://c");
  EXPECT_EQ(mine.maxVisualization(), 8);
  EXPECT_EQ(mine.currentVisualization(), 0);
  EXPECT_EQ(mine.lastUpdate(), 77);
}

// A fresh record and the empty campaign are not the same. The fresh one has no moment (NaN) and
// limits of 0; the empty one is marked by the id "-1" and has a limit of -1, which even a count of
// 0 exceeds.
TEST(CampainTest, DefaultsAndTheEmptyCampaign) {
  const Campain fresh;
  // NaN is unequal to itself, so comparing with EXPECT_EQ could not work here.
  EXPECT_TRUE(std::isnan(fresh.updateDateToShow()));
  EXPECT_EQ(fresh.interval(), 0);
  EXPECT_EQ(fresh.maxVisualization(), 0);
  const Campain none = Campain::empty();
  EXPECT_EQ(none.id(), "-1");
  EXPECT_EQ(none.interval(), -1);
  EXPECT_EQ(none.maxVisualization(), -1);
  EXPECT_EQ(none.currentVisualization(), 0);
  EXPECT_EQ(none.updateDateToShow(), -1);
}

TEST(CampainTest, RecordsSurviveTheStoreAcrossRuns) {
  platform::testing::LogCapture log;
  test_support::TempFolder folder("records");
  platform::io::PrivateStorage storage(folder.path());
  Campain neverShown = sample();
  // Stored as a record of its own and checked with isnan below, because the NaN would make a
  // comparison of whole records fail.
  neverShown.setUpdateDateToShow(std::numeric_limits<double>::quiet_NaN());
  ImageCache picture;
  picture.width = 2;
  picture.height = 1;
  // Two pixels of four bytes each, alpha first: 2 x 1 x 4 = 8 bytes, the length this size calls
  // for.
  picture.pixels = {0x80, 0x10, 0x20, 0x30, 0xFF, 0xA0, 0xB0, 0xC0};
  {
    // This store ends with the block, so the second one below has to load the records from what
    // was left in the storage folder.
    SharedObjectStore store(storage, "com.oakrim.crosspromotion");
    store.registerTypes<Campain, ImageCache>();
    ASSERT_TRUE(store.writeObject("campain", sample()));
    ASSERT_TRUE(store.writeObject("other", neverShown));
    ASSERT_TRUE(store.writeObject("null", picture));
  }
  SharedObjectStore store(storage, "com.oakrim.crosspromotion");
  // The second store registers the same types before it reads, as the first did before it wrote.
  store.registerTypes<Campain, ImageCache>();
  EXPECT_EQ(store.readObject<Campain>("campain"), sample());
  const auto back = store.readObject<Campain>("other");
  ASSERT_TRUE(back);
  EXPECT_TRUE(std::isnan(back->updateDateToShow()));
  EXPECT_EQ(store.readObject<ImageCache>("null"), picture);
}

// The picture holds its bytes as RGBA and the cache as ARGB, so alpha moves from last to first
// place: {1, 2, 3, 4} becomes 4, 1, 2, 3.
TEST(ImageCacheTest, PixelsAreArgbBigEndianRowByRowFromTheTop) {
  platform::Image picture(2, 2);
  // The last pixel is fully transparent yet has a colour. It must come back as 13, 14, 15, so the
  // conversion may not multiply colours by alpha.
  const std::uint8_t rgba[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 0}};
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 4; ++k) picture.pixels[i * 4 + k] = rgba[i][k];
  }
  const ImageCache cache = ImageCache::fromBitmapData(picture);
  EXPECT_EQ(cache.width, 2u);
  EXPECT_EQ(cache.height, 2u);
  const std::vector<std::uint8_t> argb = {4, 1, 2, 3, 8, 5, 6, 7, 12, 9, 10, 11, 0, 13, 14, 15};
  EXPECT_EQ(cache.pixels, argb);
  const platform::Image back = cache.getBitmap();
  EXPECT_EQ(back.width, 2);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, picture.pixels);
}

// A whole picture needs width x height x 4 bytes. For 2 x 2 that is 16, so 15 and 17 are both
// refused, and a side of zero is refused even though its zero bytes agree with the size.
TEST(ImageCacheTest, RecordsThatHoldNoWholePictureAreRefused) {
  using Record = RecordType<ImageCache>;
  struct Case {
    const char* what;
    std::uint32_t width, height;
    std::size_t bytes;
  };
  const Case cases[] = {{"no size", 0, 0, 0},
                        {"too few bytes", 2, 2, 15},
                        {"too many bytes", 2, 2, 17},
                        {"zero height", 4, 0, 0},
                        {"beyond the picture limit", 5000, 5000, 4}};
  for (const Case& c : cases) {
    ImageCache cache;
    cache.width = c.width;
    cache.height = c.height;
    cache.pixels.assign(c.bytes, 0xFF);
    // Writing such a record still works; it is reading it back that yields nothing.
    EXPECT_FALSE(Record::fromAmf(Record::toAmf(cache))) << c.what;
    // A cache filled directly, without passing through the store, is guarded as well: it gives an
    // empty picture.
    EXPECT_TRUE(cache.getBitmap().empty()) << c.what;
  }
}

// Parses the content file straight from disk, with no server running.
TEST(CampaignParserTest, TheServersDocument) {
  const std::string body =
      test_support::TempFolder::readFile(test_support::MakerServerProcess::defaultContent() / "campaign.json");
  const auto c = parseCampaign(body);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->id(), "1207");
  EXPECT_EQ(c->crossPromotionEnum(), "DIRECT_LINK");
  EXPECT_EQ(c->interval(), 1);
  EXPECT_EQ(c->crossPromotionValue(), "https://play.google.com/store/apps/details?id=com.oakrim.lanternwords");
  // The parser leaves the {SERVER} placeholder as it stands.
  EXPECT_EQ(c->imageURL(), "{SERVER}/site/crosspromotion/images/lantern-words.png");
  EXPECT_EQ(c->maxVisualization(), 3);
  EXPECT_EQ(c->lastUpdate(), 1767052800);
  EXPECT_EQ(c->currentVisualization(), 0);
  // The document has no say in the moment; the parsed record leaves it unset.
  EXPECT_TRUE(std::isnan(c->updateDateToShow()));
}

// Numbers are cut towards zero (2.9 gives 2, -3.7 gives -3). The interval and the limit stop at
// the ends of the 32-bit range, but lastUpdate wraps: 4294967297 gives 1. A numeric id becomes its
// text, and a field of the wrong type keeps its default.
TEST(CampaignParserTest, FieldValues) {
  platform::testing::LogCapture log;
  struct Case {
    const char* body;
    const char* id;
    std::int32_t interval, maxVisualization, lastUpdate;
    const char* kind;
  };
  // The wrapped millisecond stamp works out as 1767052800000 - 411 x 4294967296 = 1821241344.
  const Case cases[] = {
      {R"({"campaignId":"abc"})", "abc", 0, 0, 0, ""},
      {R"({"campaignId":42,"displayInterval":2,"maxVisualization":5,"lastUpdate":9})", "42", 2, 5, 9, ""},
      {R"({"campaignId":1.5})", "1.5", 0, 0, 0, ""},
      {R"({"campaignId":"x","displayInterval":2.9,"maxVisualization":-3.7})", "x", 2, -3, 0, ""},
      {R"({"campaignId":"x","displayInterval":99999999999,"maxVisualization":-99999999999})", "x", 2147483647,
       -2147483647 - 1, 0, ""},
      // A change stamp in milliseconds wraps at 32 bits: 1767052800000 mod 2^32.
      {R"({"campaignId":"x","lastUpdate":1767052800000})", "x", 0, 0,
       static_cast<std::int32_t>(1767052800000 % 4294967296), ""},
      {R"({"campaignId":"x","lastUpdate":-1})", "x", 0, 0, -1, ""},
      {R"({"campaignId":"x","lastUpdate":4294967297})", "x", 0, 0, 1, ""},
      {R"({"campaignId":"x","displayInterval":"3","maxVisualization":true,"crossPromotionTypeEnum":5})", "x", 0, 0, 0,
       ""},
      {R"({"campaignId":"x","displayInterval":null,"crossPromotionTypeEnum":"DIRECT_LINK"})", "x", 0, 0, 0,
       "DIRECT_LINK"},
  };
  for (const Case& c : cases) {
    const auto campaign = parseCampaign(c.body);
    ASSERT_TRUE(campaign) << c.body;
    EXPECT_EQ(campaign->id(), c.id) << c.body;
    EXPECT_EQ(campaign->interval(), c.interval) << c.body;
    EXPECT_EQ(campaign->maxVisualization(), c.maxVisualization) << c.body;
    EXPECT_EQ(campaign->lastUpdate(), c.lastUpdate) << c.body;
    EXPECT_EQ(campaign->crossPromotionEnum(), c.kind) << c.body;
  }
  // A value of the wrong type does not refuse the campaign, but it leaves a trace in the log.
  EXPECT_TRUE(log.contains("displayInterval is not a number"));
}

TEST(CampaignParserTest, RefusedDocuments) {
  platform::testing::LogCapture log;
  // Both this text and the next are well-formed JSON with a valid id, so only the length here and
  // the nesting there can be the reason for refusing them.
  const std::string tooLong = R"({"campaignId":"x","imageURL":")" + std::string(70000, 'a') + "\"}";
  const std::string tooDeep = R"({"campaignId":"x","n":)" + std::string(40, '[') + std::string(40, ']') + "}";
  // The id must be a non-empty text or a number; null, true and an object do not count. The last
  // short entry lacks its closing brace.
  const std::string refused[] = {"",
                                 "not json",
                                 "[1,2]",
                                 "\"text\"",
                                 "{}",
                                 R"({"campaignId":""})",
                                 R"({"campaignId":null})",
                                 R"({"campaignId":true})",
                                 R"({"campaignId":{}})",
                                 R"({"campaignId":"x")",
                                 tooLong,
                                 tooDeep};
  for (const auto& body : refused) {
    std::string error;
    // Only the first 60 characters go into the message, which keeps the 70000-character body out
    // of the test output.
    EXPECT_FALSE(parseCampaign(body, &error)) << body.substr(0, 60);
    EXPECT_FALSE(error.empty()) << body.substr(0, 60);
  }
}

}  // namespace
