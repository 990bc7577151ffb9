/*
 * Works out whether the desktop prefers dark or light, and keeps that answer current. The
 * constructor connects to the bus, subscribes to the portal's change signal and then asks for the
 * present value; GTK's theme name and settings files fill in when the portal gives no usable
 * answer. Later signals wait in a private main context until poll() runs them, which leads through
 * portalChanged() to the listener. The free functions turn text or numbers into a Look and share
 * no state with the class.
 */
#include "platform/native/desktop/DesktopLook.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/io/SystemFolders.h"

namespace platform::native {
namespace {

constexpr const char* kLog = "DesktopLook";
constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "color-scheme";

// Carriage returns count as blanks, so a settings.ini with CRLF line ends parses like any other.
std::string trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// ASCII letters only, whatever the locale; the bytes of UTF-8 names pass through unchanged.
std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first: for a shorter text the subtraction would wrap round and substr
  // would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The session bus the environment names, without D-Bus's own fall-back of starting one.
std::string sessionBusAddress() {
  if (std::string address = environment("DBUS_SESSION_BUS_ADDRESS"); !address.empty()) return address;
  const std::string runtime = environment("XDG_RUNTIME_DIR");
  std::error_code ec;
  // The error_code overload makes a folder that cannot be examined count as no bus instead of
  // throwing.
  if (!runtime.empty() && std::filesystem::exists(runtime + "/bus", ec)) return "unix:path=" + runtime + "/bus";
  return "";
}

// The number inside a value, however many variants wrap it (Read wraps it once more than ReadOne).
std::optional<unsigned> schemeValue(GVariant* value) {
  // Takes a reference of its own, so that the loop can release every layer the same way and the
  // caller's reference stays untouched.
  GVariant* inner = g_variant_ref(value);
  while (g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT)) {
    // The unwrapped value comes with its own reference, so the outer layer can be dropped right
    // after.
    GVariant* next = g_variant_get_variant(inner);
    g_variant_unref(inner);
    inner = next;
  }
  std::optional<unsigned> out;
  if (g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32)) out = g_variant_get_uint32(inner);
  // A negative number turns into a huge unsigned one (-1 becomes 4294967295), which
  // portalSchemeLook() reads as no preference.
  if (g_variant_is_of_type(inner, G_VARIANT_TYPE_INT32)) out = static_cast<unsigned>(g_variant_get_int32(inner));
  g_variant_unref(inner);
  return out;
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<Look> gtkThemeLook(std::string_view themeName) {
  const std::string name = lower(trim(themeName));
  if (name.empty()) return std::nullopt;
  // Only the ending counts: "Adwaita:dark" is dark, while "Arc-Darker" is light.
  return endsWith(name, "-dark") || endsWith(name, ":dark") ? Look::Dark : Look::Light;
}

// Collects both keys over the whole text before deciding, so their order in the file does not
// matter; when a key is repeated, its last line wins.
std::optional<Look> gtkSettingsLook(std::string_view iniText) {
  std::optional<bool> preferDark;
  std::optional<Look> theme;
  bool inSettings = false;
  std::istringstream lines{std::string(iniText)};
  for (std::string line; std::getline(lines, line);) {
    const std::string text = trim(line);
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    if (text[0] == '[') {
      // Each group header switches reading on or off, so the same keys under another group are
      // ignored.
      inSettings = lower(text) == "[settings]";
      continue;
    }
    if (!inSettings) continue;
    const size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = lower(trim(std::string_view(text).substr(0, equals)));
    std::string value = trim(std::string_view(text).substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (key == "gtk-application-prefer-dark-theme") {
      const std::string v = lower(value);
      // Any value other than true or 1 counts as an explicit no, which is not the same as the key
      // being absent.
      preferDark = v == "true" || v == "1";
    } else if (key == "gtk-theme-name") {
      theme = gtkThemeLook(value);
    }
  }
  // A yes beats the theme name, but a no does not: prefer-dark 0 with the theme "Adwaita-dark"
  // still gives dark. The no decides only when there is no theme name.
  if (preferDark && *preferDark) return Look::Dark;
  if (theme) return theme;
  if (preferDark) return Look::Light;
  return std::nullopt;
}

std::optional<Look> portalSchemeLook(unsigned value) {
  if (value == 1) return Look::Dark;
  if (value == 2) return Look::Light;
  return std::nullopt;
}

// Owns the GLib objects and releases them in dependency order: the subscription needs the
// connection, and the context must outlast both. The connection stays null when connecting failed,
// so each is tested.
struct DesktopLook::Bus {
  GMainContext* context = nullptr;  // the portal's notices are handled here, on poll()
  GDBusConnection* connection = nullptr;
  guint subscription = 0;
  ~Bus() {
    if (connection && subscription) g_dbus_connection_signal_unsubscribe(connection, subscription);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    if (context) {
      // Pending unsubscription notices run here before it goes.
      while (g_main_context_iteration(context, FALSE)) {
      }
      g_main_context_unref(context);
    }
  }
};

DesktopLook::DesktopLook() : DesktopLook(Options{}) {}

DesktopLook::DesktopLook(Options options) : _options(std::move(options)) {
  const std::string address = _options.busAddress.empty() ? sessionBusAddress() : _options.busAddress;
  std::string why;
  if (address.empty()) {
    why = "no session bus";
  } else {
    _bus = std::make_unique<Bus>();
    // A context of its own keeps the notices from running whenever something else iterates the
    // default one; they run only when this context is iterated.
    _bus->context = g_main_context_new();
    GError* error = nullptr;
    // A private connection, not GLib's shared one, so that ~Bus can close it without cutting off
    // other users in the process.
    _bus->connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!_bus->connection) {
      why = std::string("cannot reach the session bus: ") + (error ? error->message : "unknown error");
    } else {
      // Subscribed before asking, so a change between the answer and the subscription is not lost.
      g_main_context_push_thread_default(_bus->context);
      // GDBus delivers a signal in the context that was the thread's default when subscribing, so
      // the push and pop around this call are what route notices to poll(). The raw `this` must
      // stay valid until ~Bus unsubscribes.
      _bus->subscription = g_dbus_connection_signal_subscribe(
          _bus->connection, nullptr, kSettings, "SettingChanged", kPortalPath, kNamespace, G_DBUS_SIGNAL_FLAGS_NONE,
          [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
             gpointer self) {
            const gchar* ns = nullptr;
            const gchar* key = nullptr;
            GVariant* value = nullptr;
            // Must precede g_variant_get, which requires the value to match its format string.
            if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
            // "&s" borrows the strings from `parameters`, while "v" hands over a new reference; so
            // only `value` is released.
            g_variant_get(parameters, "(&s&sv)", &ns, &key, &value);
            // The subscription filters on the namespace alone, so other keys in it arrive here
            // too.
            const auto scheme = std::string(ns) == kNamespace && std::string(key) == kKey ? schemeValue(value)
                                                                                          : std::nullopt;
            g_variant_unref(value);
            if (scheme) static_cast<DesktopLook*>(self)->portalChanged(*scheme);
          },
          this, nullptr);
      g_main_context_pop_thread_default(_bus->context);
      // ReadOne answers the value itself; portals older than it only know Read.
      for (const char* method : {"ReadOne", "Read"}) {
        // GLib wants the error pointer null on entry, so the first try's error is cleared before
        // the second.
        if (error) g_clear_error(&error);
        // The call takes over the floating arguments. A reply of another shape than "(v)" comes
        // back as an error, so child 0 exists below.
        GVariant* reply = g_dbus_connection_call_sync(_bus->connection, kPortalName, kPortalPath, kSettings, method,
                                                      g_variant_new("(ss)", kNamespace, kKey), G_VARIANT_TYPE("(v)"),
                                                      G_DBUS_CALL_FLAGS_NONE, _options.timeoutMs, nullptr, &error);
        if (!reply) {
          // Only a missing method is worth a second try; no portal, no setting or no answer is final.
          if (error && g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD)) continue;
          break;
        }
        GVariant* value = g_variant_get_child_value(reply, 0);
        _portal = schemeValue(value);
        g_variant_unref(value);
        g_variant_unref(reply);
        break;
      }
      if (!_portal) {
        // Without an error here a reply did arrive, but held no 32-bit integer.
        why = std::string("no answer from the desktop portal: ") + (error ? error->message : "not a number");
      }
    }
    if (error) g_error_free(error);
  }
  if (_portal) {
    _preference = portalSchemeLook(*_portal);
    // The portal answered without a preference (0, for example), so GTK decides; portalAnswered()
    // is still true.
    if (!_preference) _preference = gtkPreference();
  } else {
    _preference = gtkPreference();
    log::info(kLog, why + "; GTK's settings say " + (_preference ? lookName(*_preference) : "nothing"));
  }
}

