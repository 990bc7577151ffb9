#pragma once
// Inside the toolkit module: GTK's pending events, handled a bounded number at a time, for the
// parts of the module that drive GTK themselves (the web views' poll).

namespace platform::native {

void pumpGtkEvents();

}  // namespace platform::native
