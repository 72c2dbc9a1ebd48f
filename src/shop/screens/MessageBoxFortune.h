#pragma once
// The fortune wheel ("MessageBoxFortune", also "Fortune"): a full-screen layout with a wheel of up
// to eight prizes, one free spin per cooldown and further spins for mana. The winner is drawn
// before the wheel turns, without replacement over a cycle of "fortune_spin_size" spins, so that
// over a cycle every slot wins exactly as often as its choose weight says. Jackpot wins collect
// stars (up to three), paid in mana at the third star or when the player leaves by "back".
//
// The wheel's settings ("fortune_wheel_slots" and its "_last_save" copy, "fortune_spin_size",
// "fortune_spin_count", "fortune_save_counter", "fortune_jackpot_stars", "fortune_spin_price",
// "fortune_free_spin_cooldown", "fortune_last_free_spin_time") carry its progress over restarts.
// It draws from a random sequence of its own, seeded with the calendar time as it appears, and
// leaves the process-wide one alone. Angles in radians unless named in degrees; times in ms.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Factory.h"
#include "platform/host/CrtRand.h"
#include "ui/KButton.h"
#include "ui/Layout.h"

class BonusPack;
class JsonNode;

// One configured or wheel slot.
struct FortuneSlot {
    std::string name;              // a commodity's name, or "_JACKPOT_", "_CHEST_", "_SPIN_"
    std::int32_t quantity = 0;     // amount granted; never negative
    std::int32_t appearWeight = 0; // weight of being drawn onto the wheel; never negative
    std::int32_t chooseWeight = 0; // wins per cycle; never negative
    std::int32_t winCounter = 0;   // wins in the current cycle

    // The key of its win counter: name, "_", quantity ("mana_30", "_JACKPOT__0").
    std::string counterKey() const { return name + "_" + std::to_string(quantity); }
};

// An index drawn with probability proportional to its weight (negative weights count as 0), by
// r = next() / 32768 x sum; -1 when the weights sum to 0.
int pickWeightedIndex(const std::vector<std::int32_t>& weights, host::CrtRandom& random);
// The wheel's eased turn: start + (end - start) (sin((t^0.36 - 0.5) pi) + 1) / 2, t in [0, 1].
float easeSpin(float start, float end, float t);
// x - sign(x) floor(|x| / m) m: the remainder that keeps the sign of x.
float signedRemainder(float x, float m);

class MessageBoxFortune : public Layout, public KButtonDelegate, public DialogDelegate {
public:
    static constexpr int kWheelSize = 8;
    static constexpr int kMaxStars = 3;
    static constexpr int kStepsPerFrame = 30;
    static constexpr double kStepMs = 0.5555556;
    static constexpr double kPrizeDelayMs = 1000;  // from the stop to the prize
    static constexpr int kNoManaShopDialog = 2;    // with in-app support: its first button opens the bank
    static constexpr int kNoManaDialog = 3;
    static constexpr std::int32_t kJackpotAppearWeight = 100000000;
    // Larger numbers in the slot configuration are clamped to this (so that eight of them add up
    // without overflow).
    static constexpr std::int32_t kMaxSlotNumber = 1000000000;
    static constexpr const char* kJackpot = "_JACKPOT_";
    static constexpr const char* kChest = "_CHEST_";
    static constexpr const char* kSpin = "_SPIN_";
    static constexpr const char* kPrizeMessage = "TEASER_Q2_FIN_CAPTION";
    static constexpr const char* kDefaultCountdownFormat = "Free spin in %s";

    MessageBoxFortune();
    ~MessageBoxFortune() override;

