#pragma once
// The pentagram power box ("message_box/message_box_pentagram.xml"), opened when the player lacks
// the light for a reaction: it shows how full the light meter is and offers four ways on: an
// advertisement for a little light ("button_1", "button_bottom"), light for mana ("button_2"),
// unlimited light for mana ("button_3"), or waiting for the next light point ("button_4", whose
// countdown it shows). It asks the advertising service about once a second whether an
// advertisement can be shown, and closes itself as soon as the meter is full. Its own delegate;
// kept by the message-box pool under kPoolKey. Main thread only.
//
// The setting "message_box_pentagram_config2" (JSON) holds what the buttons give:
// "button_1_glow" (elements' worth of light per advertisement, 1), "button_2-glow" (elements'
// worth that "button_2" sells, 4) and "button_2-mana" (its price, 200); note the hyphens.

#include <cstdint>
#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/KMessageBox.h"

class KButton;

// What the box reads of "message_box_pentagram_config2".
struct PentagramBoxConfig {
    int glowCount = 1;                // light of one advertisement, in elements' worth (0..100)
    int glowBuyCount = 4;             // light "button_2" sells, in elements' worth (0..100)
    std::uint32_t glowBuyPrice = 200; // mana
};
// The defaults, replaced member by member: an integer gives its value, a float its value truncated
// toward zero, any other JSON value 0; a negative number keeps the default and a count above 100
// counts 100 (both logged); a text that is no JSON object keeps every default (logged).
PentagramBoxConfig readPentagramBoxConfig(const std::string& text);

class MessageBoxPentagram : public KMessageBox, public DialogDelegate, public EventListener {
public:
    static constexpr const char* kLayout = "message_box/message_box_pentagram.xml";
    static constexpr const char* kPoolKey = "MessageBoxPentagram";
    // Seconds between two presence questions.
    static constexpr float kTickSeconds = 1.0f;

    MessageBoxPentagram();
    // Leaves every event subscription (while the bus exists).
    ~MessageBoxPentagram() override;

    void willAppear() override;
    // Leaves every event subscription, then the message box's.
    void didDisappear() override;
    // ms since the last frame.
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;
    // "EVENT_AD_PRESENCE_RESPONSE": the advertisement buttons follow its flag. Never consumes.
    bool onEvent(Event* event) override;

    // How full the meter is, in whole elements' worth of light.
    enum class Meter { kEmpty = 0, kSome = 1, kFull = 2 };
    static Meter meter();

    // The labels from the pentagram and the configuration (set untranslated; missing ones skipped);
    // "heading" and "info" get the text keys that say whether the meter is empty, holds some light
    // or is full.
    void setTexts();
    // "time" and "button_4_text": the time to the next light point, empty when none is due.
    void updateTimeTexts();
    // The advertisement buttons enabled or "disabled" as the service last said; "close" shown
    // while no advertisement can be shown or after one was asked for. While none can be shown the
    // advertisement's tile and bottom button are hidden and the other three tiles close up in the
    // middle, so the box offers nothing a tap cannot give.
    void updateButtonStates();
    void requestAdPresence();

    bool isAdAvailable() const { return m_adAvailable; }
    bool wasAdClicked() const { return m_adClicked; }
    const PentagramBoxConfig& config() const { return m_config; }
    std::uint32_t unlimitedPrice() const { return m_unlimitedPrice; }

private:
    // "event_messagebox_pentagram_open" with the texts.
    void report(const std::vector<std::string>& texts);
    // Buys "button_2" or "button_3" for mana, or sends the player to the bank; texts gets
    // "go_to_ShopMoney" then.
    void buyForMana(bool unlimited, std::vector<std::string>& texts);

    bool m_adAvailable = false;
    PentagramBoxConfig m_config;
    std::uint32_t m_unlimitedPrice = 0;  // mana price of "light3"; 0 without that good
    bool m_adClicked = false;
    KButton* m_adButton = nullptr;      // "button_1"; children of the box's tree, bound at each appearance
    KButton* m_adBottomButton = nullptr; // "button_bottom"
    KButton* m_close = nullptr;
    Widget* m_tiles[4] = {};             // "tile_1" .. "tile_4"
    float m_tileX[4] = {};               // their layout places, read at the first appearance
    bool m_tilesPlaced = false;
    float m_tickTimer = kTickSeconds;   // seconds to the next presence question
};
