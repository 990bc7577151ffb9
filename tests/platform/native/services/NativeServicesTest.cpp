#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/native/desktop/GtkAlertDialog.h"
#include "platform/native/desktop/GtkPump.h"
#include "platform/native/desktop/SdlClipboard.h"
#include "platform/native/desktop/WebKitWebViews.h"
#include "platform/native/desktop/XdgLinkOpener.h"
#include "platform/native/desktop/XdgMailComposer.h"
#include "platform/native/headless/RecordingClipboard.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/native/headless/RecordingMailComposer.h"
#include "platform/native/headless/RecordingWebView.h"
#include "platform/native/headless/ScriptedAlertDialog.h"
#include "platform/native/services/NativeServices.h"
#include "platform/testing/LogCapture.h"

using namespace platform::native;

namespace {

struct BackendCase {
  const char* name;
  bool headless;
  bool supplyDialog;
  bool recorded;  // recording link opener and clipboard; else xdg-open and SDL's
};

const BackendCase kBackendCases[] = {
    {"headless", true, false, true},
    {"headless with a test's dialog", true, true, true},
    {"desktop with a test's dialog", false, true, false},
};

// GTK starts once per process, so which of the display tests runs depends on the display.
bool gtkStarts() { return GtkPump().init(); }

}  // namespace

TEST(NativeServices, EachBackendBringsItsOwnPartsAndUsesASuppliedDialog) {
  for (const auto& c : kBackendCases) {
    SCOPED_TRACE(c.name);
    platform::testing::LogCapture log{platform::log::level()};
    ScriptedAlertDialog supplied;
    auto services = makeNativeServices({c.headless, nullptr, c.supplyDialog ? &supplied : nullptr});
    ASSERT_NE(services, nullptr);

    if (c.supplyDialog) {
      EXPECT_EQ(&services->alerts(), &supplied);
    } else {
      EXPECT_NE(dynamic_cast<ScriptedAlertDialog*>(&services->alerts()), nullptr);
    }
    services->alerts().show("Quit Game", "Are you sure?", {"No", "Yes"}, nullptr);
    EXPECT_EQ(supplied.isShowing(), c.supplyDialog);
    EXPECT_TRUE(services->alerts().isShowing());

    if (c.recorded) {
      EXPECT_NE(dynamic_cast<RecordingLinkOpener*>(&services->links()), nullptr);
      EXPECT_NE(dynamic_cast<RecordingClipboard*>(&services->clipboard()), nullptr);
      EXPECT_NE(dynamic_cast<RecordingMailComposer*>(&services->mail()), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<XdgLinkOpener*>(&services->links()), nullptr);
      EXPECT_NE(dynamic_cast<SdlClipboard*>(&services->clipboard()), nullptr);
      EXPECT_NE(dynamic_cast<XdgMailComposer*>(&services->mail()), nullptr);
    }
    // A link the desktop refuses to hand on (so nothing is started), and the recorder reports opened.
    std::optional<bool> opened;
    services->links().open("javascript:alert(1)", [&](bool ok) { opened = ok; });
    EXPECT_FALSE(opened);
    services->poll();
    EXPECT_EQ(opened, c.recorded);
  }
}

TEST(NativeServices, HeadlessPagesAreDrawnOffScreenWhenADisplayIsThereAndOnlyRecordedWithTheEngineOff) {
  const char* display = std::getenv("DISPLAY");
  const bool drawable = display && *display && gtkStarts();
  for (bool webEngine : {false, true}) {
    SCOPED_TRACE(webEngine ? "engine on" : "engine off");
    platform::testing::LogCapture log{platform::log::level()};
    auto services = makeNativeServices({true, nullptr, nullptr, webEngine});
    const bool engine = webEngine && drawable;
    EXPECT_EQ(services->webViews().rendersPages(), engine);
    EXPECT_EQ(dynamic_cast<WebKitWebViews*>(&services->webViews()) != nullptr, engine);
    EXPECT_EQ(dynamic_cast<RecordingWebViews*>(&services->webViews()) != nullptr, !engine);
    EXPECT_EQ(log.has("[WebViews] no web engine here; pages will not show"), webEngine && !engine);
    if (!engine) continue;
    // The services' own turn pumps the engine: a page loads with nothing else driving GTK.
    auto view = services->webViews().create({0, 0, 100, 100});
    bool loaded = false;
    view->setLoadListener([&](const std::string&) { loaded = true; });
    view->loadHTML("<p>rules</p>");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!loaded && std::chrono::steady_clock::now() < deadline) {
      services->poll();
      g_usleep(5000);
    }
    EXPECT_TRUE(loaded);
  }
}

