#pragma once
// How many display pixels the desktop gives one logical pixel: GDK_SCALE when the session sets
// it, else the X resources' Xft.dpi over 96 (what GNOME and KDE set for a scaled X11 desktop),
// else 1. Read once at start-up, without starting GTK.

namespace platform::native {

double desktopDisplayScale();

// The scale that an Xft.dpi resource line list (as XResourceManagerString gives it) asks for,
// in quarter steps between 1 and 4; 1 without one.
double scaleOfXResources(const char* resources);

}  // namespace platform::native
