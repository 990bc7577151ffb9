/*
 * Checks the GTK alert dialog from the outside: a test shows an alert, runs the pump and looks at
 * what the button callback received. The fixture tries to start GTK before each test, and the
 * result decides which tests skip. Without a display the answers come from the pump alone; with
 * one, the tests read the live widgets, answer through GTK's response or close calls and wait for
 * the callback. The dialog is built on the fixture's pump, so the pump has to be initialised first
 * and has to outlive it.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "platform/native/desktop/GtkAlertDialog.h"
#include "platform/native/desktop/GtkPump.h"
#include "platform/testing/LogCapture.h"

#include <string>
#include <vector>

using namespace platform::native;

// GTK is set up once per process, so which of the next tests runs depends on the display:
// without one (the usual headless run) the fallback is checked, with one (xvfb-run) the dialog.
class GtkAlertDialogTest : public ::testing::Test {
 protected:
  // Lives as long as the fixture, so it outlives the dialogs, which are locals of the test bodies.
  GtkPump pump;
  bool haveDisplay = false;
  void SetUp() override { haveDisplay = pump.init(); }
  // Gives up quietly after 200 rounds of 5 ms, about a second plus the pumping itself. The caller
  // has to check the condition afterwards, since a timeout is not reported.
  void pumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      pump.pump();
      g_usleep(5000);
    }
  }
};

TEST_F(GtkAlertDialogTest, WithoutADisplayTheLastButtonAnswersFromThePump) {
  if (haveDisplay) GTEST_SKIP() << "a display is available";
  platform::testing::LogCapture log{platform::log::level()};
  GtkAlertDialog dialog(pump);
  std::vector<int> answers;
  // With two buttons the last one has index 1, which is the answer expected without a display.
  dialog.show("Classic - Easy", "You have an unfinished game.", {"New Game", "Continue"},
              [&](int i) { answers.push_back(i); });
  // Shown while the first alert is unanswered, so it has to wait its turn. Adding 10 tells the
  // callbacks apart: its only button, index 0, is recorded as 10.
  dialog.show("Second", "", {"OK"}, [&](int i) { answers.push_back(10 + i); });
  EXPECT_TRUE(dialog.isShowing());
  EXPECT_TRUE(answers.empty());  // never from inside show()
  EXPECT_TRUE(log.contains("[AlertDialog] no display for the alert 'Classic - Easy'"));
  // One round of the pump answers one alert: {1} after this call, {1, 10} after the next.
  pump.pump();
  EXPECT_EQ(answers, (std::vector<int>{1}));
  pump.pump();
  EXPECT_EQ(answers, (std::vector<int>{1, 10}));
  EXPECT_FALSE(dialog.isShowing());
  EXPECT_FALSE(pump.ownsFocus());
}

TEST_F(GtkAlertDialogTest, ButtonsAnswerFromThePumpAndClosingCountsAsTheLast) {
  if (!haveDisplay) GTEST_SKIP() << "no display (run under xvfb-run to check the GTK dialog)";
  GtkAlertDialog dialog(pump);
  std::vector<int> answers;
  // Multi-byte text, to show that the title reaches the widget byte for byte.
  const std::string arabic =
      "\xd9\x84\xd8\xb9\xd8\xa8\xd8\xa9 \xd8\xba\xd9\x8a\xd8\xb1 "
      "\xd9\x85\xd9\x86\xd8\xaa\xd9\x87\xd9\x8a\xd8\xa9";
  // The underscore in the first button is deliberate: GTK would swallow it if the label were read
  // as a mnemonic.
  dialog.show(arabic, "\xe6\x95\xb0\xe7\x8b\xac", {"New_Game", "Continue"}, [&](int i) { answers.push_back(i); });
  pump.pump();
  GtkWidget* widget = dialog.currentWidget();
  ASSERT_NE(widget, nullptr);
  gchar* text = nullptr;
  // The property is handed out as a fresh copy, hence the g_free below.
  g_object_get(widget, "text", &text, nullptr);
  EXPECT_EQ(std::string(text), arabic);
  g_free(text);
  // Response ids are the button indexes, so id 0 finds the first button.
  GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), 0);
  ASSERT_NE(button, nullptr);
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
  ASSERT_TRUE(GTK_IS_LABEL(label));
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "New_Game");  // not a mnemonic

  // GTK emits the response signal inside this call, so an answer given directly from the handler
  // would already be in the list on the next line.
  gtk_dialog_response(GTK_DIALOG(widget), 0);
  EXPECT_TRUE(answers.empty());  // not from inside GTK's signal
  pumpUntil([&] { return !answers.empty(); });
  EXPECT_EQ(answers, (std::vector<int>{0}));
  EXPECT_FALSE(dialog.isShowing());

  // The same dialog object is used for a second alert. Closing its window presses no button, so
  // index 1, the last of the two, has to stand in for it.
  dialog.show("Quit Game", "Sure?", {"No", "Yes"}, [&](int i) { answers.push_back(i); });
  ASSERT_NE(dialog.currentWidget(), nullptr);
  // As the window's close button does.
  gtk_window_close(GTK_WINDOW(dialog.currentWidget()));
  pumpUntil([&] { return answers.size() == 2; });
  EXPECT_EQ(answers, (std::vector<int>{0, 1}));
}

namespace {

// The value of the label's attribute of `type` (language, family or weight), empty when it has none.
std::string labelAttribute(GtkWidget* label, PangoAttrType type) {
  // The list still belongs to the label and is not released here; the iterator below is ours to
  // destroy.
  PangoAttrList* list = gtk_label_get_attributes(GTK_LABEL(label));
  if (!list) return {};
  std::string value;
  PangoAttrIterator* it = pango_attr_list_get_iterator(list);
  do {
    if (PangoAttribute* attribute = pango_attr_iterator_get(it, type)) {
      // The struct behind an attribute depends on its type, so the cast has to match. Whatever is
      // neither language nor family is read as an integer: a bold weight comes out as "700".
      value = type == PANGO_ATTR_LANGUAGE
                  ? pango_language_to_string(reinterpret_cast<PangoAttrLanguage*>(attribute)->value)
              : type == PANGO_ATTR_FAMILY ? reinterpret_cast<PangoAttrString*>(attribute)->value
                                          : std::to_string(reinterpret_cast<PangoAttrInt*>(attribute)->value);
      // The first range that has the attribute decides; a different value further along the text
      // is not seen.
      break;
    }
  } while (pango_attr_iterator_next(it));
  pango_attr_iterator_destroy(it);
  return value;
}

// The family of the font Pango chose for the label's first glyphs.
std::string firstRunFamily(GtkWidget* label) {
  // A new iterator stands on the first run. An empty line has no run, and the result is then an
  // empty string.
  PangoLayoutIter* it = pango_layout_get_iter(gtk_label_get_layout(GTK_LABEL(label)));
  PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
  std::string family;
  if (run) {
    // The run's font is the one left after fallback, which can differ from the families asked for.
    // The family name belongs to the description, so it is copied before the description is freed.
    PangoFontDescription* description = pango_font_describe(run->item->analysis.font);
    family = pango_font_description_get_family(description);
    pango_font_description_free(description);
  }
  pango_layout_iter_free(it);
  return family;
}

// The order matters to the caller: first the labels of the message area, title then message, then
// the button labels by response id. Two buttons therefore give four labels, with the title at 0
// and the message at 1.
std::vector<GtkWidget*> labelsOf(GtkWidget* dialog, int buttons) {
  std::vector<GtkWidget*> labels;
  GList* texts =
      gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))));
  for (GList* l = texts; l; l = l->next) {
    if (GTK_IS_LABEL(l->data)) labels.push_back(GTK_WIDGET(l->data));
  }
  // Frees the list alone; the widgets stay with their container.
  g_list_free(texts);
  for (int i = 0; i < buttons; ++i) {
    labels.push_back(gtk_bin_get_child(GTK_BIN(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), i))));
  }
  return labels;
}

}  // namespace

TEST_F(GtkAlertDialogTest, TheDialogSpeaksTheGamesLanguageWhateverTheSystemsDirection) {
  if (!haveDisplay) GTEST_SKIP() << "no display (run under xvfb-run to check the GTK dialog)";
  // As on a system in a right-to-left language: only the game's language may decide.
  gtk_widget_set_default_direction(GTK_TEXT_DIR_RTL);
  // Each row pairs the game's language code with what the widgets have to show. The two codes need
  // not be equal: "zh" has to arrive in Pango as "zh-cn".
  const struct {
    const char* language;
    std::string title;  // starts with the glyphs whose font is checked
    const char* pangoLanguage;
    GtkTextDirection direction;
    const char* font;
  } cases[] = {
      {"ar", "\xd9\x84\xd8\xb9\xd8\xa8\xd8\xa9 \xd8\xac\xd8\xaf\xd9\x8a\xd8\xaf\xd8\xa9", "ar", GTK_TEXT_DIR_RTL,
       "Noto Sans Arabic"},
      // The same Han characters: the language alone chooses the regional forms' font.
      {"zh", "\xe7\x9b\xb4\xe9\xaa\xa8", "zh-cn", GTK_TEXT_DIR_LTR, "Noto Sans CJK SC"},
      {"ja", "\xe7\x9b\xb4\xe9\xaa\xa8", "ja", GTK_TEXT_DIR_LTR, "Noto Sans CJK JP"},
      {"en", "Classic - Easy", "en", GTK_TEXT_DIR_LTR, "Noto Sans"},
  };
  // One dialog serves all rows, so a language left over from the row before would be noticed.
  GtkAlertDialog dialog(pump);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    dialog.setLanguage(c.language);
    bool answered = false;
    dialog.show(c.title, c.title, {"New Game", "Continue"}, [&](int) { answered = true; });
    GtkWidget* widget = dialog.currentWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(gtk_widget_get_direction(widget), c.direction);
    const auto labels = labelsOf(widget, 2);
    ASSERT_EQ(labels.size(), 4u) << "title, message and two buttons";
    for (GtkWidget* label : labels) {
      EXPECT_EQ(labelAttribute(label, PANGO_ATTR_LANGUAGE), c.pangoLanguage) << gtk_label_get_text(GTK_LABEL(label));
      EXPECT_EQ(gtk_widget_get_direction(label), c.direction) << gtk_label_get_text(GTK_LABEL(label));
      // The attribute holds a list of family names, so the test looks for one name inside it.
      EXPECT_NE(labelAttribute(label, PANGO_ATTR_FAMILY).find("Noto Sans Arabic"), std::string::npos)
          << "the game's own families, its Arabic font among them";
    }
    EXPECT_FALSE(labelAttribute(labels[0], PANGO_ATTR_WEIGHT).empty()) << "the title stays bold";
    // Title and message are given the same text, so the same font is expected for both.
    EXPECT_EQ(firstRunFamily(labels[0]), c.font);
    EXPECT_EQ(firstRunFamily(labels[1]), c.font);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(gtk_widget_get_direction(gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), i)), c.direction);
    }
    // The button row is mirrored in a right-to-left language.
    pumpUntil([&] { return gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_width(widget) > 1; });
    // Positions mean something only once the window is mapped and laid out, which the wait above
    // ensures. In a right-to-left row button 0 has to lie to the right of button 1.
    GtkAllocation first, second;
    gtk_widget_get_allocation(gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), 0), &first);
    gtk_widget_get_allocation(gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), 1), &second);
    if (c.direction == GTK_TEXT_DIR_RTL) {
      EXPECT_GT(first.x, second.x);
    } else {
      EXPECT_LT(first.x, second.x);
    }
    // The alert is answered before the next row, as a new one would otherwise queue behind it.
    gtk_dialog_response(GTK_DIALOG(widget), 0);
    pumpUntil([&] { return answered; });
    ASSERT_TRUE(answered);
  }
  // The default direction holds for the whole process, so it is put back for the tests that
  // follow.
  gtk_widget_set_default_direction(GTK_TEXT_DIR_LTR);
}

#ifdef GDK_WINDOWING_X11
TEST_F(GtkAlertDialogTest, TheDialogIsTransientForTheGameWindow) {
  if (!haveDisplay) GTEST_SKIP() << "no display (run under xvfb-run to check the GTK dialog)";
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "GTK is not on X11";
  // The game window on the same X display (the tests' environment asks SDL for none).
  ASSERT_EQ(SDL_VideoInit("x11"), 0) << SDL_GetError();
  // Hidden is enough: the test needs the window's X id, not its picture.
  SDL_Window* game = SDL_CreateWindow("game", 0, 0, 320, 480, SDL_WINDOW_HIDDEN);
  ASSERT_NE(game, nullptr) << SDL_GetError();
  SDL_SysWMinfo info;
  // SDL reads the version from the struct to know its layout, so it has to be filled in before the
  // call.
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(game, &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  {
    // The inner scope ends the dialog before its parent window is destroyed.
    GtkAlertDialog dialog(pump);
    dialog.setParent(game);
    std::vector<int> answers;
    // Two rounds, because the second alert has to be tied to the game window as well as the first.
    for (const char* title : {"first", "second"}) {
      dialog.show(title, "", {"OK"}, [&](int i) { answers.push_back(i); });
      ASSERT_NE(dialog.currentWidget(), nullptr) << title;
      GdkAtom type = nullptr;
      gint format = 0, length = 0;
      guchar* data = nullptr;
      ASSERT_TRUE(gdk_property_get(gtk_widget_get_window(dialog.currentWidget()),
                                   gdk_atom_intern("WM_TRANSIENT_FOR", FALSE), gdk_atom_intern("WINDOW", FALSE), 0, 1,
                                   FALSE, &type, &format, &length, &data))
          << title;
      ASSERT_EQ(format, 32);
      // Format-32 properties come as longs.
      EXPECT_EQ(static_cast<unsigned long>(*reinterpret_cast<long*>(data)), info.info.x11.window) << title;
      g_free(data);
      gtk_dialog_response(GTK_DIALOG(dialog.currentWidget()), 0);
      // Waits until the alert is gone, so that the next round shows its own widget at once.
      pumpUntil([&] { return !dialog.isShowing(); });
    }
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
  }
  SDL_DestroyWindow(game);
  SDL_VideoQuit();
}
#endif
