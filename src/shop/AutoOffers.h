#pragma once
// The shop's running sales as the status bar's timer reads them: automatic offers, each running
// from its start to its end second, and the bonus period of an in-app purchase. The least form:
// the shop's offer and purchase code sets them; times are the application clock's seconds.
// The game's set is the shop's (the application's shop feature owns it and installs it as the
// status bar's OfferTimes once set up); instance() is that set, and without one a set of the
// process. setup, which the load runs, reads the presets and saved offers (none so far: it only
// marks that it ran). A separate object can be made for a test. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "screens/main/StatusBarActionBox.h"

class AutoOffers : public OfferTimes {
public:
    struct Offer {
        std::string name;
        std::int64_t start = 0;  // seconds since 1970
        std::int64_t end = 0;
    };

    static AutoOffers& instance();
    AutoOffers() = default;
    AutoOffers(const AutoOffers&) = delete;
    AutoOffers& operator=(const AutoOffers&) = delete;

    virtual void setup() { m_setUp = true; }
    bool isSetUp() const { return m_setUp; }

    void addOffer(Offer offer) { m_offers.push_back(std::move(offer)); }
    void clearOffers() { m_offers.clear(); }
    // The bonus of a purchase runs until that second; 0 for none.
    void setInAppBonusEnd(std::int64_t end) { m_bonusEnd = end; }
    // Seconds left of the bonus that comes with a purchase now (the timed actions'); unset: none.
    void setInAppBonusSource(std::function<std::int64_t()> source) { m_bonusSource = std::move(source); }

    // Seconds left of the soonest-ending offer that runs now; 0 when none does.
    std::int64_t getOfferTimeLeft() override;
    // The longer of the bonus end set here and the source's time left.
    std::int64_t getInAppBonusTimeLeft() override;

    // The bonus type of the offer running for a catalogue key: 2 a double-mana offer, -1 none
    // (no offer is run so far).
    virtual int getOfferBonusType(const std::string& /*key*/) { return -1; }
    // The player pressed buy on the product of that catalogue key; true when an offer takes the
    // press over and no purchase is started (none does so far).
    virtual bool onBuyPressed(const std::string& /*key*/) { return false; }
    // The shop's discount for the good in percent (0 or negative: -30 is 30 percent off); 0 for
    // a good no running offer discounts. The offer code sets them.
    virtual std::int32_t getDiscount(const std::string& commodity) const;
    void setDiscount(const std::string& commodity, std::int32_t percent) { m_discounts[commodity] = percent; }
    void clearDiscounts() { m_discounts.clear(); }

private:
    std::vector<Offer> m_offers;
    std::map<std::string, std::int32_t> m_discounts;
    std::int64_t m_bonusEnd = 0;
    std::function<std::int64_t()> m_bonusSource;
    bool m_setUp = false;
};
