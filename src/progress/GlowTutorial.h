#pragma once
// The glow tutorial's count of emptied pentagrams ("glow_end_count"). Main thread only.

#include "core/Installed.h"
#include "game/Pentagram.h"

// Adds 1 to "glow_end_count" in the application's settings; nothing without a settings store.
void incrementGlowEndCount();

// Counts each emptying of the pentagram while it lives (installed as the pentagram's listener);
// the application keeps one.
class GlowTutorialHooks : public PentagramEmptiedListener {
public:
    GlowTutorialHooks() = default;
    GlowTutorialHooks(const GlowTutorialHooks&) = delete;
    GlowTutorialHooks& operator=(const GlowTutorialHooks&) = delete;
    void pentagramEmptied() override { incrementGlowEndCount(); }

private:
    Installed<PentagramEmptiedListener>::Scope m_installed{this};
};
