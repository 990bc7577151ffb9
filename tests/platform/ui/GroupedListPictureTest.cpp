// The settings-like list drawn with the real text engine, saved as a picture to look at, with
// checks that the texts and the switch land on the side their direction asks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/GroupedList.h"
#include "platform/ui/ToggleSwitch.h"

using platform::testing::TestHost;
namespace scene = platform::scene;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// ROW is the same cream that rowPicture() paints above its line, so a pixel of this colour means
// bare row background.
constexpr std::uint32_t ON_TRACK = 0x3CA03C, ROW = 0xFFFDF5;

// A row card: cream with a thin grey line at the bottom; the centre band stretches.
std::shared_ptr<scene::Texture> rowPicture() {
  platform::Image image(70, 90);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 70; ++x) {
      auto* p = image.at(x, y);
      // The bottom three pixel rows, 87 to 89, form the line.
      const bool line = y >= 87;
      p[0] = line ? 0xB0 : 0xFF, p[1] = line ? 0xB0 : 0xFD, p[2] = line ? 0xB0 : 0xF5, p[3] = 255;
    }
  return scene::Texture::fromImage(std::move(image));
}

struct Language {
  const char* name;
  const char* code;
  bool rightToLeft;
  // The test reads indices 0 to 9 directly, so every language needs all ten texts in this order.
  std::vector<std::string> texts;  // header 1, two items, header 2, one item, header 3, item, version, on, off
};

class GroupedListPicture : public ::testing::TestWithParam<Language> {};

TEST_P(GroupedListPicture, DrawsTheSettingsListWithASwitchOnTheRightSide) {
  const auto& lang = GetParam();
  TestHost host;
  host.stage().setColor(0x6A8CAF);
  text::TextRenderer renderer;
  // Makes the picture for one text; the list receives it as its text source, and the switch labels
  // use it directly. The header flag picks white over black, so passing true for the switch labels
  // makes them white.
  auto draw = [&](const std::string& t, double maxWidth, bool header) -> scene::DisplayObjectPtr {
    text::TextStyle style;
    style.size = 28;
    style.color = header ? 0xFFFFFF : 0x000000;
    style.language = lang.code;
    style.align = lang.rightToLeft ? text::TextAlign::Right : text::TextAlign::Left;
    const auto rendered = renderer.render(t, style, static_cast<int>(maxWidth), 200);
    auto image = std::make_shared<scene::Image>(scene::Texture::fromImage(rendered.image));
    image->setTouchable(false);
    return image;
  };

  // The width of 138 for the on track is used again below to work out where the switch must lie.
  ui::ToggleSwitchSkin skin{uitest::solid(138, 58, ON_TRACK), uitest::solid(140, 58, 0x9A9A9A),
                            uitest::solid(58, 60, 0xD0D4DA)};
  auto sound = std::make_shared<ui::ToggleSwitch>(host.app().juggler(), skin, true);
  const auto& t = lang.texts;
  sound->setOnLabel(draw(t[8], 80, true));
  sound->setOffLabel(draw(t[9], 80, true));

  auto list = std::make_shared<ui::GroupedList>(host.app().juggler(), 640, 860, draw);
  ui::ListRowStyle items;
  // The stretching centre starts at (20, 5) and measures 30 x 80, leaving fixed margins of 20 at
  // the left and right and 5 at the top and bottom. The line starts at y = 87, inside the bottom
  // margin that begins at 85, so stretching doesn't thicken it.
  items.background = ui::BackgroundSkin::nineSlice(rowPicture(), {20, 5, 30, 80});
  items.paddingLeft = items.paddingRight = 38;
  items.accessoryInset = 16;
  ui::ListRowStyle headers;
  headers.background = ui::BackgroundSkin::plain(0x3B5B7B);
  headers.height = 64;
  headers.paddingLeft = headers.paddingRight = 38;
  headers.paddingBottom = 10;
  list->setItemStyle(items);
  list->setHeaderStyle(headers);
  list->setRightToLeft(lang.rightToLeft);
  // The switch is handed over as the accessory of the "Sounds" item. Rows are later looked up by
  // position among the items, counted from zero without headers: "Rules" is 2 and "Sounds" is 3,
  // whatever numbers the items carry here.
  list->setGroups({{t[0], {{t[1], 1, nullptr, {}}, {t[2], 2, nullptr, {}}}},
                   {t[3], {{t[4], 3, nullptr, {}}}},
                   {t[5], {{t[6], 6, sound, {}}, {t[7], 8, nullptr, {}}}}});
  list->setY(80);
  host.stage().addChild(list);

  const auto frame = host.frame();
  // The folder must exist before the frame is saved. Saving comes ahead of the pixel checks, so
  // the picture is there to look at even when one of them fails.
  std::filesystem::create_directories(SUDOKU_TEST_OUTPUT_DIR);
  ASSERT_TRUE(host.saveFrame(std::string(SUDOKU_TEST_OUTPUT_DIR) + "/grouped-list-" + lang.name + ".png"));

  // The switch: 16 back from the far end inside the 38 padding, on the "Sounds" row.
  const auto soundsRow = list->itemRow(3);
  const int rowTop = static_cast<int>(80 + soundsRow->y());
  // Left to right this gives 448, right to left 54. The first check samples 5 pixels inside the
  // track, at x = 453 or 59; the second samples the mirrored spot, at 187 or 581, which must be
  // bare row. The 45 added to the row's top is half the height of the 90 pixel row picture.
  const int switchLeft = lang.rightToLeft ? 38 + 16 : 640 - 38 - 16 - 138;
  EXPECT_TRUE(uitest::near(uitest::pixel(frame, switchLeft + 5, rowTop + 45), ON_TRACK));
  EXPECT_TRUE(uitest::near(uitest::pixel(frame, 640 - switchLeft - 5, rowTop + 45), ROW));

  // Ink of the "Rules" label lies in the half its direction starts from.
  const int rulesTop = static_cast<int>(80 + list->itemRow(2)->y());
  int leftInk = 0, rightInk = 0;
  // Stops short of the row's ends, so neighbouring rows and the line at the bottom stay out of the
  // count.
  for (int y = rulesTop + 10; y < rulesTop + 80; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Compares the packed colour as one number, so red weighs most. Black text falls below the
      // limit, while the cream and the grey line lie far above it.
      if (uitest::pixel(frame, x, y) < 0x404040) (x < 320 ? leftInk : rightInk)++;
    }
  }
  // More than 50 dark pixels shows that the label was really drawn; without this, an empty row
  // would pass the check that the other half has none.
  EXPECT_GT(lang.rightToLeft ? rightInk : leftInk, 50);
  EXPECT_EQ(lang.rightToLeft ? leftInk : rightInk, 0);
}

// The name serves as both the test's suffix and part of the saved file's name, so it must be
// unique: "en" gives grouped-list-en.png.
INSTANTIATE_TEST_SUITE_P(Languages, GroupedListPicture,
                         ::testing::Values(Language{"en",
                                                    "en",
                                                    false,
                                                    {"Did you like this App?", "I Liked it!", "Send Comments", "Help",
                                                     "Rules", "Options", "Sounds", "v1.0.3", "On", "Off"}},
                                           Language{"ar",
                                                    "ar",
                                                    true,
                                                    {"هل أعجبك هذا التطبيق؟", "أعجبني!", "أرسل ملاحظاتك", "مساعدة",
                                                     "القواعد", "خيارات", "الأصوات", "v1.0.3", "تشغيل", "إيقاف"}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
