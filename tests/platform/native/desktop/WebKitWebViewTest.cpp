/*
 * Runs the web views against a real engine on an X display and skips without one. A test starts
 * the maker of the views, creates a view, gives it a page and polls the maker until a listener, a
 * navigation rule or a script answer reports back. Pages come as text, from a temporary folder or
 * from a local port that refuses connections, so no outside server is needed. Drawing is checked
 * on pixels of composed frames, and the embedded case on the X server's own idea of window places
 * and focus.
 */
#include <gtest/gtest.h>

// After GoogleTest: Xlib defines None, a name GoogleTest uses.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Look.h"
#include "platform/native/desktop/GtkPump.h"
#include "platform/native/desktop/WebKitWebViews.h"
#include "support/TempFolder.h"

using namespace platform::native;
using platform::Image;
using platform::Rect;

namespace {

// An empty variable counts as no display, just like an unset one.
bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// A port on this machine nobody listens on: bound once by us, then closed.
int closedPort() {
  // The zeroed address asks for port 0, which lets the kernel pick a free one; getsockname then
  // tells which. The socket never listens, and after the close a connection to that port is
  // refused at once instead of timing out.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Allows 3 steps either way per channel, so 0x33 (51) accepts 48 to 54. Alpha is not compared.
bool near(const std::uint8_t* pixel, int r, int g, int b) {
  return std::abs(pixel[0] - r) <= 3 && std::abs(pixel[1] - g) <= 3 && std::abs(pixel[2] - b) <= 3;
}

class WebKitWebViewTest : public ::testing::Test {
 protected:
  // Null until start() succeeds, so a test has to call that before it creates or polls anything.
  std::unique_ptr<WebKitWebViews> views;

  // `window` null: views off screen.
  bool start(SDL_Window* window = nullptr) {
    // The order counts: GTK is prepared for the window first, then initialised through the pump,
    // and the views are made last. The pump here is a temporary, used just for the result of
    // init().
    WebKitWebViews::prepareGtk(window);
    if (!GtkPump().init()) return false;
    views = std::make_unique<WebKitWebViews>(window);
    return true;
  }
  void SetUp() override {
    if (!haveDisplay()) GTEST_SKIP() << "no display: the web engine draws on one (run under xvfb-run)";
  }

  // Polls the views until `done` holds; false when the (generous) deadline passes first.
  bool pollUntil(const std::function<bool()>& done) {
    // The condition is asked before the first poll, so one that already holds returns without
    // polling. The deadline is looked at between polls and does not interrupt one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      views->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Turns the asynchronous answer into a return value by polling until the callback has run. An
  // empty optional means the script failed; a script that yields nothing gives the text "null"
  // instead.
  std::optional<std::string> evaluate(WebView& view, const std::string& script) {
    bool answered = false;
    std::optional<std::string> result;
    view.evaluate(script, [&](std::optional<std::string> json) {
      result = std::move(json);
      answered = true;
    });
    EXPECT_TRUE(pollUntil([&] { return answered; })) << script;
    return result;
  }
  // Loads `html` and waits for the page to finish.
  void loadAndWait(WebView& view, const std::string& html) {
    // The listener is set before the load, so the notice cannot be missed, and taken away at the
    // end because it refers to this local counter.
    int loads = 0;
    view.setLoadListener([&](const std::string&) { ++loads; });
    view.loadHTML(html);
    ASSERT_TRUE(pollUntil([&] { return loads > 0; }));
    view.setLoadListener(nullptr);
  }
};

TEST_F(WebKitWebViewTest, ADocumentGivenAsTextLoadsAndScriptsAnswerInJson) {
  ASSERT_TRUE(start());
  auto view = views->create({0, 0, 320, 240});
  std::vector<std::string> loaded;
  view->setLoadListener([&](const std::string& url) { loaded.push_back(url); });
  view->loadHTML("<html><head><title>How to play</title></head><body>Rows</body></html>");
  EXPECT_TRUE(loaded.empty());  // never from inside the call
  ASSERT_TRUE(pollUntil([&] { return !loaded.empty(); }));
  // A document given as text has no address of its own and is reported under this one.
  EXPECT_EQ(loaded[0], "about:blank");
  EXPECT_EQ(view->location(), "about:blank");
  EXPECT_EQ(view->title(), "How to play");
  EXPECT_FALSE(view->isLoading());
  // Answers are JSON, so a string comes back with its quotes.
  EXPECT_EQ(evaluate(*view, "document.title"), "\"How to play\"");
  EXPECT_EQ(evaluate(*view, "({rows: 9, cells: [1, 2]})"), "{\"rows\":9,\"cells\":[1,2]}");
  // An undefined value becomes JSON null, while the thrown error on the next line gives no value
  // at all.
  EXPECT_EQ(evaluate(*view, "undefined"), "null");
  EXPECT_EQ(evaluate(*view, "noSuchFunction()"), std::nullopt);

  // Loaded again from its text, not the engine's empty reload of a text document.
  ASSERT_EQ(evaluate(*view, "document.body.textContent = 'changed'; 1"), "1");
  // The body was changed by script just above. Reading "Rows" again after the reload proves that
  // the original text was used, not the changed page or an empty one.
  view->reload();
  ASSERT_TRUE(pollUntil([&] { return loaded.size() == 2; }));
  EXPECT_EQ(evaluate(*view, "document.body.textContent"), "\"Rows\"");

  // Views may outlive their maker: they go inert.
  views.reset();
  // The view is still held by the test after its maker is gone. Its calls have to stay harmless:
  // empty address, empty picture, and a load that does not start.
  EXPECT_EQ(view->location(), "");
  EXPECT_TRUE(view->snapshot().empty());
  view->loadURL("file:///nowhere.html");
  EXPECT_FALSE(view->isLoading());
}

// The pages are drawn in the game's look: their style sheets see it as prefers-color-scheme,
// and a page on show follows a change of it.
TEST_F(WebKitWebViewTest, PagesSeeTheGamesLookAsTheirPreferredColourScheme) {
  ASSERT_TRUE(start());
  auto view = views->create({0, 0, 320, 240});
  // An ASSERT inside the helper ends just the helper, so the macro is needed to stop the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(loadAndWait(*view,
                                      "<html><head><style>body{background:#fbf8ee}"
                                      "@media (prefers-color-scheme:dark){body{background:#242a32}}</style></head>"
                                      "<body>Rows</body></html>"));
  auto background = [&] { return evaluate(*view, "getComputedStyle(document.body).backgroundColor"); };
  auto dark = [&] { return evaluate(*view, "matchMedia('(prefers-color-scheme: dark)').matches"); };
  EXPECT_EQ(dark(), "false");
  EXPECT_EQ(background(), "\"rgb(251, 248, 238)\"");
  // Goes there, back and there again, so that both directions of the change are seen on a page
  // that is already loaded.
  for (const platform::Look look : {platform::Look::Dark, platform::Look::Light, platform::Look::Dark}) {
    platform::LookState::set(look, platform::ColourPalette());
    const std::string expected = look == platform::Look::Dark ? "true" : "false";
    // The new look reaches the page some time after the call, so the query is repeated until it
    // agrees.
    EXPECT_TRUE(pollUntil([&] { return dark() == expected; })) << platform::lookName(look);
    // The style sheet's colours in decimal: #242a32 is 36, 42, 50 and #fbf8ee is 251, 248, 238.
    EXPECT_EQ(background(), look == platform::Look::Dark ? "\"rgb(36, 42, 50)\"" : "\"rgb(251, 248, 238)\"");
  }
  // The look is shared by the whole process; the tests that follow expect the light one.
  platform::LookState::set(platform::Look::Light, platform::ColourPalette());
}

TEST_F(WebKitWebViewTest, ALocalPageLoadsWithTheFilesNextToIt) {
  ASSERT_TRUE(start());
  test_support::TempFolder folder("webviews");
  test_support::TempFolder::writeFile(
      folder / "pages/rules.html",
      "<!doctype html><html lang=\"ja\"><head><link rel=\"stylesheet\" "
      "href=\"rules.css\"></head><body><img id=\"grid\" src=\"grid.svg\"></body></html>");
  // The page names this file and the picture by relative address, so they are found only if the
  // page is loaded with its folder as the base.
  test_support::TempFolder::writeFile(folder / "pages/rules.css", "body { background: rgb(0, 0, 255); }");
  test_support::TempFolder::writeFile(folder / "pages/grid.svg",
                                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"17\" height=\"9\"></svg>");
  const std::string url = "file://" + (folder / "pages/rules.html").string();

  auto view = views->create({0, 0, 320, 240});
  std::vector<WebNavigation> asked;
  view->setNavigationRule([&](const WebNavigation& navigation) {
    asked.push_back(navigation);
    return WebView::Verdict::Allow;
  });
  std::string loaded;
  view->setLoadListener([&](const std::string& address) { loaded = address; });
  view->loadURL(url);
  // Loading is reported from the call itself, before the first poll.
  EXPECT_TRUE(view->isLoading());
  ASSERT_TRUE(pollUntil([&] { return !loaded.empty(); }));
  EXPECT_EQ(loaded, url);
  EXPECT_EQ(view->location(), url);
  ASSERT_EQ(asked.size(), 1u);  // the first load asks too
  EXPECT_EQ(asked[0].url, url);
  EXPECT_TRUE(asked[0].mainFrame);
  EXPECT_FALSE(asked[0].byUser);
  EXPECT_FALSE(asked[0].newWindow);
  EXPECT_EQ(evaluate(*view, "document.documentElement.lang"), "\"ja\"");
  EXPECT_EQ(evaluate(*view, "getComputedStyle(document.body).backgroundColor"), "\"rgb(0, 0, 255)\"");
  // 17 is the width written into the picture's file, so this answer shows that the picture was
  // really read.
  EXPECT_EQ(evaluate(*view, "document.getElementById('grid').naturalWidth"), "17");
}

TEST_F(WebKitWebViewTest, AMissingPageIsAnErrorOfTheMainFrameAndItsListenerMayDropTheView) {
  ASSERT_TRUE(start());
  test_support::TempFolder folder("webviews");
  const std::string url = "file://" + (folder / "missing.html").string();
  auto view = views->create({0, 0, 320, 240});
  std::vector<WebLoadError> errors;
  bool loaded = false;
  view->setLoadListener([&](const std::string&) { loaded = true; });
  view->setErrorListener([&](const WebLoadError& error) {
    // The error is copied before the view is dropped, so the checks below work on the test's own
    // copy.
    errors.push_back(error);
    view.reset();  // the owner lets go of the view from inside its notice
  });
  view->loadURL(url);
  ASSERT_TRUE(pollUntil([&] { return !errors.empty(); }));
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(errors[0].url, url);
  EXPECT_TRUE(errors[0].mainFrame);
  EXPECT_FALSE(errors[0].message.empty());
  // One more round after the view is gone: neither a late load notice nor a second error may
  // arrive.
  views->poll();
  EXPECT_FALSE(loaded);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(WebKitWebViewTest, AFrameWhoseServerRefusesIsAFrameErrorAndThePageStillLoads) {
  ASSERT_TRUE(start());
  // Nobody listens on this port, so the frame fails quickly while the page around it does not
  // depend on it.
  const std::string frameURL = "http://127.0.0.1:" + std::to_string(closedPort()) + "/mobile/feedback/send.do?x=1";
  auto view = views->create({0, 0, 320, 240});
  std::vector<WebLoadError> errors;
  std::vector<WebNavigation> asked;
  int loads = 0;
  view->setErrorListener([&](const WebLoadError& error) { errors.push_back(error); });
  view->setLoadListener([&](const std::string&) { ++loads; });
  view->setNavigationRule([&](const WebNavigation& navigation) {
    asked.push_back(navigation);
    return WebView::Verdict::Allow;
  });
  view->loadHTML("<html><body><iframe src=\"" + frameURL + "\"></iframe></body></html>");
  // The order of the frame's error and the page's load notice is left open, so both are awaited.
  ASSERT_TRUE(pollUntil([&] { return !errors.empty() && loads > 0; }));
  EXPECT_EQ(errors[0].url, frameURL);
  EXPECT_FALSE(errors[0].mainFrame);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(view->location(), "about:blank");
  ASSERT_EQ(asked.size(), 1u);  // the document given as text is not asked about
  EXPECT_EQ(asked[0].url, frameURL);
  EXPECT_FALSE(asked[0].mainFrame);
  EXPECT_FALSE(asked[0].byUser);
}

TEST_F(WebKitWebViewTest, TheRuleDecidesLinksOfThePageOfItsFramesAndNewWindows) {
  ASSERT_TRUE(start());
  const std::string base = "http://127.0.0.1:" + std::to_string(closedPort());
  auto view = views->create({0, 0, 320, 240});
  std::vector<WebNavigation> asked;
  std::vector<WebLoadError> errors;
  view->setErrorListener([&](const WebLoadError& error) { errors.push_back(error); });
  view->setNavigationRule([&](const WebNavigation& navigation) {
    asked.push_back(navigation);
    // Gives two different verdicts to the clicks below: new windows are sent outside, everything
    // else is refused.
    return navigation.newWindow ? WebView::Verdict::OpenOutside : WebView::Verdict::Refuse;
  });
  // The frame's content sits in the page itself, so the frame loads without the port and shares
  // the page's origin. That is what lets the scripts below reach into frames[0].
  loadAndWait(*view, "<html><body><a id=\"go\" href=\"" + base +
                         "/away\">away</a><a id=\"out\" target=\"_blank\" href=\"" + base +
                         "/shop\">shop</a><iframe srcdoc=\"<a id='in' href='" + base +
                         "/inner'>in</a><form id='send' action='" + base +
                         "/send'><input name='q' value='1'></form>\"></iframe></body></html>");

  struct Click {
    const char* script;
    std::string url;
    bool mainFrame;
    bool newWindow;
  };
  // The form is sent with GET, so its field is appended to the address: q with value 1 gives
  // "/send?q=1".
  const Click clicks[] = {
      {"document.getElementById('go').click(); 1", base + "/away", true, false},
      {"document.getElementById('out').click(); 1", base + "/shop", true, true},
      {"frames[0].document.getElementById('in').click(); 1", base + "/inner", false, false},
      {"frames[0].document.getElementById('send').requestSubmit(); 1", base + "/send?q=1", false, false},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.script);
    // Emptied before each click, so that the first entry belongs to the click under test.
    asked.clear();
    ASSERT_EQ(evaluate(*view, click.script), "1");
    // The script's answer and the rule's question travel separately, so having the one does not
    // mean the other has come.
    ASSERT_TRUE(pollUntil([&] { return !asked.empty(); }));
    EXPECT_EQ(asked[0].url, click.url);
    EXPECT_EQ(asked[0].mainFrame, click.mainFrame);
    EXPECT_EQ(asked[0].newWindow, click.newWindow);
    EXPECT_TRUE(asked[0].byUser);
  }
  // Refused or sent outside, nothing moved: the page and its frame are where they were.
  EXPECT_EQ(evaluate(*view, "location.href + ' ' + frames[0].location.href"), "\"about:blank about:srcdoc\"");
  EXPECT_EQ(view->location(), "about:blank");
  // A refusal is a decision, not a failed load, and must not reach the error listener.
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(WebKitWebViewTest, HiddenThenShownThePageKeepsItsScrollAndWhatWasTyped) {
  ASSERT_TRUE(start());
  auto view = views->create({0, 0, 320, 240});
  loadAndWait(*view,
              "<html><body style=\"margin:0\"><input id=\"name\"><div style=\"height:4000px\"></div></body></html>");
  // The page is 4000 pixels high in a view of 240, so 700 is within its scroll range. The last
  // expression is the script's answer.
  ASSERT_EQ(evaluate(*view, "document.getElementById('name').value = 'Ana'; window.scrollTo(0, 700); window.scrollY"),
            "700");
  view->setVisible(false);
  EXPECT_FALSE(view->visible());
  // Scripts have to go on working while the view is hidden.
  EXPECT_EQ(evaluate(*view, "document.getElementById('name').value"), "\"Ana\"");
  view->setVisible(true);
  EXPECT_TRUE(view->visible());
  EXPECT_EQ(evaluate(*view, "[window.scrollY, document.getElementById('name').value]"), "[700,\"Ana\"]");
}

TEST_F(WebKitWebViewTest, SnapshotsShowThePageAndComposeAtTheViewportClipped) {
  ASSERT_TRUE(start());
  auto view = views->create({20, 30, 120, 80});
  loadAndWait(*view, "<html><body style=\"margin:0;background:#3366cc\"></body></html>");
  Image picture;
  // The engine paints in its own time: early pictures can be empty or blank, so the middle of the
  // 120 by 80 view is watched until it has the page's colour.
  ASSERT_TRUE(pollUntil([&] {
    picture = view->snapshot();
    return !picture.empty() && near(picture.at(60, 40), 0x33, 0x66, 0xcc);
  }));
  EXPECT_EQ(picture.width, 120);
  EXPECT_EQ(picture.height, 80);
  EXPECT_EQ(picture.at(0, 0)[3], 255);
  EXPECT_TRUE(near(picture.at(119, 79), 0x33, 0x66, 0xcc));

  auto redFrame = [] {
    Image frame(200, 200);
    for (int i = 0; i < 200 * 200; ++i) {
      frame.pixels[i * 4] = 255;
      frame.pixels[i * 4 + 3] = 255;
    }
    return frame;
  };
  Image frame = redFrame();
  views->composeOnto(frame);
  // The viewport starts at (20, 30) and measures 120 by 80, so it covers x 20 to 139 and y 30 to
  // 109. Two opposite corners have to show the page, and the pixels one step outside them the red
  // frame.
  EXPECT_TRUE(near(frame.at(20, 30), 0x33, 0x66, 0xcc));
  EXPECT_TRUE(near(frame.at(139, 109), 0x33, 0x66, 0xcc));
  EXPECT_TRUE(near(frame.at(19, 30), 255, 0, 0));
  EXPECT_TRUE(near(frame.at(20, 29), 255, 0, 0));
  EXPECT_TRUE(near(frame.at(140, 109), 255, 0, 0));
  EXPECT_TRUE(near(frame.at(139, 110), 255, 0, 0));

  // Partly off the frame: what is inside is drawn, the rest left out.
  view->setViewport({150, 170, 100, 60});
  // The new size arrives with a later painting, so both size and last pixel are awaited. The
  // picture keeps its full 100 by 60, although only 50 by 30 of it fits into the 200 by 200 frame.
  ASSERT_TRUE(pollUntil([&] {
    picture = view->snapshot();
    return picture.width == 100 && picture.height == 60 && near(picture.at(99, 59), 0x33, 0x66, 0xcc);
  }));
  frame = redFrame();
  views->composeOnto(frame);
  EXPECT_TRUE(near(frame.at(199, 199), 0x33, 0x66, 0xcc));
  EXPECT_TRUE(near(frame.at(150, 170), 0x33, 0x66, 0xcc));
  EXPECT_TRUE(near(frame.at(149, 199), 255, 0, 0));

  // The stage sits further in the frame (a wide window): the page is drawn from there.
  view->setViewport({20, 30, 120, 80});
  ASSERT_TRUE(pollUntil([&] {
    picture = view->snapshot();
    return picture.width == 120 && picture.height == 80 && near(picture.at(119, 79), 0x33, 0x66, 0xcc);
  }));
  // The origin is added to the viewport: 50 + 20 and 10 + 30 put the page's corner at (70, 40),
  // and its last pixel at (189, 119).
  views->setStageOrigin({50, 10});
  // Moving the page's window makes the engine paint it again, part by part: the composition is
  // checked once the far corner is painted.
  ASSERT_TRUE(pollUntil([&] {
    // A fresh frame for each attempt, or pixels of an earlier composition would be taken for new
    // ones.
    frame = redFrame();
    views->composeOnto(frame);
    return near(frame.at(189, 119), 0x33, 0x66, 0xcc);
  }));
  EXPECT_TRUE(near(frame.at(70, 40), 0x33, 0x66, 0xcc));
  EXPECT_TRUE(near(frame.at(69, 40), 255, 0, 0));
  EXPECT_TRUE(near(frame.at(190, 119), 255, 0, 0));
  EXPECT_TRUE(near(frame.at(189, 120), 255, 0, 0));
  views->setStageOrigin({0, 0});

  // A hidden view is not drawn.
  view->setVisible(false);
  frame = redFrame();
  views->composeOnto(frame);
  EXPECT_TRUE(near(frame.at(199, 199), 255, 0, 0));
}

// The game's own window on the X server (the tests' environment says dummy: this one needs X11).
class GameWindow {
 public:
  GameWindow() {
    // SDL reads the variable when its video part starts, so it has to be set before that.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // An early return leaves the fields null or zero. The test recognises that by the zero xid,
    // and the destructor skips what was not made.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("game", 0, 0, 480, 360, SDL_WINDOW_SHOWN);
    if (!window) return;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
      xid = info.info.x11.window;
      display = info.info.x11.display;
    }
  }
  ~GameWindow() {
    // The renderer belongs to the window, so it goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Puts back the driver that later tests in this process expect.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  // SDL's window events since the last call.
  std::vector<Uint8> windowEvents() {
    std::vector<Uint8> events;
    SDL_Event event;
    // Empties the whole queue and keeps the window events alone, so a call also serves to forget
    // what happened before.
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT) events.push_back(event.window.event);
    }
    return events;
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ::Window xid = 0;
  Display* display = nullptr;
};

// Position is relative to the parent window, as X reports it. The defaults are values that a
// placed view does not have.
struct Geometry {
  ::Window parent = 0;
  int x = -1, y = -1;
  unsigned width = 0, height = 0;
  bool mapped = false;
};

Geometry geometryOf(Display* display, ::Window window) {
  Geometry g;
  ::Window root = 0, *children = nullptr;
  unsigned count = 0;
  // Asked for the parent alone, but Xlib also allocates the list of children, which has to be
  // freed when there is one.
  XQueryTree(display, window, &root, &g.parent, &children, &count);
  if (children) XFree(children);
  unsigned border = 0, depth = 0;
  XGetGeometry(display, window, &root, &g.x, &g.y, &g.width, &g.height, &border, &depth);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  // Viewable means mapped with all its ancestors mapped too, so this is also false while the game
  // window is not shown.
  g.mapped = attributes.map_state == IsViewable;
  return g;
}

// Presses the pointer's button on the page as GTK hands it over.
void pressOn(unsigned long viewWindow) {
  // Finds the toplevel with the given X id and emits the press on its child directly, without
  // moving the real pointer. Toplevels that have no X window yet are passed over.
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    GdkWindow* gdk = gtk_widget_get_window(window);
    if (!gdk || GDK_WINDOW_XID(gdk) != viewWindow) continue;
    GtkWidget* page = gtk_bin_get_child(GTK_BIN(window));
    GdkEvent* event = gdk_event_new(GDK_BUTTON_PRESS);
    // Freeing the event releases its window, so the event needs a reference of its own.
    event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(page)));
    event->button.button = 1;
    event->button.x = 10;
    event->button.y = 10;
    event->button.time = GDK_CURRENT_TIME;
    gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gboolean handled = FALSE;
    g_signal_emit_by_name(page, "button-press-event", event, &handled);
    gdk_event_free(event);
  }
  // Releases the list, not the windows in it.
  g_list_free(windows);
}

}  // namespace

