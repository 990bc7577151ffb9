/*
 * Renders real text with the installed fonts and checks the pictures and measures that come back.
 * Most tests share one TextRenderer through the fixture, cache included, so none of them may
 * assume that it is fresh; tests about font opening or an uncached layout build their own. Since
 * exact glyph shapes depend on the fonts, the checks compare renderings with each other, look for
 * ink by its alpha, or use wide limits. Tests on bad input also capture the log, because the
 * renderer is expected to correct the value, report it and still return a picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"
#include "platform/text/TextRenderer.h"

using namespace platform;
using namespace platform::text;

namespace {

// A range of columns with both ends included. A left end of -1 means that no ink was found, so
// callers check empty() before using the numbers.
struct InkSpan {
  int left = -1;
  int right = -1;  // inclusive
  bool empty() const { return left < 0; }
  double middle() const { return (left + right) / 2.0; }
};

// Columns holding visible ink within rows [top, bottom).
InkSpan inkColumns(const Image& image, int top, int bottom) {
  // Rows outside the picture are cut off by the loop limits, so callers may pass any range. Pixels
  // with alpha below 64 are passed over, which keeps faint antialiased fringes from widening the
  // span.
  InkSpan span;
  for (int y = std::max(0, top); y < std::min(bottom, image.height); ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y)[3] < 64) continue;
      if (span.empty() || x < span.left) span.left = x;
      span.right = std::max(span.right, x);
    }
  }
  return span;
}

// The last row with ink within rows [top, bottom), or -1.
int lowestInkRow(const Image& image, int top, int bottom) {
  // Searches upwards and stops at the first row with ink. It asks inkColumns about one row at a
  // time, so both helpers agree on what counts as ink.
  for (int y = std::min(bottom, image.height) - 1; y >= std::max(0, top); --y) {
    if (!inkColumns(image, y, y + 1).empty()) return y;
  }
  return -1;
}

int inkPixelCount(const Image& image) {
  int count = 0;
  // Starts at 3 and steps by 4 to visit the alpha byte of each RGBA pixel. Any alpha above zero
  // counts, so this is a looser measure than the one in inkColumns.
  for (int i = 3; i < static_cast<int>(image.pixels.size()); i += 4) count += image.pixels[i] > 0;
  return count;
}

// Sets the fields that the tests vary and leaves the others, such as family and bold, at their
// defaults.
TextStyle styleOf(double size, std::uint32_t color = 0x000000, TextAlign align = TextAlign::Left,
                  std::string language = "") {
  TextStyle style;
  style.size = size;
  style.color = color;
  style.align = align;
  style.language = std::move(language);
  return style;
}

class TextRendererTest : public ::testing::Test {
 protected:
  // Building a font map is slow; one serves every test, as one serves the program.
  static void SetUpTestSuite() { renderer = new TextRenderer(); }
  // Runs once after the last test of the suite. Clearing the pointer lets a further suite built on
  // this fixture create its own renderer.
  static void TearDownTestSuite() {
    delete renderer;
    renderer = nullptr;
  }
  // Shared by all tests of a suite, so texts cached by one test are still there in the next.
  static TextRenderer* renderer;
};
TextRenderer* TextRendererTest::renderer = nullptr;

// ---------------------------------------------------------------------------------------------
// Every language of the game draws without missing glyphs.

struct LanguageSample {
  const char* language;
  const char* text;
};

const LanguageSample LANGUAGE_SAMPLES[] = {
    {"pt", "Sudoku: Novo jogo, Configurações"},
    {"es", "Sudoku: Nuevo juego, ¿Te gustó?"},
    {"de", "Sudoku: Neues Spiel, Schwierigkeit wählen"},
    {"it", "Sudoku: Nuova partita, Difficoltà"},
    {"fr", "Sudoku : Nouvelle partie, Très facile"},
    {"en", "Sudoku: New game, Very Easy"},
    {"nl", "Sudoku: Nieuw spel, Zeer makkelijk"},
    {"sv", "Sudoku: Nytt spel, Väldigt lätt"},
    {"zh", "数独：新游戏，非常简单"},
    {"ja", "数独：新しいゲーム、とてもかんたん"},
    {"ar", "سودوكو: لعبة جديدة، سهل جدا"},
    {"ko", "스도쿠: 새 게임, 아주 쉬움"},
    {"ru", "Судоку: Новая игра, Очень легко"},
    {"tr", "Sudoku: Yeni oyun, Çok kolay, Ayarları değiştir"},
    {"fi", "Sudoku: Uusi peli, Erittäin helppo, Äänet"},
    {"pl", "Sudoku: Nowa gra, Bardzo łatwy, Średni"},
};

// Joins the shared renderer with one table row per test. Each language then fails under its own
// name.
class LanguageSampleTest : public TextRendererTest, public ::testing::WithParamInterface<LanguageSample> {};

TEST_P(LanguageSampleTest, DrawsWithoutMissingGlyphsAndOnlyArabicRunsRightToLeft) {
  const LanguageSample& sample = GetParam();
  // The language is part of the style, so every sample is shaped and given its fonts as the
  // program would ask for that language.
  const RenderedText result = renderer->render(sample.text, styleOf(32, 0x000000, TextAlign::Center, sample.language));
  EXPECT_EQ(result.unknownGlyphs, 0);
  EXPECT_EQ(result.rightToLeft, std::string(sample.language) == "ar");
  EXPECT_EQ(result.lineCount, 1);
  EXPECT_GT(result.image.width, 100);
  EXPECT_GT(result.image.height, 30);
  // A low limit that only proves something was drawn. An empty picture would pass the
  // missing-glyph check as well.
  EXPECT_GT(inkPixelCount(result.image), 500);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageSampleTest, ::testing::ValuesIn(LANGUAGE_SAMPLES),
                         [](const ::testing::TestParamInfo<LanguageSample>& param) {
                           return std::string(param.param.language);
                         });

TEST_F(TextRendererTest, SavesSamplesOfTheHardestScriptsForAVisualCheck) {
  const std::vector<std::string> languages = {"ar", "ja", "zh", "ko", "ru"};
  for (const auto& sample : LANGUAGE_SAMPLES) {
    if (std::find(languages.begin(), languages.end(), sample.language) == languages.end()) continue;
    // The second line puts Latin letters and digits under the other script, so that sizes and
    // baselines can be compared by eye.
    const std::string text = std::string(sample.text) + "\n" + "Sudoku 123";
    const RenderedText result = renderer->render(text, styleOf(40, 0x203060, TextAlign::Center, sample.language));
    const std::string path = std::string(SUDOKU_TEST_OUTPUT_DIR) + "/text-" + sample.language + ".png";
    std::string error;
    EXPECT_TRUE(savePng(result.image, path, error)) << error;
  }
}

// ---------------------------------------------------------------------------------------------
// Arabic and Han.

TEST_F(TextRendererTest, ArabicLettersJoinIntoANarrowerWord) {
  const TextStyle style = styleOf(40, 0x000000, TextAlign::Left, "ar");
  // Each entry is one letter of two UTF-8 bytes. They are kept apart so that the same letters can
  // be put together in three ways.
  const std::vector<std::string> letters = {"\xD8\xB3", "\xD9\x84", "\xD8\xA7", "\xD9\x85"};
  std::string joined, apart, nonJoined;
  for (const auto& letter : letters) {
    // The joined text is empty for the first letter alone, so separators go between letters, three
    // of them for four letters.
    if (!joined.empty()) {
      apart += " ";
      nonJoined += "\xE2\x80\x8C";  // zero-width non-joiner: no space, but no joining either
    }
    joined += letter;
    apart += letter;
    nonJoined += letter;
  }
  const RenderedText word = renderer->render(joined, style);
  const RenderedText spaced = renderer->render(apart, style);
  const RenderedText unjoined = renderer->render(nonJoined, style);

  EXPECT_EQ(word.unknownGlyphs, 0);
  EXPECT_TRUE(word.rightToLeft);
  EXPECT_LT(word.contentBounds.width, spaced.contentBounds.width);
  // The stricter comparison: no spaces add width here, so the difference has to come from the
  // letters taking their joined shapes.
  EXPECT_LT(word.contentBounds.width, unjoined.contentBounds.width);
  // Sums the four letters drawn alone, which rules out spaces and the non-joiner as the reason for
  // the greater width.
  double separateWidths = 0;
  for (const auto& letter : letters) separateWidths += renderer->render(letter, style).contentBounds.width;
  EXPECT_LT(word.contentBounds.width, separateWidths);
}

TEST_F(TextRendererTest, LanguageChoosesRegionalHanForms) {
  // Each region draws some of these characters differently from the others.
  const std::string han = "直骨全次化";
  // Text and size are the same in all three calls, so any difference in the pixels comes from the
  // language. An equal pair would mean that two regions got the same glyphs.
  const Image japanese = renderer->render(han, styleOf(64, 0, TextAlign::Left, "ja")).image;
  const Image chinese = renderer->render(han, styleOf(64, 0, TextAlign::Left, "zh-cn")).image;
  const Image korean = renderer->render(han, styleOf(64, 0, TextAlign::Left, "ko")).image;
  EXPECT_NE(japanese.pixels, chinese.pixels);
  EXPECT_NE(japanese.pixels, korean.pixels);
  EXPECT_NE(chinese.pixels, korean.pixels);
}

// ---------------------------------------------------------------------------------------------
// Colour and straight alpha.

struct ColourCase {
  const char* name;
  std::uint32_t color;
};

class ColourTest : public TextRendererTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, CoveredPixelsCarryTheColourAndEmptyOnesAreZero) {
  const std::uint32_t color = GetParam().color;
  // Colours are packed as 0xRRGGBB: 0x3366CC splits into 0x33, 0x66 and 0xCC.
  const std::uint8_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  // Straight strokes at a large size give plenty of fully covered pixels, which is what the exact
  // colour check needs.
  const Image image = renderer->render("Il", styleOf(160, color)).image;
  int covered = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* px = image.at(x, y);
      // Fully covered pixels must carry the exact colour and empty ones must be zero in every
      // channel. Partly covered ones are left alone here, since rounding may shift their colour
      // slightly.
      if (px[3] == 255) {
        ++covered;
        ASSERT_EQ(px[0], r);
        ASSERT_EQ(px[1], g);
        ASSERT_EQ(px[2], b);
      } else if (px[3] == 0) {
        ASSERT_EQ(px[0] + px[1] + px[2], 0) << "at " << x << "," << y;
      }
    }
  }
  // Guards against a picture without any solid pixel, for which the checks in the loop would never
  // run.
  EXPECT_GT(covered, 1000);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourTest,
                         ::testing::Values(ColourCase{"Black", 0x000000}, ColourCase{"White", 0xFFFFFF},
                                           ColourCase{"Blue", 0x3366CC}),
                         [](const ::testing::TestParamInfo<ColourCase>& param) {
                           return std::string(param.param.name);
                         });

// With straight alpha the colour is not scaled by the coverage: an edge pixel half covered by
// white text stays 255, 255, 255 with alpha near 128. Premultiplied pixels would have about 128 in
// every channel and show as dark fringes when blended.
TEST_F(TextRendererTest, PartlyCoveredEdgesOfWhiteTextStayWhite) {
  const Image image = renderer->render("Sudoku", styleOf(48, 0xFFFFFF)).image;
  int partial = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* px = image.at(x, y);
      if (px[3] == 0 || px[3] == 255) continue;
      ++partial;
      ASSERT_EQ(px[0], 255);
      ASSERT_EQ(px[1], 255);
      ASSERT_EQ(px[2], 255);
    }
  }
  // Makes sure that antialiased edges were found at all, otherwise the loop would prove nothing.
  EXPECT_GT(partial, 100);
}

// ---------------------------------------------------------------------------------------------
// Lines, wrapping and alignment.

TEST_F(TextRendererTest, TextWiderThanTheBoxWrapsAtWords) {
  const std::string text = "Sudoku is a puzzle of numbers in rows and columns";
  const RenderedText wide = renderer->render(text, styleOf(24));
  const RenderedText narrow = renderer->render(text, styleOf(24), 200);
  // Establishes that the text is a single line wider than 200 when nothing limits it, so the extra
  // lines of the other result come from the box.
  ASSERT_EQ(wide.lineCount, 1);
  ASSERT_GT(wide.image.width, 200);
  EXPECT_GT(narrow.lineCount, 2);
  EXPECT_LE(narrow.image.width, 200);
  EXPECT_GT(narrow.image.height, 2 * wide.image.height);
}

TEST_F(TextRendererTest, AWordLongerThanTheBoxBreaksInsteadOfOverflowing) {
  // There is no space to wrap at, so the break has to fall inside the word to keep the picture
  // within 120 pixels.
  const RenderedText result = renderer->render("Sudokusudokusudokusudoku", styleOf(24), 120);
  EXPECT_GT(result.lineCount, 1);
  EXPECT_LE(result.image.width, 120);
}

TEST_F(TextRendererTest, LineFeedMakesTwoLinesOfTheSameHeight) {
  const RenderedText one = renderer->render("New game", styleOf(30));
  const RenderedText two = renderer->render("New game\nSudoku", styleOf(30));
  EXPECT_EQ(two.lineCount, 2);
  // Layout heights are fractional and double almost exactly. The picture is measured in whole
  // pixels, so the next check allows one pixel for rounding.
  EXPECT_NEAR(two.contentBounds.height, 2 * one.contentBounds.height, 0.01);
  EXPECT_NEAR(two.image.height, 2 * one.image.height, 1);
}

TEST_F(TextRendererTest, LinesBelowTheBoxHeightAreLeftOut) {
  const RenderedText three = renderer->render("one\ntwo\nthree", styleOf(30));
  ASSERT_EQ(three.lineCount, 3);
  const double lineHeight = three.contentBounds.height / 3;
  // Rounded up and given one pixel more, so that two lines surely fit while a third still does
  // not.
  const int twoLinesHigh = static_cast<int>(std::ceil(2 * lineHeight)) + 1;
  const RenderedText cut = renderer->render("one\ntwo\nthree", styleOf(30), 2048, twoLinesHigh);
  EXPECT_EQ(cut.lineCount, 2);
  // The measured height covers the lines that were kept, not the text that was asked for.
  EXPECT_NEAR(cut.contentBounds.height, 2 * lineHeight, 0.01);
  // The first line stays even when the box is lower than it.
  EXPECT_EQ(renderer->render("one\ntwo", styleOf(30), 2048, 5).lineCount, 1);
}

struct AlignCase {
  const char* name;
  TextAlign align;
};

class AlignmentTest : public TextRendererTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentTest, ShortLineSitsUnderTheLongOneByTheAlignment) {
  const TextAlign align = GetParam().align;
  // Ten wide letters over two narrow ones leave a lot of free space in the second line, so the
  // three alignments put it in clearly different places.
  const RenderedText result = renderer->render("WWWWWWWWWW\nii", styleOf(40, 0, align));
  ASSERT_EQ(result.lineCount, 2);
  const Image& image = result.image;
  // Both lines have the same height, so the middle of the picture separates them.
  const InkSpan longLine = inkColumns(image, 0, image.height / 2);
  const InkSpan shortLine = inkColumns(image, image.height / 2, image.height);
  ASSERT_FALSE(longLine.empty());
  ASSERT_FALSE(shortLine.empty());
  // If the short line were nearly as long as the other, the alignments could not be told apart.
  ASSERT_LT(shortLine.right - shortLine.left, (longLine.right - longLine.left) / 4);
  switch (align) {
    // The ink of a glyph starts a little inside its advance, and differently for the two letters,
    // so the edges may be a few pixels apart.
    case TextAlign::Left: EXPECT_LT(shortLine.left - longLine.left, 8); break;
    case TextAlign::Center: EXPECT_NEAR(shortLine.middle(), longLine.middle(), 2); break;
    case TextAlign::Right: EXPECT_LT(longLine.right - shortLine.right, 8); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignmentTest,
                         ::testing::Values(AlignCase{"Left", TextAlign::Left}, AlignCase{"Center", TextAlign::Center},
                                           AlignCase{"Right", TextAlign::Right}),
                         [](const ::testing::TestParamInfo<AlignCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(TextRendererTest, ContentBoundsPlaceTheTextInTheBoxByItsAlignment) {
  const RenderedText left = renderer->render("Sudoku", styleOf(30, 0, TextAlign::Left), 600);
  const RenderedText center = renderer->render("Sudoku", styleOf(30, 0, TextAlign::Center), 600);
  const RenderedText right = renderer->render("Sudoku", styleOf(30, 0, TextAlign::Right), 600);
  EXPECT_NEAR(left.contentBounds.x, 0, 0.01);
  // The middle of the text has to be the middle of the 600 wide box. The bounds are relative to
  // the box, not to the picture.
  EXPECT_NEAR(center.contentBounds.x + center.contentBounds.width / 2, 300, 0.5);
  EXPECT_NEAR(right.contentBounds.x + right.contentBounds.width, 600, 0.5);
  // The picture holds just the text and not the free space around it, so for a single line the
  // alignment shows in the bounds alone.
  EXPECT_EQ(left.image.pixels, right.image.pixels);
}

TEST_F(TextRendererTest, RightToLeftParagraphsReadLeftAndRightAsStartAndEnd) {
  const RenderedText start = renderer->render("سودوكو", styleOf(30, 0, TextAlign::Left, "ar"), 600);
  const RenderedText end = renderer->render("سودوكو", styleOf(30, 0, TextAlign::Right, "ar"), 600);
  // In a right-to-left paragraph Left means the start of the line, which is the right side of the
  // box: x plus width gives 600. Right then means the end, at x = 0.
  EXPECT_NEAR(start.contentBounds.x + start.contentBounds.width, 600, 0.5);
  EXPECT_NEAR(end.contentBounds.x, 0, 0.01);
}

TEST_F(TextRendererTest, AscentIsTheBaselineOfTheFirstLine) {
  // "x" has no descender: its ink ends on the baseline.
  const RenderedText result = renderer->render("xxx\nSudoku", styleOf(50));
  ASSERT_EQ(result.lineCount, 2);
  // The row found is the last one with ink, so adding 1 gives its lower edge, where the baseline
  // runs. Searching only the upper half keeps the second line out.
  const int inkBottom = lowestInkRow(result.image, 0, result.image.height / 2) + 1;
  EXPECT_NEAR(inkBottom, result.ascent, 1.0);
  // A rough lower limit of 30 for size 50, which would catch an ascent given in the wrong unit.
  EXPECT_GT(result.ascent, 0.6 * 50);
}

// ---------------------------------------------------------------------------------------------
// Odd input.

TEST_F(TextRendererTest, EmptyTextGivesOneTransparentPixel) {
  // Even without text there is a picture of one pixel, so callers never meet a zero-sized image.
  // The line count still says that nothing was laid out.
  const RenderedText result = renderer->render("", styleOf(30));
  ASSERT_EQ(result.image.width, 1);
  ASSERT_EQ(result.image.height, 1);
  EXPECT_EQ(result.image.pixels, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(result.lineCount, 0);
  EXPECT_EQ(result.unknownGlyphs, 0);
}

TEST_F(TextRendererTest, InvalidUtf8IsDrawnWithReplacementCharactersAndLogged) {
  platform::testing::LogCapture capture{platform::log::level()};
  // The length is given in full: 7 bytes, two bad ones, 5 more and a lead byte without its
  // continuation, 15 in all.
  const std::string broken = std::string("Sudoku \xFF\xFE end \xC3", 15);
  const RenderedText result = renderer->render(broken, styleOf(30));
  // The expected text has one replacement character per bad byte, three in total, and must give
  // the same pixels.
  const RenderedText replaced = renderer->render("Sudoku \xEF\xBF\xBD\xEF\xBF\xBD end \xEF\xBF\xBD", styleOf(30));
  EXPECT_EQ(result.image.pixels, replaced.image.pixels);
  EXPECT_EQ(result.lineCount, 1);
  // One message for the whole text, although it holds three bad bytes.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], "[TextRenderer] text is not valid UTF-8; bad bytes shown as U+FFFD");
  // Nothing but bad bytes and NUL still draws.
  EXPECT_FALSE(renderer->render(std::string("\0\x80\xFF", 3), styleOf(30)).image.empty());
}

struct BadSizeCase {
  const char* name;
  double size;
};

class BadFontSizeTest : public TextRendererTest, public ::testing::WithParamInterface<BadSizeCase> {};

TEST_P(BadFontSizeTest, IsLoggedAndClampedIntoRange) {
  platform::testing::LogCapture capture{platform::log::level()};
  // Covers zero, a negative size, NaN and a huge value. NaN compares false with everything, so a
  // plain minimum and maximum check could let it through to the layout.
  const RenderedText result = renderer->render("Sudoku", styleOf(GetParam().size));
  EXPECT_GE(result.image.width, 1);
  EXPECT_LE(result.image.width, 2048);
  EXPECT_LE(result.image.height, 2048);
  // Stops here if the number of messages is wrong, since the next check reads the first one.
  ASSERT_EQ(capture.lines().size(), 1u);
  // Matches the start of the message only, because the rest may depend on the size that was given.
  EXPECT_NE(capture.lines()[0].find("[TextRenderer] font size"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BadFontSizeTest,
                         ::testing::Values(BadSizeCase{"Zero", 0}, BadSizeCase{"Negative", -12},
                                           BadSizeCase{"NotANumber", std::nan("")}, BadSizeCase{"Huge", 1e9}),
                         [](const ::testing::TestParamInfo<BadSizeCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(TextRendererTest, BoxSidesOutOfRangeStillLayOut) {
  // The largest int must not overflow inside the layout, for instance when box sides are converted
  // to finer units. This call comes before the capture, so what it logs is not counted below.
  const RenderedText huge = renderer->render("New game", styleOf(30), INT_MAX, INT_MAX);
  EXPECT_EQ(huge.lineCount, 1);
  platform::testing::LogCapture capture{platform::log::level()};
  const RenderedText none = renderer->render("New game", styleOf(30), 0, -5);
  EXPECT_EQ(none.lineCount, 1);  // wraps at every chance; only the first line fits
  // A width of 0 and a height of -5 bring two messages between them.
  EXPECT_EQ(capture.lines().size(), 2u);
}

// Size 600 with fourteen wide letters and five lines needs more than 2048 pixels both ways. The
// picture is cut to that limit, while the bounds still report the full size of the text.
TEST_F(TextRendererTest, PicturesNeverExceed2048Pixels) {
  const RenderedText result = renderer->render("WWWWWWWWWWWWWW\nW\nW\nW\nW", styleOf(600), 100000, 100000);
  EXPECT_EQ(result.image.width, 2048);
  EXPECT_EQ(result.image.height, 2048);
  EXPECT_GT(result.contentBounds.width, 2048);
  EXPECT_GT(result.contentBounds.height, 2048);
}

// ---------------------------------------------------------------------------------------------
// Fonts and the cache.

TEST_F(TextRendererTest, ApplicationFontNameDrawsLikeTheDefaultFamilies) {
  TextStyle named = styleOf(30);
  // This name stands for the application's families, so the pixels must equal those of a style
  // with no family at all.
  named.family = "Bitstream Cyberbit";
  EXPECT_EQ(renderer->render("Sudoku", named).image.pixels, renderer->render("Sudoku", styleOf(30)).image.pixels);
}

TEST_F(TextRendererTest, UnknownFamilyFallsBackToTheApplicationFamilies) {
  TextStyle unknown = styleOf(30, 0, TextAlign::Left, "ar");
  unknown.family = "No Such Family Qwx";
  // Latin, Arabic and Han in one string need several of the fallback families, so a fallback that
  // stopped at the first one would leave missing glyphs.
  const RenderedText result = renderer->render("Sudoku سودوكو 数独", unknown);
  EXPECT_EQ(result.unknownGlyphs, 0);
  EXPECT_GT(inkPixelCount(result.image), 500);
}

// The fonts are opened by the first text drawn, not by the renderer's construction (a start
// draws its first frame before any text); the missing families are told then, once.
TEST(TextRendererFonts, OpensTheFontsAndLogsEachMissingFamilyOnceAtTheFirstText) {
  // Created before the renderer, so that anything logged during construction would be seen.
  platform::testing::LogCapture capture{platform::log::level()};
  TextRenderer renderer({"Noto Sans", "No Such Family Qwx"});
  EXPECT_FALSE(renderer.fontsOpened());
  EXPECT_TRUE(capture.lines().empty());
  // An empty text has nothing to lay out: still no fonts.
  EXPECT_EQ(renderer.render("", styleOf(20)).image.width, 1);
  EXPECT_FALSE(renderer.fontsOpened());
  EXPECT_TRUE(capture.lines().empty());

  const RenderedText first = renderer.render("Sudoku", styleOf(20));
  EXPECT_TRUE(renderer.fontsOpened());
  EXPECT_EQ(first.unknownGlyphs, 0);
  EXPECT_GT(inkPixelCount(first.image), 50);
  // The installed family is not mentioned, and the missing one appears once.
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[TextRenderer] font family 'No Such Family Qwx' is not "
                                                       "installed; falling back"}));
  // A different text, so the cache cannot answer and the fonts are really used a second time. The
  // count of messages must still be one.
  EXPECT_GT(inkPixelCount(renderer.render("Sudoku again", styleOf(20)).image), 50);
  EXPECT_EQ(capture.lines().size(), 1u);
}

// Opened late, the fonts draw what a renderer that has drawn before draws.
TEST(TextRendererFonts, FirstTextDrawsAsAnyLaterOne) {
  // The second argument of 0 switches the cache off, so both renderers lay the text out
  // themselves. This one draws something else first and is thereby past its first use.
  TextRenderer warm(applicationFamilies(), 0);
  ASSERT_GT(inkPixelCount(warm.render("warm", styleOf(20)).image), 0);
  TextRenderer fresh(applicationFamilies(), 0);
  const TextStyle style = styleOf(26, 0x336699, TextAlign::Center, "ar");
  EXPECT_EQ(fresh.render("سودوكو Sudoku", style).image.pixels, warm.render("سودوكو Sudoku", style).image.pixels);
}

TEST_F(TextRendererTest, CacheReturnsTheSamePixelsForTheSameRequest) {
  TextRenderer uncached(applicationFamilies(), 0);
  const TextStyle style = styleOf(28, 0x884422, TextAlign::Center, "ja");
  const std::string text = "数独 cache check";
  // The shared renderer may already hold texts from other tests, so the count is compared with its
  // earlier value. The text must be one that no other test draws in this style.
  const std::size_t before = renderer->cachedCount();
  const RenderedText first = renderer->render(text, style);
  const RenderedText again = renderer->render(text, style);
  // Two requests add one entry, so the second was answered from the first. This needs free room in
  // the cache, as an eviction would keep the count level.
  EXPECT_EQ(renderer->cachedCount(), before + 1);
  EXPECT_EQ(first.image.pixels, again.image.pixels);
  EXPECT_EQ(first.contentBounds, again.contentBounds);
  // A fresh layout agrees with the stored one, and a renderer without a cache keeps nothing.
  EXPECT_EQ(uncached.render(text, style).image.pixels, first.image.pixels);
  EXPECT_EQ(uncached.cachedCount(), 0u);
}

}  // namespace

namespace {

// The picture averaged over blocks of `factor` x `factor` pixels.
Image shrunk(const Image& image, int factor) {
  // The division drops rows and columns that do not fill a whole block. The pictures passed in
  // below are exact multiples, so nothing is lost there.
  Image out(image.width / factor, image.height / factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx) sum += image.at(x * factor + dx, y * factor + dy)[c];
        // The mean is rounded down. With a factor of 2, two pixels of 255 and two of 0 give 510 /
        // 4 = 127.
        out.at(x, y)[c] = static_cast<std::uint8_t>(sum / (factor * factor));
      }
  return out;
}

}  // namespace

// A text drawn at 2 or 3 pixels per unit is the same layout in a picture exactly that many times
// as large: averaged back down it is the 1x picture, and every measure stays the same.
TEST_F(TextRendererTest, ScaledRenderingIsTheSameLayoutAtMorePixels) {
  const TextStyle style = styleOf(26, 0x000000, TextAlign::Center);
  const std::string text = "Choose game mode\nJeu rapide";
  // Drawn without a scale argument, this is the picture at one pixel per unit that the others are
  // measured against.
  const RenderedText unit = renderer->render(text, style, 300, 200);
  for (int scale : {2, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const RenderedText scaled = renderer->render(text, style, 300, 200, scale);
    EXPECT_EQ(scaled.scale, scale);
    EXPECT_EQ(scaled.image.width, unit.image.width * scale);
    EXPECT_EQ(scaled.image.height, unit.image.height * scale);
    // Bounds, ascent and line count are in layout units, so they must be equal and not merely
    // proportional. Code that places the text need not know the scale.
    EXPECT_EQ(scaled.contentBounds, unit.contentBounds);
    EXPECT_EQ(scaled.ascent, unit.ascent);
    EXPECT_EQ(scaled.lineCount, unit.lineCount);
    const Image down = shrunk(scaled.image, scale);
    double difference = 0;
    // Starts at the alpha byte and compares alpha alone: the text is black, so its shape is found
    // there and nowhere else.
    for (std::size_t i = 3; i < down.pixels.size(); i += 4)
      difference += std::abs(down.pixels[i] - unit.image.pixels[i]);
    // The mean difference per pixel must stay below 8 of 255. Edges are smoothed differently at
    // each scale, so equal pixels cannot be expected, but shifted glyphs would go well past this.
    EXPECT_LT(difference / (down.width * down.height), 8) << "not the same glyphs in the same places";
    // Ink grows with the area, by 4 at scale 2 and by 9 at scale 3. Three quarters of that is
    // required, since the unit picture has relatively more faint edge pixels. A result merely
    // placed in a larger picture would fail.
    EXPECT_GT(inkPixelCount(scaled.image), inkPixelCount(unit.image) * scale * scale * 3 / 4);
  }
  // The single transparent pixel of an empty text is scaled too and becomes two pixels wide.
  EXPECT_EQ(renderer->render("", style, 300, 200, 2).image.width, 2);
}

TEST_F(TextRendererTest, ScalesOutsideOneToFourAreLoggedAndClamped) {
  // Values below 1 and NaN become 1, and 9 becomes 4. The result has to report the scale that was
  // used, because callers need it to turn pixels into units.
  const struct {
    double asked;
    double used;
  } cases[] = {{0.5, 1}, {0, 1}, {-2, 1}, {std::nan(""), 1}, {9, 4}};
  for (const auto& c : cases) {
    // A new capture for every case starts with no lines, so the count of one belongs to this call.
    platform::testing::LogCapture capture{platform::log::level()};
    EXPECT_EQ(renderer->render("Sudoku", styleOf(20), 200, 100, c.asked).scale, c.used) << c.asked;
    ASSERT_EQ(capture.lines().size(), 1u) << c.asked;
    EXPECT_NE(capture.lines()[0].find("[TextRenderer] text scale"), std::string::npos);
  }
}
