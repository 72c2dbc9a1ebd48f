#pragma once
// The attempt counter of the crafting screen. In the free-to-play mode the player has 100 attempts;
// each failed submit (counted by the crafting screen) spends one, and at 0 the widget shows the
// time until they come back, one day after the last refill, or sells a refill for
// "price_attempts" mana (command "buy" to the handler "submit", registered while shown).
// Otherwise it always shows 100/100. Count and refill time live in the artifact manager's
// properties ("submitAttempts", "submitLastTime"). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Command.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/Widget.h"

class ArtifactSubmit : public Widget, public DialogDelegate, public CommandHandler, public EventListener {
public:
    static constexpr int kAttempts = 100;
    static constexpr std::int64_t kRefillSeconds = 86400;
    // The price of a refill when the settings name none.
    static constexpr std::uint32_t kDefaultPrice = 100;
    static constexpr int kDialogBuy = 1;
    static constexpr int kDialogNoMana = 2;

    // Reads the price and the free-to-play switch once.
    ArtifactSubmit();
    ~ArtifactSubmit() override;

    void willAppear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    bool onEvent(Event*) override { return false; }

    // Visibility of "attempts" and "timer" and their "value" texts from the state.
    void refresh();
    // Count and refill time into the manager's properties, then the manager's save.
    void storeState();
    void loadState();
    // Spends the price in mana (when there is enough) and refills.
    void buyAttempts();
    // A failed submit: one attempt less while limited and some are left; stored and shown.
    void spendAttempt();

    int getAttempts() const { return m_attempts; }
    void setAttempts(int attempts) { m_attempts = attempts; }
    std::int64_t getLastRefillTime() const { return m_lastRefillTime; }
    std::uint32_t getPrice() const { return m_price; }
    bool isLimited() const { return m_limited; }
    // What the widget shows: the attempts when limited, else always the full set.
    int shownAttempts() const { return m_limited ? m_attempts : kAttempts; }

    // A stored number: the decimal number at the start of the text (leading blanks skipped, the
    // rest ignored), read as 64 bits, so the refill time of the older 32-bit form reads as it was
    // and one past 2038 does not wrap; def when the text does not begin with a number.
    static std::int64_t parseStoredTime(const std::string& text, std::int64_t def);

private:
    void refill(std::int64_t now);
    void showTimer(std::int64_t now);
    // The host's clock.
    std::int64_t now() const;

    std::int64_t m_lastRefillTime = 0;  // seconds since 1970
    int m_attempts = 0;
    std::uint32_t m_price = kDefaultPrice;
    bool m_limited = false;
};