TEST_F(WebKitWebViewTest, InTheGameWindowAViewIsAChildAtItsViewportAndClickingItKeepsTheGameActive) {
  GameWindow game;
  if (!game.xid) GTEST_SKIP() << "no X11 window: " << SDL_GetError();
  ASSERT_TRUE(start(game.window));
  if (!WebKitWebViews::canShowIn(game.window)) GTEST_SKIP() << "GTK does not run on the game's X11 display";
  auto view = views->create({40, 50, 200, 100});
  loadAndWait(*view, "<html><body style=\"margin:0;background:#00ff00\"><input id=\"name\"></body></html>");
  const unsigned long child = WebKitWebViews::nativeWindowOf(*view);
  ASSERT_NE(child, 0u);

  // Waits until parent, place, size and visibility are all right in the same reading. XSync makes
  // sure that the server has handled the requests sent so far on this connection.
  auto at = [&](int x, int y, unsigned w, unsigned h) {
    return pollUntil([&] {
      XSync(game.display, False);
      const Geometry g = geometryOf(game.display, child);
      return g.parent == game.xid && g.x == x && g.y == y && g.width == w && g.height == h && g.mapped;
    });
  };
  EXPECT_TRUE(at(40, 50, 200, 100));
  view->setViewport({60, 10, 150, 90});
  EXPECT_TRUE(at(60, 10, 150, 90));
  view->setVisible(false);
  EXPECT_TRUE(pollUntil([&] {
    XSync(game.display, False);
    return !geometryOf(game.display, child).mapped;
  }));
  view->setVisible(true);
  EXPECT_TRUE(at(60, 10, 150, 90));
  // The stage centred in a wider window: the page moves with it.
  views->setStageOrigin({120, 0});
  // The origin moves the view by 120, from 60 to 180, and leaves its size alone.
  EXPECT_TRUE(at(180, 10, 150, 90));

  // The player clicks into the page: it takes the keys, and the game never hears it lost the focus.
  XSetInputFocus(game.display, game.xid, RevertToParent, CurrentTime);
  XSync(game.display, False);
  views->poll();
  // Throws away the events of the set-up, so that the check after the click sees just what the
  // click caused.
  game.windowEvents();
  pressOn(child);
  ASSERT_TRUE(pollUntil([&] { return views->ownsFocus(); }));
  XSync(game.display, False);
  // A focus notice would come through the X server, so it gets a moment to arrive before its
  // absence is taken as proof.
  SDL_Delay(50);
  SDL_PumpEvents();
  for (Uint8 event : game.windowEvents()) EXPECT_NE(event, SDL_WINDOWEVENT_FOCUS_LOST);

  // A click on the game's own part gives the keys back to it.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = SDL_GetWindowID(game.window);
  press.button.button = SDL_BUTTON_LEFT;
  // The press is put straight into SDL's queue, so no real pointer is needed; the focus is
  // expected to change while the views are polled.
  SDL_PushEvent(&press);
  EXPECT_TRUE(pollUntil([&] { return !views->ownsFocus(); }));
  ::Window focus = 0;
  int revert = 0;
  // Asks the X server itself, so the answer does not rest on what the views believe.
  XGetInputFocus(game.display, &focus, &revert);
  EXPECT_EQ(focus, game.xid);
  // The views belong to the fixture and would outlive the local game window they sit in, so they
  // are let go here, before that window is destroyed.
  view.reset();
  views.reset();
}