    // The layout, then the countdown format from the "countdown" label's text, localized.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // A new draw of the wheel from the settings (see the class comment); the buttons' delegate.
    void willAppear() override;
    // A spin still turning is paid out at once.
    void willDisappear() override;
    // Only the layout's own back handling.
    void onBackPressed() override;
    // dtMs is not used by the wheel: each frame advances it by kStepsPerFrame x kStepMs.
    void update(double dtMs) override;
    // "back": pays a spin still turning and the stars, then goes back with "crossfade".
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    // "spin" (for mana), "spin_free"; every click sends "event_fortune_spin" with its action.
    void buttonClicked(KButton* button) override;
    // The no-mana box's first button (dialog kNoManaShopDialog) opens "ShopMoney".
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // --- The wheel's own steps (public for the tests) ---
    // Draws up to eight of the configured slots by appear weight onto the wheel.
    void pickWheelSlots();
    // Shuffles the sectors (the first wheel slot into sector 1) and shows each slot's item.
    void buildWheel();
    void showStars(int count);
    // Loads the win counters from "fortune_save_counter" into the wheel slots, or saves them there;
    // returns the wheel slots' sum.
    std::int64_t syncWinCounters(bool load);
    void resetProgress();
    // The wheel slot to win: drawn by choose weight less wins so far; 0 on an empty wheel.
    int chooseWinningSlot();
    void startSpin();
    void stepPhysics(double stepMs);
    void playWinAnimation();
    void grantWin();
    // Pays 1 to 3 stars in mana and clears them; nothing without stars.
    void payJackpot();
    void refreshSpinButtons();

    // --- Read-outs ---
    const std::vector<FortuneSlot>& configuredSlots() const { return m_configured; }
    const std::vector<FortuneSlot>& wheelSlots() const { return m_wheel; }
    const std::vector<int>& sectorNumbers() const { return m_sectors; }
    float angle() const { return m_angle; }
    float startAngle() const { return m_startAngle; }
    float targetAngle() const { return m_targetAngle; }
    float arrowAngle() const { return m_arrowAngle; }
    bool isSpinning() const { return m_spinning; }
    bool isStopped() const { return m_stopped; }
    int selectedSlot() const { return m_selected; }
    int jackpotStars() const { return m_stars; }
    std::int32_t jackpotPayout(int stars) const;
    double spinElapsed() const { return m_elapsed; }
    double spinDuration() const { return m_duration; }
    const std::string& chestPackName() const { return m_chestPack; }
    const std::string& countdownFormat() const { return m_countdownFormat; }
    std::uint32_t spinCount() const { return m_spinCount; }
    std::uint32_t spinSize() const { return m_spinSize; }
    // The wheel's random sequence; a test may seed it after the wheel appeared.
    host::CrtRandom& random() { return m_random; }

private:
    // Fills the configured slots and the wheel-wide values from the slot text; a text that does
    // not parse is logged and the built-in table is read instead.
    void parseSlots(const std::string& text);
    void readSlot(const std::string& name, const JsonNode& value);
    // A fraction in [0, 1) of the wheel's sequence.
    float nextFraction();
    void sendAction(const std::string& statistic);
    void showPrize(std::unique_ptr<BonusPack> pack);
    // Grants the prize of a spin still turning (the player leaves): nothing when none turns.
    void finishSpinNow();
    // The wheel is there and has prizes: a spin can be paid for.
    bool canSpin() const;

    std::vector<FortuneSlot> m_configured;
    std::vector<FortuneSlot> m_wheel;  // at most kWheelSize, in drawing order
    std::vector<int> m_sectors;        // wheel slot k sits in sector m_sectors[k]
    Widget* m_table = nullptr;         // not owned: "wheel_table"
    Widget* m_arrow = nullptr;         // not owned: "wheel_arrow"
    Widget* m_starsWidget = nullptr;   // not owned: "stars"
    float m_previousAngle = 0;
    float m_angle = 0;
    float m_startAngle = 0;
    float m_targetAngle = 0;
    bool m_spinning = false;
    bool m_stopped = false;
    int m_selected = -1;
    int m_stars = 0;
    std::int32_t m_mana1 = 0, m_mana2 = 0, m_mana3 = 0;
    double m_elapsed = 0;
    double m_duration = 0;
    std::unique_ptr<BonusPack> m_prize;  // the pack of the last prize box
    std::string m_chestPack;
    std::string m_countdownFormat;
    std::uint32_t m_spinCount = 0;
    std::uint32_t m_spinSize = 0;
    float m_arrowAngle = 0;
    float m_arrowVelocity = 0;
    host::CrtRandom m_random;
};

// "MessageBoxFortune" and "Fortune", once per registry.
void registerFortuneClasses(Factory& registry = Factory::instance());
