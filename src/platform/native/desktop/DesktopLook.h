#pragma once
// What the desktop prefers, light or dark: the XDG desktop portal's appearance setting on the
// session bus, else GTK's own settings (GTK_THEME, settings.ini), else nothing. The portal is
// asked once with a short time-out and then watched: its change notices are handled on poll(),
// on the event thread. GTK itself is never started for this.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Look.h"

namespace platform::native {

// GTK's settings.ini text: gtk-application-prefer-dark-theme true (or 1) is dark, a
// gtk-theme-name ending in "-dark" or ":dark" is dark, another theme name is light; nullopt
// when it says neither.
std::optional<Look> gtkSettingsLook(std::string_view iniText);
// A GTK theme name as GTK_THEME gives it ("Adwaita:dark", "Arc-Dark"); nullopt when empty.
std::optional<Look> gtkThemeLook(std::string_view themeName);
// The portal's color-scheme value: 1 prefers dark, 2 prefers light, anything else says nothing.
std::optional<Look> portalSchemeLook(unsigned value);

class DesktopLook {
 public:
  struct Options {
    // The bus to ask; empty is the session bus of the environment (none when it names none).
    std::string busAddress;
    // How long the first answer may take; the game's first frame waits for it.
    int timeoutMs = 200;
    // GTK_THEME's value, and the folder holding gtk-3.0/ and gtk-4.0/ (empty: $XDG_CONFIG_HOME,
    // else ~/.config).
    std::optional<std::string> gtkTheme;
    std::string gtkConfigHome;
  };
  // Reads the preference at once (see preference()).
  explicit DesktopLook(Options options);
  // The environment's session bus and GTK settings.
  DesktopLook();
  ~DesktopLook();
  DesktopLook(const DesktopLook&) = delete;
  DesktopLook& operator=(const DesktopLook&) = delete;

  // The desktop's preference now; nullopt when neither the portal nor GTK says one.
  std::optional<Look> preference() const { return _preference; }
  // Whether a portal answered (so changes are watched).
  bool portalAnswered() const { return _portal.has_value(); }

  // Called on poll() when the portal announces a new preference.
  void onChange(std::function<void(std::optional<Look>)> listener) { _listener = std::move(listener); }
  // Handles the portal's notices that arrived since the last call; never blocks.
  void poll();

  struct Bus;

 private:
  std::optional<Look> gtkPreference() const;
  void portalChanged(unsigned value);

  Options _options;
  std::unique_ptr<Bus> _bus;
  std::optional<unsigned> _portal;  // the portal's color-scheme, when it answered
  std::optional<Look> _preference;
  std::function<void(std::optional<Look>)> _listener;
};

}  // namespace platform::native
