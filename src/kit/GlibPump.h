#pragma once
// The GLib side of the main loop. Parts of the program built on GLib (the embedded browser,
// desktop notifications) get their events from the default GLib main context, which nothing else
// runs while freeglut owns the loop; the window's idle pass calls this on every pass, whether or not
// the game window is shown, so those parts keep working while the game is iconified.

namespace kit {

// Dispatches the pending events of the default GLib main context without ever waiting for one:
// until none is pending or maxMs ms have passed (checked after each dispatch, so one slow handler
// may overrun it). Returns the number of dispatch passes made; 0 for maxMs <= 0, or when another
// thread owns the default context. Main thread only.
int pumpGlibMainContext(int maxMs);

}  // namespace kit
