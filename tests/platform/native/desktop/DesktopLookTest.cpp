// The desktop's light or dark preference: a real D-Bus session bus of the test's own, with a
// small portal served by the test (GDBus), or none; GTK's settings files in a temp folder.

#include "platform/native/desktop/DesktopLook.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/testing/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using platform::Look;
using platform::native::DesktopLook;
using platform::native::gtkSettingsLook;
using platform::native::gtkThemeLook;
namespace fs = std::filesystem;

// A session bus of the test's own: dbus-daemon started for it and stopped with it.
class SessionBus {
 public:
  SessionBus() {
    FILE* out = popen("dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1", "r");
    if (!out) return;
    char line[512];
    if (std::fgets(line, sizeof line, out)) _address = trimmed(line);
    if (std::fgets(line, sizeof line, out)) _pid = std::stoi(trimmed(line));
    pclose(out);
  }
  ~SessionBus() {
    if (_pid > 0) kill(_pid, SIGTERM);
  }
  const std::string& address() const { return _address; }

 private:
  static std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  std::string _address;
  int _pid = 0;
};

constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
    <method name="ReadOne"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
    <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
  </interface>
</node>)";

// The desktop portal's settings, served on its own thread: answers the color-scheme it holds,
// through ReadOne (unless it plays an older portal that knows only Read) and Read, whose value
// comes wrapped in one more variant.
class FakePortal {
 public:
  FakePortal(const std::string& address, unsigned scheme, bool knowsReadOne) : _scheme(scheme), _readOne(knowsReadOne) {
    _context = g_main_context_new();
    _loop = g_main_loop_new(_context, FALSE);
    GError* error = nullptr;
    _connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!_connection) {
      ADD_FAILURE() << "the portal cannot reach the bus: " << (error ? error->message : "?");
      if (error) g_error_free(error);
      return;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {&FakePortal::methodCall, nullptr, nullptr, {}};
    g_main_context_push_thread_default(_context);
    _registration = g_dbus_connection_register_object(_connection, "/org/freedesktop/portal/desktop",
                                                      node->interfaces[0], &vtable, this, nullptr, nullptr);
    g_main_context_pop_thread_default(_context);
    g_dbus_node_info_unref(node);
    _thread = std::thread([this] {
      g_main_context_push_thread_default(_context);
      g_main_loop_run(_loop);
      g_main_context_pop_thread_default(_context);
    });
    GVariant* reply = g_dbus_connection_call_sync(_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (!reply) ADD_FAILURE() << "the portal has no name: " << (error ? error->message : "?");
    if (reply) g_variant_unref(reply);
    if (error) g_error_free(error);
  }
  ~FakePortal() {
    g_main_loop_quit(_loop);
    if (_thread.joinable()) _thread.join();
    if (_connection) {
      g_dbus_connection_unregister_object(_connection, _registration);
      g_dbus_connection_close_sync(_connection, nullptr, nullptr);
      g_object_unref(_connection);
    }
    g_main_loop_unref(_loop);
    g_main_context_unref(_context);
  }

  // Announces a new color-scheme (or a setting of another key, which must change nothing).
  void change(unsigned scheme, const char* key = "color-scheme") {
    if (std::string(key) == "color-scheme") _scheme = scheme;
    g_dbus_connection_emit_signal(
        _connection, nullptr, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged",
        g_variant_new("(ssv)", "org.freedesktop.appearance", key, g_variant_new_uint32(scheme)), nullptr);
    g_dbus_connection_flush_sync(_connection, nullptr, nullptr);
  }
  int reads() const { return _reads; }

 private:
  static void methodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                         GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<FakePortal*>(data);
    const gchar* ns = nullptr;
    const gchar* key = nullptr;
    g_variant_get(parameters, "(&s&s)", &ns, &key);
    if (std::string(ns) != "org.freedesktop.appearance" || std::string(key) != "color-scheme") {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.NotFound", "no such key");
      return;
    }
    if (std::string(method) == "ReadOne" && !self->_readOne) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                                 "no ReadOne here");
      return;
    }
    ++self->_reads;
    GVariant* value = g_variant_new_uint32(self->_scheme);
    if (std::string(method) == "ReadOne") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
    } else {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", g_variant_new_variant(value)));
    }
  }

  unsigned _scheme;
  bool _readOne;
  int _reads = 0;
  GMainContext* _context = nullptr;
  GMainLoop* _loop = nullptr;
  GDBusConnection* _connection = nullptr;
  guint _registration = 0;
  std::thread _thread;
};

// GTK settings the test writes, and none from the environment.
DesktopLook::Options optionsFor(const std::string& address, const fs::path& gtkConfig, std::string gtkTheme = "") {
  DesktopLook::Options options;
  options.busAddress = address;
  options.gtkConfigHome = gtkConfig.string();
  options.gtkTheme = std::move(gtkTheme);
  options.timeoutMs = 2000;  // a loaded test machine must not turn an answer into none
  return options;
}

// Polls until the listener heard something; the signal is on its way already.
bool pollUntilHeard(DesktopLook& look, const bool& heard) {
  for (int i = 0; i < 1000 && !heard; ++i) {
    look.poll();
    if (!heard) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return heard;
}

}  // namespace