TEST(NativeServices, WithoutADisplayTheDesktopsAlertsAreScripted) {
  if (gtkStarts()) GTEST_SKIP() << "a display is available";
  platform::testing::LogCapture log{platform::log::level()};
  auto services = makeNativeServices({false, nullptr, nullptr});
  auto* scripted = dynamic_cast<ScriptedAlertDialog*>(&services->alerts());
  ASSERT_NE(scripted, nullptr);
  EXPECT_NE(dynamic_cast<XdgLinkOpener*>(&services->links()), nullptr);
  int answer = -1;
  services->alerts().show("Title", "Message", {"A", "B"}, [&](int i) { answer = i; });
  services->poll();
  EXPECT_TRUE(services->alerts().isShowing());  // waits, as a headless one does
  ASSERT_TRUE(scripted->answer(1));
  EXPECT_EQ(answer, 1);
}

TEST(NativeServices, OnADisplayTheDesktopsAlertsAreGtkDialogsOverTheWindowAnsweredFromPoll) {
  if (!gtkStarts()) GTEST_SKIP() << "no display (run under xvfb-run to check the GTK dialog)";
  SDL_Window* game = nullptr;
  unsigned long gameX11 = 0;
#ifdef GDK_WINDOWING_X11
  // The game window on the same X display (the tests' environment asks SDL for none).
  if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
    ASSERT_EQ(SDL_VideoInit("x11"), 0) << SDL_GetError();
    game = SDL_CreateWindow("game", 0, 0, 320, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(game, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(game, &info));
    gameX11 = info.info.x11.window;
  }
#endif
  {
    auto services = makeNativeServices({false, game, nullptr});
    auto* gtkAlerts = dynamic_cast<GtkAlertDialog*>(&services->alerts());
    ASSERT_NE(gtkAlerts, nullptr);
    // Pages live inside an X11 game window.
    EXPECT_EQ(services->webViews().rendersPages(), game != nullptr);
    std::vector<int> answers;
    services->alerts().show("Quit Game", "Are you sure?", {"No", "Yes"}, [&](int i) { answers.push_back(i); });
    GtkWidget* widget = gtkAlerts->currentWidget();
    ASSERT_NE(widget, nullptr);
#ifdef GDK_WINDOWING_X11
    if (game) {
      GdkAtom type = nullptr;
      gint format = 0, length = 0;
      guchar* data = nullptr;
      ASSERT_TRUE(gdk_property_get(gtk_widget_get_window(widget), gdk_atom_intern("WM_TRANSIENT_FOR", FALSE),
                                   gdk_atom_intern("WINDOW", FALSE), 0, 1, FALSE, &type, &format, &length, &data));
      ASSERT_EQ(format, 32);
      // Format-32 properties come as longs.
      EXPECT_EQ(static_cast<unsigned long>(*reinterpret_cast<long*>(data)), gameX11);
      g_free(data);
    }
#endif
    gtk_dialog_response(GTK_DIALOG(widget), 1);
    EXPECT_TRUE(answers.empty());
    for (int i = 0; i < 200 && answers.empty(); ++i) {
      services->poll();
      g_usleep(5000);
    }
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_FALSE(services->alerts().isShowing());
  }
  if (game) {
    SDL_DestroyWindow(game);
    SDL_VideoQuit();
  }
}

// What uses GTK first: an alert shown, or the question whether pages show.
class GtkOnFirstUse : public ::testing::TestWithParam<const char*> {};

TEST_P(GtkOnFirstUse, TheDesktopStartsGtkOnlyThen) {
  if (GtkPump().isReady()) GTEST_SKIP() << "GTK was started by an earlier test of this process";
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
  platform::testing::LogCapture log{platform::log::level()};
  auto services = makeNativeServices({false, nullptr, nullptr});
  services->poll();
  EXPECT_FALSE(GtkPump().isReady());  // made and polled, nothing shown yet
  EXPECT_NE(dynamic_cast<GtkAlertDialog*>(&services->alerts()), nullptr);
  EXPECT_FALSE(services->alerts().isShowing());
  if (std::string(GetParam()) == "alert") {
    services->alerts().show("Quit Game", "Are you sure?", {"No", "Yes"}, nullptr);
    EXPECT_TRUE(services->alerts().isShowing());
  } else {
    // No X11 game window to show pages in: they only record, and that is said once.
    EXPECT_FALSE(services->webViews().rendersPages());
    EXPECT_FALSE(services->webViews().rendersPages());
    EXPECT_EQ(log.count("[WebViews] no web engine here; pages will not show"), 1);
  }
  EXPECT_TRUE(GtkPump().isReady());
}

INSTANTIATE_TEST_SUITE_P(FirstUse, GtkOnFirstUse, ::testing::Values("alert", "page"));