// Defined here because unique_ptr needs the complete Bus to delete it.
DesktopLook::~DesktopLook() = default;

std::optional<Look> DesktopLook::gtkPreference() const {
  // An option that is set replaces the environment even when empty: an empty one hides GTK_THEME
  // and leads on to the settings files.
  const std::string theme = _options.gtkTheme ? *_options.gtkTheme : environment("GTK_THEME");
  if (auto look = gtkThemeLook(theme)) return look;
  std::filesystem::path config = _options.gtkConfigHome;
  if (config.empty()) config = io::userConfigFolder();
  if (config.empty()) return std::nullopt;
  // GTK 4's settings first: a desktop that has them set them last.
  for (const char* folder : {"gtk-4.0", "gtk-3.0"}) {
    // A missing file reads as empty text and says nothing, so the next folder is tried. The first
    // that says something wins, even if the other disagrees.
    if (auto look = gtkSettingsLook(readText(config / folder / "settings.ini"))) return look;
  }
  return std::nullopt;
}

void DesktopLook::poll() {
  if (!_bus || !_bus->context) return;
  // FALSE makes each iteration return at once when nothing is ready; the signal callback, and so
  // the listener, runs inside this loop.
  while (g_main_context_iteration(_bus->context, FALSE)) {
  }
}

void DesktopLook::portalChanged(unsigned value) {
  _portal = value;
  auto look = portalSchemeLook(value);
  if (!look) look = gtkPreference();
  // Compared after the fall-back: if the portal goes from 1 to 0 while GTK's theme is dark, the
  // result stays dark and the listener hears nothing.
  if (look == _preference) return;
  _preference = look;
  log::info(kLog, std::string("the desktop now prefers ") + (look ? lookName(*look) : "nothing"));
  // Called last, so a listener that reads preference() already sees the new value.
  if (_listener) _listener(_preference);
}

}  // namespace platform::native
