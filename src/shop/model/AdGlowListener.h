#pragma once
// Credits the light a watched advertisement earned: "event_ad_glow_return" with the text
// "glow:<n>" adds n elements' worth of light to the pentagram (n clamped to 0..100), then asks the
// advertising service again whether another advertisement can be shown. One process-wide object,
// made on first use (the first pentagram box makes it) and destroyed at exit. Main thread
// only.

#include <string>

#include "core/Event.h"

class AdGlowListener : public EventListener {
public:
    // The most elements' worth one advertisement may credit; a larger number counts as this.
    static constexpr int kMaxGlow = 100;

    static AdGlowListener& instance();
    // Tests: forgets the one object (the next instance() makes a fresh one).
    static void destroyInstance();

    AdGlowListener(const AdGlowListener&) = delete;
    AdGlowListener& operator=(const AdGlowListener&) = delete;

    // True when it handled "event_ad_glow_return" (later listeners do not get it); false for any
    // other event or without an application.
    bool onEvent(Event* event) override;

    // The number after "glow:" of a returned text, clamped to 0..kMaxGlow; 0 when the text is
    // shorter than the prefix or no number follows it.
    static int glowOf(const std::string& text);

    ~AdGlowListener() override;

private:
    AdGlowListener();
};

// Sends "EVENT_AD_PRESENCE_REQUEST" for the placement "glow".
void requestGlowAdPresence();
