/*
 * Drives a grouped list with synthetic touches and frame time and checks row layout, label widths,
 * selection, scrolling and rebuilds that happen during a tap. The fixture builds a list of four
 * groups at y 100 on the host's stage, so a stage y is the list's y plus 100. The label renderer,
 * the item callbacks and a CHANGE listener record into vectors, which the tests compare with what
 * they expect. Item indices skip headers and run on across groups, while an item's value is a
 * separate number. Tests that build another list take the fixture's one off the stage before they
 * touch the new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/Log.h"
#include "platform/scene/Image.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestHost.h"
#include "platform/ui/GroupedList.h"
#include "platform/ui/ListChangeEvent.h"
#include "platform/ui/ToggleSwitch.h"

using platform::Rect;
using platform::testing::TestHost;
namespace scene = platform::scene;
namespace ui = platform::ui;

namespace {

// One label request as the list made it, kept so that a test can check the width offered and
// whether the text was for a header.
struct TextCall {
  std::string text;
  double maxWidth;
  bool header;
};

// The settings list's shape: 80-unit headers with 10 below, 90-unit items, 38 at each side,
// the switch 16 back from the far end.
ui::ListRowStyle itemStyle() {
  ui::ListRowStyle style;
  style.background = ui::BackgroundSkin::plain(0xF0F0F0);
  style.height = 90;
  style.paddingLeft = style.paddingRight = 38;
  // Counts on top of the side padding: in a 640 wide row a 138 wide switch starts at 640 - 38 - 16
  // - 138 = 448.
  style.accessoryInset = 16;
  return style;
}

ui::ListRowStyle headerStyle() {
  ui::ListRowStyle style;
  style.background = ui::BackgroundSkin::plain(0x806040);
  style.height = 60;
  style.paddingLeft = style.paddingRight = 38;
  // Taken from inside the 60, not added to it: a 24 high label is centred in the upper 50, at y
  // 13, and the next row starts at 60.
  style.paddingBottom = 10;
  return style;
}

// The host is declared first and so destroyed last, after the fixture's own references to controls
// that were built on its juggler.
struct ListFixture : ::testing::Test {
  TestHost host;
  std::vector<TextCall> textCalls;
  std::shared_ptr<ui::ToggleSwitch> sound;
  std::shared_ptr<ui::GroupedList> list;
  // Item indices taken from CHANGE events, with -1 for a cleared selection.
  std::vector<int> changes;
  // Values of the items whose own callback ran: "Rules" gives 3 here but index 2 in changes.
  std::vector<int> selectedCallbacks;

  // Labels 12 units a character, 24 high, never wider than offered.
  ui::TextRendererFactory recordingRenderer() {
    return [this](const std::string& text, double maxWidth, bool header) -> scene::DisplayObjectPtr {
      textCalls.push_back({text, maxWidth, header});
      // "Rules" is 5 x 12 = 60 wide. The 12.0 makes both arguments of std::min doubles, which it
      // needs to deduce one type.
      auto label =
          std::make_shared<scene::Quad>(std::min(maxWidth, 12.0 * text.size()), 24, header ? 0xFFFFFF : 0x000000);
      // The quad holds no text, so its name carries it; tests read it back to tell which row they
      // have.
      label->setName(text);
      return label;
    };
  }

  ui::ListItem item(std::string label, int value, scene::DisplayObjectPtr accessory = nullptr) {
    // The value is captured by copy, so the callback still records the right number after the item
    // has been moved into the list.
    return {std::move(label), value, std::move(accessory), [this, value] { selectedCallbacks.push_back(value); }};
  }

  void SetUp() override {
    sound = std::make_shared<ui::ToggleSwitch>(
        host.app().juggler(),
        ui::ToggleSwitchSkin{uitest::solid(138, 58, 0x30B030), uitest::solid(140, 58, 0xB03030),
                             uitest::solid(58, 60, 0xFFFFFF)},
        true);
    list = std::make_shared<ui::GroupedList>(host.app().juggler(), 640, 860, recordingRenderer());
    // Styles go in before the groups, so that the labels are requested with these paddings and
    // textCalls holds no offer made for another width.
    list->setItemStyle(itemStyle());
    list->setHeaderStyle(headerStyle());
    // The empty title gives no header row, so "Extra" directly follows "Rules". Indices run 0 to 5
    // while the values are 1, 2, 3, 4, 6 and 8, which keeps a mix-up of the two from passing.
    list->setGroups({{"Did you like this App?", {item("I Liked it!", 1), item("Send Comments", 2)}},
                     {"Help", {item("Rules", 3)}},
                     {"", {item("Extra", 4)}},
                     {"Options", {item("Sounds", 6, sound), item("v1.0.3", 8)}}});
    list->setY(100);
    // The cast relies on the list raising CHANGE as a ListChangeEvent. The switch inside a row
    // raises CHANGE too, and a tap on it must add nothing here.
    list->addEventListener(scene::events::CHANGE, [this](scene::Event& e) {
      changes.push_back(static_cast<ui::ListChangeEvent&>(e).selectedIndex());
    });
    host.stage().addChild(list);
  }
};

TEST_F(ListFixture, HeadersAndRowsStackInOrderWithTheirOwnHeights) {
  struct Expected {
    ui::ListRow::Kind kind;
    const char* label;
    double y;
  };
  using K = ui::ListRow::Kind;
  // A row's y is the sum of the heights above it: "Help" sits at 60 + 90 + 90 = 240, and "Rules"
  // 60 further down.
  const Expected expected[] = {
      {K::Header, "Did you like this App?", 0},
      {K::Item, "I Liked it!", 60},
      {K::Item, "Send Comments", 150},
      {K::Header, "Help", 240},
      {K::Item, "Rules", 300},
      {K::Item, "Extra", 390},  // no header row
      {K::Header, "Options", 480},
      {K::Item, "Sounds", 540},
      {K::Item, "v1.0.3", 630},
  };
  const auto& rows = list->rows();
  // Stops here on a mismatch, because the loop below indexes expected by the number of rows.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->kind(), expected[i].kind) << i;
    EXPECT_EQ(rows[i]->label()->name(), expected[i].label) << i;
    EXPECT_DOUBLE_EQ(rows[i]->y(), expected[i].y) << i;
  }
  EXPECT_EQ(list->itemCount(), 6);
  // Index 4 counts items alone; among the rows, headers included, "Sounds" is at 7.
  EXPECT_EQ(list->item(4)->value, 6);
  EXPECT_EQ(list->itemRow(4)->accessory(), sound);

  // Labels are offered the row less its paddings, and less the switch and its inset.
  for (const auto& call : textCalls) {
    // Comes to 410 for "Sounds" and 564 for the other texts, headers included.
    const double room = call.text == "Sounds" ? 640 - 76 - 138 - 16 : 640 - 76;
    EXPECT_DOUBLE_EQ(call.maxWidth, room) << call.text;
    EXPECT_EQ(call.header, call.text == "Help" || call.text == "Options" || call.text == "Did you like this App?")
        << call.text;
  }
}

// One reading direction with the x positions it should give, measured inside the row.
struct Direction {
  const char* name;
  bool rightToLeft;
  double rulesLabelX;  // "Rules": 60 wide
  double switchX;
  double headerLabelX;  // "Help": 48 wide
};

class ListDirections : public ListFixture, public ::testing::WithParamInterface<Direction> {};

TEST_P(ListDirections, LabelsAndAccessoriesTakeTheirSides) {
  const auto& d = GetParam();
  list->setRightToLeft(d.rightToLeft);
  // Looked up after the direction is set, so the checks use the rows the list holds now.
  const auto rules = list->itemRow(2), sounds = list->itemRow(4);
  // The label is centred in the row's height: (90 - 24) / 2 = 33.
  EXPECT_EQ(rules->label()->getBounds(rules.get()), (Rect{d.rulesLabelX, 33, 60, 24}));
  // The switch is on, so its 138 wide track counts for the width; the 60 high thumb sets the
  // height, giving y (90 - 60) / 2 = 15.
  EXPECT_EQ(sound->getBounds(sounds.get()), (Rect{d.switchX, 15, 138, 60}));
  // This index counts headers: one header and two items come before "Help".
  const auto help = list->rows()[3];
  EXPECT_EQ(help->label()->getBounds(help.get()), (Rect{d.headerLabelX, 13, 48, 24}));  // above the 10 below
  // The label stays clear of the switch on its own side.
  const Rect label = sounds->label()->getBounds(sounds.get()), accessory = sound->getBounds(sounds.get());
  EXPECT_TRUE(label.intersection(accessory).isEmpty());
}

// Right to left mirrors the sums: "Rules" ends 38 before the right edge, at x 542, and the switch
// starts at 38 + 16 = 54.
INSTANTIATE_TEST_SUITE_P(Both, ListDirections,
                         ::testing::Values(Direction{"LeftToRight", false, 38, 640 - 38 - 138 - 16, 38},
                                           Direction{"RightToLeft", true, 640 - 38 - 60, 38 + 16, 640 - 38 - 48}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ListFixture, ATappedRowIsReportedAndSelectedAndItsAccessoryKeepsItsOwnTaps) {
  // "Rules" covers 300 to 390 in the list, so 345 is its middle.
  host.tap(300, 100 + 345);  // "Rules"
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_EQ(selectedCallbacks, (std::vector<int>{3}));
  EXPECT_EQ(list->selectedItem()->value, 3);
  EXPECT_TRUE(list->itemRow(2)->isSelected());

  host.tap(300, 100 + 270);  // the "Help" header
  EXPECT_EQ(changes.size(), 1u);

  // The switch spans x 448 to 586 in a row that covers 540 to 630, so this touch lands on it and x
  // 100 further down does not.
  host.tap(500, 100 + 585);  // the switch on the "Sounds" row
  EXPECT_FALSE(sound->isSelected());
  EXPECT_EQ(changes.size(), 1u);

  host.tap(100, 100 + 585);  // the same row beside the switch
  EXPECT_EQ(changes, (std::vector<int>{2, 4}));
  EXPECT_FALSE(sound->isSelected());
  EXPECT_FALSE(list->itemRow(2)->isSelected());

  host.tap(100, 100 + 585);  // again: still reported, so the row can be chosen twice
  EXPECT_EQ(changes, (std::vector<int>{2, 4, 4}));

  // The second call finds nothing selected and must stay silent: one -1 is expected, and no item
  // callback runs for a cleared selection.
  list->clearSelection();
  list->clearSelection();
  EXPECT_EQ(changes, (std::vector<int>{2, 4, 4, -1}));
  EXPECT_EQ(list->selectedItem(), nullptr);
  EXPECT_EQ(selectedCallbacks, (std::vector<int>{3, 6, 6}));
}

TEST_F(ListFixture, RowsScrollAndADragOverThemChoosesNothing) {
  auto shortList = std::make_shared<ui::GroupedList>(host.app().juggler(), 640, 300, recordingRenderer());
  shortList->setItemStyle(itemStyle());
  shortList->setHeaderStyle(headerStyle());
  std::vector<ui::ListItem> many;
  // Twelve rows of 90 under a 60 header make 1140, well over the 300 high list, so there is room
  // to scroll.
  for (int i = 0; i < 12; ++i) many.push_back(item("Item " + std::to_string(i), i));
  shortList->setGroups({{"Many", std::move(many)}});
  std::vector<int> chosen;
  shortList->addEventListener(scene::events::CHANGE, [&](scene::Event& e) {
    chosen.push_back(static_cast<ui::ListChangeEvent&>(e).selectedIndex());
  });
  list->removeFromParent();
  // This list stays at y 0, so stage and list coordinates agree in the touches below.
  host.stage().addChild(shortList);

  host.drag(300, 280, 300, 100);
  // Lets the movement finish before the position is read, since the expected row is computed from
  // it.
  host.advance(0.5);
  const double position = shortList->scroller()->verticalScrollPosition();
  EXPECT_GT(position, 100);
  EXPECT_TRUE(chosen.empty());
  host.tap(300, 150);
  ASSERT_EQ(chosen.size(), 1u);
  // The header scrolls along with the rows, so its 60 comes off after the position is added. At
  // position 170, for example, (150 + 170 - 60) / 90 gives row 2.
  EXPECT_EQ(chosen[0], static_cast<int>((150 + position - 60) / 90));
}

TEST_F(ListFixture, MissingTextsAreLoggedAndTheRowsStillWork) {
  // Set up before the lists are built, because the missing renderer is reported on construction:
  // its line comes first although noText gets its groups last, and it comes once for two rows.
  platform::testing::LogCapture log{platform::log::level()};
  auto noText = std::make_shared<ui::GroupedList>(host.app().juggler(), 640, 400, nullptr);
  auto gaps = std::make_shared<ui::GroupedList>(
      host.app().juggler(), 640, 400,
      [](const std::string&, double, bool) -> scene::DisplayObjectPtr { return nullptr; });
  gaps->setGroups({{"Help", {item("Rules", 3)}}});
  noText->setItemStyle(itemStyle());
  noText->setGroups({{"", {item("Rules", 3), item("Sounds", 6)}}});

  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[GroupedList] no text renderer; rows show no text",
                                                   "[GroupedList] the text renderer gave nothing for 'Help'",
                                                   "[GroupedList] the text renderer gave nothing for 'Rules'"}));
  list->removeFromParent();
  host.stage().addChild(noText);
  ASSERT_EQ(noText->rows().size(), 2u);
  EXPECT_EQ(noText->rows()[0]->label(), nullptr);
  // The second row starts at 90, so a row without a label keeps its full height.
  EXPECT_DOUBLE_EQ(noText->rows()[1]->y(), 90);
  std::vector<int> chosen;
  noText->addEventListener(scene::events::CHANGE, [&](scene::Event& e) {
    chosen.push_back(static_cast<ui::ListChangeEvent&>(e).selectedIndex());
  });
  // The list is at y 0 and its second row covers 90 to 180.
  host.tap(300, 130);
  EXPECT_EQ(chosen, (std::vector<int>{1}));
}

TEST_F(ListFixture, ACallbackThatReplacesTheListDuringItsTapIsSafe) {
  // The callback replaces the groups that hold the very item it belongs to, while it is still
  // running.
  list->setGroups({{"", {{"Reload", 1, nullptr, [this] { list->setGroups({{"", {item("Fresh", 2)}}}); }}}}});
  host.tap(300, 145);
  ASSERT_EQ(list->rows().size(), 1u);
  EXPECT_EQ(list->rows()[0]->label()->name(), "Fresh");
  // The event still reports index 0 of the tapped row, although that row has already been
  // replaced.
  EXPECT_EQ(changes, (std::vector<int>{0}));
  // A second tap on the same spot must reach the new row; "Reload" records no value of its own, so
  // the 2 can come only from "Fresh".
  host.tap(300, 145);
  EXPECT_EQ(selectedCallbacks, (std::vector<int>{2}));
}

TEST_F(ListFixture, ATapThatRebuildsTheListTwiceKeepsTheTappedRowUntilItsTouchIsDone) {
  // The item's callback replaces the groups and a change listener restyles the list: two
  // rebuilds while the tapped row's touch is still travelling up the tree.
  list->setGroups({{"", {{"Reload", 1, nullptr, [this] { list->setGroups({{"", {item("Fresh", 2)}}}); }}}}});
  list->addEventListener(scene::events::CHANGE, [this](scene::Event&) { list->setItemStyle(itemStyle()); });
  // Held weakly so that the test itself doesn't keep the row alive; the check below makes sure
  // there was a row to begin with.
  const std::weak_ptr<ui::ListRow> tapped = list->itemRow(0);
  ASSERT_FALSE(tapped.expired());
  int rowAliveAtStage = 0, touchesAtStage = 0;
  // The stage is the top of the tree, so this listener sees the touch after the row and the list
  // have handled it, with both rebuilds done by the time the touch ends.
  host.stage().addEventListener(scene::events::TOUCH, [&](scene::Event&) {
    ++touchesAtStage;
    if (!tapped.expired()) ++rowAliveAtStage;
  });
  host.tap(300, 145);
  EXPECT_EQ(touchesAtStage, 2);   // began and ended both reach the stage
  EXPECT_EQ(rowAliveAtStage, 2);  // the row outlives the delivery that replaced it
  EXPECT_TRUE(tapped.expired()) << "a replaced row should go once its touch is over";
  ASSERT_EQ(list->rows().size(), 1u);
  EXPECT_EQ(list->rows()[0]->label()->name(), "Fresh");
  // Restyling inside the listener rebuilds the rows but raises no further CHANGE, which would
  // otherwise call that listener again.
  EXPECT_EQ(changes, (std::vector<int>{0}));
}

}  // namespace
