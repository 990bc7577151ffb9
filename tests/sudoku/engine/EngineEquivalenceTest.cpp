// The fast engine must make exactly the draws and the grids of the plain transcription.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "PlainGameEngine.h"
#include "TestSources.h"

using namespace sudoku::testing;

namespace {

struct ModeLevel {
  int pow;
  int level;
};

class Equivalence : public ::testing::TestWithParam<ModeLevel> {};

TEST_P(Equivalence, SameGridsBlanksHintsAndDrawsForEverySeed) {
  const auto [pow, level] = GetParam();
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE(seed);
    platform::Xoshiro256Source fastSource(seed), plainSource(seed);
    GameEngine fast(fastSource);
    PlainGameEngine plain(plainSource);

    fast.openSudoku();
    plain.openSudoku();
    fast.newSudoku(pow);
    plain.newSudoku(pow);
    ASSERT_TRUE(sameCells(fast.numeros, plain.numeros));
    ASSERT_EQ(fast.count(), plain.count());

    fast.newLevel(level);
    plain.newLevel(level);
    ASSERT_EQ(fast.NUM, plain.NUM);
    ASSERT_TRUE(sameCells(fast.espacos, plain.espacos));
    ASSERT_TRUE(sameCells(fast.used, plain.used));

    for (int k = 0; k < 3; ++k) {
      const auto at = fast.hint();
      ASSERT_EQ(std::make_pair(at.x, at.y), plain.hint());
    }
    ASSERT_TRUE(sameCells(fast.espacos, plain.espacos));
    ASSERT_TRUE(sameCells(fast.used, plain.used));
    // Equal next values mean both sources stand at the same place in their sequence.
    ASSERT_EQ(fastSource.next(), plainSource.next());
  }
}

INSTANTIATE_TEST_SUITE_P(AllModesAndLevels, Equivalence,
                         ::testing::Values(ModeLevel{3, 1}, ModeLevel{3, 2}, ModeLevel{3, 3}, ModeLevel{3, 4},
                                           ModeLevel{4, 1}, ModeLevel{4, 2}, ModeLevel{4, 3}, ModeLevel{4, 4}),
                         [](const auto& param) {
                           return "Pow" + std::to_string(param.param.pow) + "Level" + std::to_string(param.param.level);
                         });

// Through a wrapper the engine cannot see the concrete generator: the general path must agree.
TEST(Equivalence, SameDrawCountThroughAnOpaqueSource) {
  for (int pow : {3, 4}) {
    for (std::uint64_t seed = 1000; seed < 1050; ++seed) {
      SCOPED_TRACE(seed);
      platform::Xoshiro256Source a(seed), b(seed);
      CountingSource fastSource(a), plainSource(b);
      GameEngine fast(fastSource);
      PlainGameEngine plain(plainSource);
      fast.openSudoku();
      plain.openSudoku();
      fast.newSudoku(pow);
      plain.newSudoku(pow);
      fast.newLevel(4);
      plain.newLevel(4);
      ASSERT_TRUE(sameCells(fast.used, plain.used));
      ASSERT_EQ(fastSource.draws(), plainSource.draws());
    }
  }
}

// Draws of 0 keep every list in order; the 16 x 16 fill in plain counting order gets stuck, so
// the first attempt runs into the call limit and must unwind before a fresh attempt begins.
TEST(Equivalence, CappedAttemptUnwindsAndStartsAfresh) {
  constexpr std::uint64_t kAttemptDraws = 20 + 20ULL * GameEngine::MAX_ITERACTION;
  auto script = [](std::uint64_t seed) {
    return [inner = std::make_shared<platform::Xoshiro256Source>(seed)](std::uint64_t k) {
      return k < kAttemptDraws ? 0.0 : inner->next();
    };
  };
  ScriptedSource fastSource(script(7)), plainSource(script(7));
  GameEngine fast(fastSource);
  PlainGameEngine plain(plainSource);
  fast.openSudoku();
  plain.openSudoku();
  fast.newSudoku(4);
  plain.newSudoku(4);

  EXPECT_TRUE(isCompleteSudoku(fast.numeros, 4));
  EXPECT_TRUE(sameCells(fast.numeros, plain.numeros));
  EXPECT_EQ(fastSource.draws(), plainSource.draws());
  // Every failed attempt costs its column plus 15000 calls of 20 draws; the last one its own.
  const std::uint64_t lastAttempt = 20 + 20ULL * static_cast<std::uint64_t>(fast.count());
  ASSERT_GT(fastSource.draws(), kAttemptDraws + lastAttempt - 1);
  EXPECT_EQ((fastSource.draws() - lastAttempt) % kAttemptDraws, 0u);
}

}  // namespace

namespace {

// The fill step on its own, over a grid with holes that the fill did not leave, counting on
// from the counter of the generation before.
TEST(Equivalence, FillStepOverAPartlyClearedGrid) {
  for (int pow : {3, 4}) {
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
      SCOPED_TRACE(seed);
      platform::Xoshiro256Source fastSource(seed), plainSource(seed);
      GameEngine fast(fastSource);
      PlainGameEngine plain(plainSource);
      fast.openSudoku();
      plain.openSudoku();
      fast.newSudoku(pow);
      plain.newSudoku(pow);
      const int n = pow * pow;
      for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
          if ((r * 7 + c * 3 + static_cast<int>(seed)) % 4 == 0) {
            fast.numeros[r][c] = 0;
            plain.numeros[r][c] = 0;
          }
        }
      }
      ASSERT_EQ(fast.preencherMatriz(), plain.preencherMatriz());
      ASSERT_EQ(fast.count(), plain.count());
      ASSERT_TRUE(sameCells(fast.numeros, plain.numeros));
      ASSERT_EQ(fastSource.next(), plainSource.next());
    }
  }
}

}  // namespace
