#pragma once
// Folders the system gives the application: one where it may keep this user's files, and the one
// its binary runs from.

#include <filesystem>
#include <string>

namespace platform::io {

// This user's folder for the application's data, created when missing, ending in a separator:
// on Linux $XDG_DATA_HOME/<organization>/<application>/ (~/.local/share when unset). Empty when
// the system gives none.
std::string userDataDirectory(const std::string& organization, const std::string& application);

// This user's settings folder, as the system's rule names it: $XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config; empty when neither is named.
std::filesystem::path userConfigFolder();

// The folder of the running binary, ending in a separator; empty when the system cannot tell.
std::string executableDirectory();

}  // namespace platform::io
