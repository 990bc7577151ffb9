/*
 * Checks a bounded cache of rendered texts: which entry goes when it is full, what makes two
 * requests equal, and the effect of a repeated key or a capacity of zero. No text is rendered;
 * made-up results are told apart by their line count.
 */
#include <gtest/gtest.h>

#include "platform/text/RenderCache.h"

using namespace platform;
using namespace platform::text;

namespace {

// Style and box are the same for every key, so only the text tells these keys apart.
RenderKey keyFor(const std::string& text) { return RenderKey{text, TextStyle{}, 2048, 2048}; }

RenderedText resultWithLines(int lines) {
  RenderedText result;
  result.lineCount = lines;
  return result;
}

TEST(RenderCache, DropsTheLeastRecentlyUsedWhenFull) {
  RenderCache cache(2);
  cache.insert(keyFor("a"), resultWithLines(1));
  cache.insert(keyFor("b"), resultWithLines(2));
  // A lookup counts as a use. Without this one "a" would be the oldest entry and the insertion of
  // "c" would drop it instead of "b".
  ASSERT_NE(cache.find(keyFor("a")), nullptr);  // "a" is now the most recent
  cache.insert(keyFor("c"), resultWithLines(3));

  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.find(keyFor("b")), nullptr);
  ASSERT_NE(cache.find(keyFor("a")), nullptr);
  EXPECT_EQ(cache.find(keyFor("a"))->lineCount, 1);
  ASSERT_NE(cache.find(keyFor("c")), nullptr);
  EXPECT_EQ(cache.find(keyFor("c"))->lineCount, 3);
}

TEST(RenderCache, EveryPartOfTheKeyTellsRequestsApart) {
  RenderCache cache(16);
  // Each variant changes one field of this key. A field left out of the comparison would return
  // the wrong picture for a request.
  const RenderKey base = keyFor("Sudoku");
  RenderKey otherStyle = base;
  otherStyle.style.language = "ja";
  RenderKey otherBold = base;
  otherBold.style.bold = true;
  RenderKey otherBox = base;
  otherBox.boxHeight = 100;
  cache.insert(base, resultWithLines(1));
  EXPECT_EQ(cache.find(otherStyle), nullptr);
  EXPECT_EQ(cache.find(otherBold), nullptr);
  EXPECT_EQ(cache.find(otherBox), nullptr);
  EXPECT_NE(cache.find(base), nullptr);
}

TEST(RenderCache, InsertingAnExistingKeyReplacesItsResult) {
  RenderCache cache(2);
  cache.insert(keyFor("a"), resultWithLines(1));
  cache.insert(keyFor("a"), resultWithLines(5));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.find(keyFor("a"))->lineCount, 5);
}

TEST(RenderCache, CapacityZeroStoresNothing) {
  RenderCache cache(0);
  cache.insert(keyFor("a"), resultWithLines(1));
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.find(keyFor("a")), nullptr);
}

}  // namespace