TEST(GtkLookSettings, PreferDarkOrADarkThemeNameIsDarkAnotherThemeIsLight) {
  const struct {
    const char* ini;
    std::optional<Look> look;
  } cases[] = {
      {"[Settings]\ngtk-application-prefer-dark-theme=1\n", Look::Dark},
      {"[Settings]\ngtk-application-prefer-dark-theme = true\ngtk-theme-name=Adwaita\n", Look::Dark},
      {"[Settings]\ngtk-theme-name=Arc-Dark\n", Look::Dark},
      {"[Settings]\ngtk-theme-name = \"Yaru:dark\"\n", Look::Dark},
      {"[Settings]\ngtk-theme-name=Adwaita\n", Look::Light},
      {"[Settings]\ngtk-application-prefer-dark-theme=0\n", Look::Light},
      {"[Settings]\ngtk-application-prefer-dark-theme=false\ngtk-theme-name=Darkroom\n", Look::Light},
      {"[Other]\ngtk-theme-name=Arc-Dark\n", std::nullopt},
      {"# gtk-theme-name=Arc-Dark\n[Settings]\ngtk-font-name=Cantarell 11\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(gtkSettingsLook(c.ini), c.look) << c.ini;
  EXPECT_EQ(gtkThemeLook("Adwaita:dark"), Look::Dark);
  EXPECT_EQ(gtkThemeLook("HighContrast"), Look::Light);
  EXPECT_EQ(gtkThemeLook(""), std::nullopt);
}

TEST(DesktopLook, ThePortalsAnswerCountsAndItsChangesAreHeardOnPoll) {
  SessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon";
  const test_support::TempFolder gtk("gtk");
  test_support::TempFolder::writeFile(gtk / "gtk-3.0" / "settings.ini", "[Settings]\ngtk-theme-name=Adwaita-dark\n");
  FakePortal portal(bus.address(), 1, true);
  DesktopLook look(optionsFor(bus.address(), gtk.path()));
  EXPECT_TRUE(look.portalAnswered());
  EXPECT_EQ(look.preference(), Look::Dark);

  std::optional<Look> heard;
  bool called = false;
  look.onChange([&](std::optional<Look> now) {
    heard = now;
    called = true;
  });
  // Each change in turn: prefer light; another key (nothing happens, so a second change is
  // sent right after it to be heard); no preference, where GTK's dark theme counts.
  portal.change(2);
  ASSERT_TRUE(pollUntilHeard(look, called));
  EXPECT_EQ(heard, Look::Light);
  called = false;
  portal.change(1, "accent-color");
  portal.change(0);
  ASSERT_TRUE(pollUntilHeard(look, called));
  EXPECT_EQ(heard, Look::Dark) << "the portal has no preference: GTK's theme is dark";
  EXPECT_EQ(look.preference(), Look::Dark);
  called = false;
  portal.change(1);  // dark again: no change to announce
  portal.change(2);
  ASSERT_TRUE(pollUntilHeard(look, called));
  EXPECT_EQ(heard, Look::Light);
}

TEST(DesktopLook, AnOlderPortalWithoutReadOneIsAskedWithRead) {
  SessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon";
  const test_support::TempFolder gtk("gtk");
  const struct {
    unsigned scheme;
    std::optional<Look> look;
  } cases[] = {{1, Look::Dark}, {2, Look::Light}, {0, std::nullopt}};
  for (const auto& c : cases) {
    FakePortal portal(bus.address(), c.scheme, false);
    DesktopLook look(optionsFor(bus.address(), gtk.path()));
    EXPECT_TRUE(look.portalAnswered()) << c.scheme;
    EXPECT_EQ(look.preference(), c.look) << c.scheme;
    EXPECT_EQ(portal.reads(), 1) << "ReadOne was refused before any value was read";
  }
}

TEST(DesktopLook, WithoutAPortalGtksSettingsCountWithOneLogLine) {
  SessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon";
  const test_support::TempFolder gtk("gtk");
  const struct {
    const char* what;
    std::string address;
    const char* gtk3;
    const char* gtk4;
    std::string theme;
    std::optional<Look> look;
  } cases[] = {
      {"a bus without a portal, GTK 3 dark", bus.address(), "[Settings]\ngtk-application-prefer-dark-theme=1\n",
       nullptr, "", Look::Dark},
      {"GTK 4 light before GTK 3 dark", bus.address(), "[Settings]\ngtk-theme-name=Adwaita-dark\n",
       "[Settings]\ngtk-theme-name=Adwaita\n", "", Look::Light},
      {"GTK_THEME before the files", bus.address(), "[Settings]\ngtk-theme-name=Adwaita\n", nullptr, "Adwaita:dark",
       Look::Dark},
      {"nothing said anywhere", bus.address(), nullptr, nullptr, "", std::nullopt},
      {"no bus at all", "unix:path=/nonexistent/bus", "[Settings]\ngtk-theme-name=Materia-dark\n", nullptr, "",
       Look::Dark},
  };
  for (const auto& c : cases) {
    fs::remove_all(gtk.path());
    if (c.gtk3) test_support::TempFolder::writeFile(gtk / "gtk-3.0" / "settings.ini", c.gtk3);
    if (c.gtk4) test_support::TempFolder::writeFile(gtk / "gtk-4.0" / "settings.ini", c.gtk4);
    platform::testing::LogCapture log;
    DesktopLook look(optionsFor(c.address, gtk.path(), c.theme));
    EXPECT_FALSE(look.portalAnswered()) << c.what;
    EXPECT_EQ(look.preference(), c.look) << c.what;
    EXPECT_EQ(log.countContaining("[DesktopLook]"), 1) << c.what;
    look.poll();  // nothing to hear, and no harm
  }
}
