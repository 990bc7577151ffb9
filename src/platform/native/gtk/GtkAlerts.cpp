#include "platform/native/gtk/GtkAlerts.h"

#include <SDL.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/text/FontFamilies.h"

namespace platform::native {
namespace {

// Texts reach GTK as UTF-8; a broken sequence would make GTK drop the whole text.
std::string validUtf8(const std::string& text) {
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

// Button labels are mnemonics in GTK: a plain underscore must be doubled to show.
std::string literalLabel(const std::string& text) {
  std::string label;
  for (char c : validUtf8(text)) {
    if (c == '_') label += '_';
    label += c;
  }
  return label;
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c == '_' ? '-' : std::tolower(c)); });
  return text;
}

std::string_view primaryTag(std::string_view language) { return language.substr(0, language.find('-')); }

// Pango's name for the language. Han glyph forms follow the region, and fontconfig knows the
// regions rather than the scripts: Simplified Chinese (plain "zh" included, as the game writes
// it) is named by its region.
std::string pangoLanguageFor(const std::string& language) {
  const std::string lower = lowerCase(language);
  if (lower == "zh" || lower.starts_with("zh-hans") || lower == "zh-sg") return "zh-cn";
  return lower;
}

bool isRightToLeft(const std::string& language) {
  const std::string lower = lowerCase(language);
  const std::string_view tag = primaryTag(lower);
  return tag == "ar" || tag == "he" || tag == "iw" || tag == "fa" || tag == "ur";
}

struct LanguageLook {
  PangoLanguage* language;
  std::string families;
  GtkTextDirection direction;
};

void applyLook(GtkWidget* widget, void* data) {
  const auto& look = *static_cast<const LanguageLook*>(data);
  gtk_widget_set_direction(widget, look.direction);
  if (GTK_IS_LABEL(widget)) {
    // Kept: the attributes GTK gave the label (the primary text's bold weight).
    PangoAttrList* existing = gtk_label_get_attributes(GTK_LABEL(widget));
    PangoAttrList* attributes = existing ? pango_attr_list_copy(existing) : pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_language_new(look.language));
    pango_attr_list_insert(attributes, pango_attr_family_new(look.families.c_str()));
    gtk_label_set_attributes(GTK_LABEL(widget), attributes);
    pango_attr_list_unref(attributes);
  }
  // Internal children too: the message area and the button row are not plain children.
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &applyLook, data);
}

}  // namespace

GtkAlerts::~GtkAlerts() {
  close();
  if (_parentGdk) g_object_unref(_parentGdk);
}

void GtkAlerts::open(const Alert& alert, const std::string& language, Response onResponse) {
  close();
  _onResponse = std::move(onResponse);
  const std::string title = validUtf8(alert.title);
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", title.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", validUtf8(alert.message).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), literalLabel(alert.buttons[i]).c_str(), static_cast<int>(i));
  }
  if (!language.empty()) {
    LanguageLook look{pango_language_from_string(pangoLanguageFor(language).c_str()),
                      text::familyListFor({}, text::applicationFamilies(), language),
                      isRightToLeft(language) ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR};
    applyLook(dialog, &look);
  }
  // Kept above the game, which takes no input while the dialog is open.
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  g_signal_connect(dialog, "response", G_CALLBACK(&GtkAlerts::onResponse), this);
  gtk_widget_realize(dialog);
  stayOverParent(dialog);
  _widget = dialog;
  gtk_widget_show_all(dialog);
  gtk_window_present(GTK_WINDOW(dialog));
}

void GtkAlerts::stayOverParent(GtkWidget* dialog) {
  if (!_parent) return;
#ifdef GDK_WINDOWING_X11
  GdkDisplay* display = gtk_widget_get_display(dialog);
  GdkWindow* own = gtk_widget_get_window(dialog);
  if (!own || !GDK_IS_X11_DISPLAY(display)) return;
  if (!_parentGdk) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // A game window on another system (Wayland) cannot parent an X11 dialog.
    if (!SDL_GetWindowWMInfo(_parent, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Null when the window is gone or lives on another display: the dialog then stands alone.
    _parentGdk = gdk_x11_window_foreign_new_for_display(display, info.info.x11.window);
    if (!_parentGdk) {
      log::warn("AlertDialog", "the game window is unknown to GTK; the alert stands alone");
      _parent = nullptr;
      return;
    }
  }
  gdk_window_set_transient_for(own, _parentGdk);
#else
  (void)dialog;
#endif
}

void GtkAlerts::close() {
  if (!_widget) return;
  GtkWidget* widget = _widget;
  _widget = nullptr;
  g_signal_handlers_disconnect_by_data(widget, this);
  gtk_widget_destroy(widget);
}

void GtkAlerts::onResponse(GtkWidget*, int responseId, void* self) {
  auto* alerts = static_cast<GtkAlerts*>(self);
  Response respond = std::move(alerts->_onResponse);
  alerts->_onResponse = nullptr;
  alerts->close();
  if (respond) respond(responseId);
}

}  // namespace platform::native
