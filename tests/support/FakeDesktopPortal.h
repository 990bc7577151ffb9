/*
 * Lets a client under test read a colour scheme and hear it change without touching the real
 * desktop. A SessionBus comes first, since its address is what a FakePortal connects to; declared
 * in that order, the portal is also torn down before its bus. Requests reach methodCall on the
 * portal's loop thread, while change() and reads() run on the caller's thread, and both sides
 * share the held scheme and the read counter. A failure to connect or to get the bus name is
 * reported as a test failure rather than thrown.
 */
#pragma once
// A D-Bus session bus of the test's own (dbus-daemon, started and stopped with the object) and
// the desktop portal's appearance setting served on it by the test (GDBus, on a thread of its
// own), for the desktop's light or dark preference.

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <thread>

namespace test_support {

// A session bus of the test's own: dbus-daemon started for it and stopped with it.
class SessionBus {
 public:
  SessionBus() {
    // With --fork the launching process exits once the daemon is up, so the pipe closes while the
    // bus runs on; its pid must therefore be read here to stop it later.
    FILE* out = popen("dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1", "r");
    if (!out) return;
    char line[512];
    // Address and pid share one stream, the address first, so the two reads must keep this order.
    // If nothing can be read, the address stays empty and the pid 0.
    if (std::fgets(line, sizeof line, out)) _address = trimmed(line);
    if (std::fgets(line, sizeof line, out)) _pid = std::stoi(trimmed(line));
    pclose(out);
  }
  ~SessionBus() {
    // A pid of 0 means no daemon was recorded; kill(0, ...) would signal the test's own process
    // group.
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

// GDBus checks calls against this description before methodCall sees them, so only Read and
// ReadOne with two strings arrive there. ReadOne is declared even for the older portal, which has
// to refuse it itself.
inline constexpr const char* kPortalIntrospection = R"(<node>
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
    // Without a connection no thread is started and nothing is registered; the destructor checks
    // for both.
    if (!_connection) {
      ADD_FAILURE() << "the portal cannot reach the bus: " << (error ? error->message : "?");
      if (error) g_error_free(error);
      return;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kPortalIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {&FakePortal::methodCall, nullptr, nullptr, {}};
    // An object's calls are dispatched in the context that is thread-default at registration.
    // Without this push they would go to the global context, which the loop below does not run.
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
    // The name is requested last, so a client that sees it appear finds the object already
    // registered.
    GVariant* reply = g_dbus_connection_call_sync(_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (!reply) ADD_FAILURE() << "the portal has no name: " << (error ? error->message : "?");
    if (reply) g_variant_unref(reply);
    if (error) g_error_free(error);
  }
  ~FakePortal() {
    // The loop is stopped and its thread joined first, so no methodCall is running on this object
    // while the registration and connection go away.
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
    // Another key leaves the held scheme alone, but its signal still carries the given number:
    // after change(1, "contrast") a read answers the earlier scheme.
    if (std::string(key) == "color-scheme") _scheme = scheme;
    g_dbus_connection_emit_signal(
        _connection, nullptr, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged",
        g_variant_new("(ssv)", "org.freedesktop.appearance", key, g_variant_new_uint32(scheme)), nullptr);
    g_dbus_connection_flush_sync(_connection, nullptr, nullptr);
  }
  // Counts answered requests only. A client refused on ReadOne that falls back to Read adds one,
  // not two.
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
    // The new value is a floating reference, which the g_variant_new calls below take over, so it
    // needs no unref. For scheme 1, ReadOne returns a variant holding 1 and Read a variant holding
    // a variant holding 1.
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

}  // namespace test_support
