#pragma once
// The glow tutorial's count of emptied pentagrams ("glow_end_count"). Main thread only.

// Adds 1 to "glow_end_count" in the application's settings; nothing without a settings store.
void incrementGlowEndCount();
// Makes the pentagram count each emptying; called once at start-up.
void installGlowTutorialHooks();
