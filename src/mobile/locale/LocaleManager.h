#pragma once
// Every text the program shows, by key, in the language chosen at start-up. One state for the
// whole program: the language, the chain of languages searched, the parsed bundles and the
// queue of bundle loads, which are read one at a time from the application directory.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "mobile/locale/TextParameters.h"

namespace platform::io {
class AppDirectory;
}

namespace mobile::locale {

class LocaleManager {
 public:
  // Called with (language, bundle name, success) once a load has ended, always on a later
  // turn of the main loop than the call that queued it.
  using CompleteCallback = std::function<void(const std::string& locale, const std::string& bundleName, bool success)>;

  static constexpr std::string_view DEFAULT_BUNDLE_NAME = "resources";
  // Far above any real language file (some ten kilobytes); a larger one is not read, and its
  // load fails as a missing file's does.
  static constexpr std::size_t MAX_BUNDLE_BYTES = 1024 * 1024;

  LocaleManager() = delete;

  // Where "locale/<language>/<bundle>.txt" is read from, given at start-up; not owned, must
  // outlive the loads. Null forgets it.
  static void init(const platform::io::AppDirectory* applicationDirectory);

  // Forgets every bundle and pending load, reads the "resources" bundle of `language` and
  // makes it the current language.
  static void initDeviceLocaleManager(const std::string& language, bool useLineBreak, CompleteCallback onComplete = {});

  static void setLanguage(const std::string& language);
  static const std::string& getLanguage();
  // False for the languages written right to left ("ar", "he").
  static bool isLeftToRightLayout();
  static bool isLeftToRightLayout(std::string_view language);

  static void setBundleName(const std::string& name);
  static const std::string& getBundleName();

  // Queues the current bundle name of `locale`; the first request in an empty queue starts
  // at once, the others follow one by one in the order queued.
  static void addBundle(const std::string& locale, bool useLinebreak, CompleteCallback onComplete = {});
  static bool hasBundle(const std::string& locale, const std::string& bundleName);
  static std::size_t pendingLoads();

  // The text of `key` in the current bundle with the parameters put in; "!-" + key + "-!"
  // when there is no such text or it is empty, so a missing text is visible on screen.
  static std::string getString(const std::string& key, const TextParameters& parameters = {});
  // The same lookup in a named bundle; the empty text when nothing is found.
  static std::string getStringFromBundle(const std::string& bundleName, const std::string& key,
                                         const TextParameters& parameters = {});

  // Back to the state before start-up, the application directory included; work already
  // posted to the main loop is dropped when it runs.
  static void reset();
};

}  // namespace mobile::locale
