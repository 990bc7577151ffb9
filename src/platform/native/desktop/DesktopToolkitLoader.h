#pragma once
// Opens the toolkit module (GTK and WebKitGTK, libsudoku-desktop-gtk.so) the first time the
// desktop needs it: an alert shown, a page made, the question whether pages show. It is looked
// for beside the executable, then in the build tree. Without it (missing, or it does not load)
// one log line says so, and the desktop carries on as without a display: alerts answered with
// their last button, pages only recorded.

#include <filesystem>
#include <vector>

#include "platform/native/DesktopToolkit.h"

namespace platform::native {

// The process's toolkit, opened on the first call; null when it cannot be loaded.
DesktopToolkit* loadDesktopToolkit();
// The toolkit when already opened; never opens it.
DesktopToolkit* loadedDesktopToolkit();

// Asks that GTK draw on X11 only, before it starts: now when the toolkit is open, else when it
// is opened.
void desktopToolkitUsesX11Only();

// Where the module is looked for, in order: beside the executable, then the build tree's copy.
std::vector<std::filesystem::path> desktopToolkitCandidates();
// For tests, before anything has opened the toolkit: look only in `candidates`.
void setDesktopToolkitCandidates(std::vector<std::filesystem::path> candidates);

}  // namespace platform::native
