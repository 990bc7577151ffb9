#include <gtest/gtest.h>

#include "platform/native/headless/ScriptedAlertDialog.h"
#include "platform/testing/LogCapture.h"

using namespace platform::native;

TEST(ScriptedAlertDialog, AnswersTheOldestAlertWithTheChosenButton) {
  ScriptedAlertDialog dialog;
  std::vector<std::string> answers;
  dialog.show("Advanced - Hard", "You have an unfinished game.", {"New Game", "Continue"},
              [&](int i) { answers.push_back("level " + std::to_string(i)); });
  dialog.show("Quit Game", "Are you sure?", {"No", "Yes"},
              [&](int i) { answers.push_back("exit " + std::to_string(i)); });

  ASSERT_TRUE(dialog.isShowing());
  EXPECT_EQ(dialog.pending(), (Alert{"Advanced - Hard", "You have an unfinished game.", {"New Game", "Continue"}}));
  ASSERT_TRUE(dialog.answer(1));
  EXPECT_EQ(dialog.pending()->title, "Quit Game");
  ASSERT_TRUE(dialog.answer(0));
  EXPECT_FALSE(dialog.isShowing());
  EXPECT_FALSE(dialog.pending());
  EXPECT_EQ(answers, (std::vector<std::string>{"level 1", "exit 0"}));
  EXPECT_EQ(dialog.history().size(), 2u);
}

TEST(ScriptedAlertDialog, AButtonThatIsNotThereAnswersNothing) {
  platform::testing::LogCapture log{platform::log::level()};
  ScriptedAlertDialog dialog;
  int calls = 0;
  dialog.show("Title", "Message", {"A", "B"}, [&](int) { ++calls; });
  for (int index : {-1, 2, 7}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(dialog.answer(index));
    EXPECT_TRUE(dialog.isShowing());
  }
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.contains("[AlertDialog] no button 2 on alert 'Title'"));
  EXPECT_TRUE(dialog.answer(1));
  EXPECT_FALSE(dialog.answer(0));
}

TEST(ScriptedAlertDialog, AnAlertWithoutButtonsGetsOk) {
  ScriptedAlertDialog dialog;
  int answer = -1;
  dialog.show("Title", "Message", {}, [&](int i) { answer = i; });
  EXPECT_EQ(dialog.pending()->buttons, (std::vector<std::string>{"OK"}));
  ASSERT_TRUE(dialog.answer(0));
  EXPECT_EQ(answer, 0);
}

TEST(ScriptedAlertDialog, AnAlertShownByAnAnswerWaitsBehindTheOthers) {
  ScriptedAlertDialog dialog;
  dialog.show("first", "", {"OK"}, [&](int) { dialog.show("third", "", {"OK"}, nullptr); });
  dialog.show("second", "", {"OK"}, nullptr);
  ASSERT_TRUE(dialog.answer(0));
  EXPECT_EQ(dialog.pending()->title, "second");
  ASSERT_TRUE(dialog.answer(0));
  EXPECT_EQ(dialog.pending()->title, "third");
}
