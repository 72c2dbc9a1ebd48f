#pragma once
// Decides whether a hint entry may offer one free hint for watching an advertisement, counts such
// offers per hint commodity, and grants the hint when the ad provider reports a watched one
// ("event_ad_hint_return"). The provider (presence answers, the advertisement itself) lies outside
// the program; without one no answer arrives and the entries keep their ad panels hidden.
// One process-wide object, made on first use. Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "core/Event.h"
#include "ui/HintDialogDelegate.h"

// Passed by pointer in the second parameter of "EVENT_AD_PRESENCE_REQUEST" (flag false) and
// "EVENT_AD_PRESENCE_RESPONSE" (flag: an advertisement is ready for the entry).
struct AdPresenceRequest {
    std::string name;  // the hint entry's widget name, "1" to "3"
    bool flag = false;
};

AdPresenceRequest makeAdPresenceRequest(const std::string& name, bool flag);

// One hint commodity's ad hints; a record made for a new name is all zero.
struct AdHintConfig {
    bool enabled = false;
    std::uint32_t max_quantity = 0;   // most ad hints that can stand ready
    std::uint32_t quantity = 0;       // ready now
    std::uint32_t resp_rate = 0;      // seconds for one more to become ready
    std::uint32_t last_use_time = 0;  // seconds since 1970 of the last one taken
};

class AdHintListener : public EventListener, public AdHintReceiverSlot {
public:
    static AdHintListener& instance();
    // The one object without making it: null before the first instance() and after destroyInstance.
    static AdHintListener* existing();
    // Tests: forgets the one object (the next instance() makes a fresh one).
    static void destroyInstance();

    AdHintListener(const AdHintListener&) = delete;
    AdHintListener& operator=(const AdHintListener&) = delete;

    // May the entry of this hint commodity ("hint1" ...) offer an ad hint now?
    bool isAdHintAvailable(const std::string& name);
    // Counts one ad hint of the commodity as taken.
    void useAdHint(const std::string& name);
    // Reads "ad_hints_config" over the table; members the setting does not name keep their values.
    void loadConfig();

    // "event_ad_hint_return" grants the hint; "event_inapp_buy" remembers the purchase time.
    bool onEvent(Event* event) override;

    void setPendingReceiver(HintDialogDelegate* receiver) override { m_pendingReceiver = receiver; }
    HintDialogDelegate* getPendingReceiver() const override { return m_pendingReceiver; }

    const std::map<std::string, AdHintConfig>& table() const { return m_table; }

private:
    AdHintListener();
    ~AdHintListener() override;

    HintDialogDelegate* m_pendingReceiver = nullptr;  // not owned
    std::map<std::string, AdHintConfig> m_table;      // by hint commodity name
};
