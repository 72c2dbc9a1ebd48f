/*
 * Answers how long the running sales and the purchase bonus still last, and what discount a good
 * has. Times are worked out from the application clock on each call; without an application the
 * clock reads 0.
 */
#include "shop/AutoOffers.h"

#include <algorithm>

#include "core/IApplication.h"
#include "core/Installed.h"

AutoOffers& AutoOffers::instance() {
    if (auto* owned = dynamic_cast<AutoOffers*>(Installed<OfferTimes>::get())) return *owned;
    static AutoOffers offers;
    return offers;
}

namespace {

std::int64_t now() {
    IApplication* app = IApplication::instance();
    return app ? app->clock() : 0;
}

}  // namespace

std::int64_t AutoOffers::getOfferTimeLeft() {
    const std::int64_t t = now();
    std::int64_t soonest = 0;
    for (const Offer& offer : m_offers) {
        // The end second is exclusive: an offer from 100 to 200 has 1 second left at 199 and is
        // skipped at 200. So a running offer's time left is never 0, which lets 0 mean "none yet"
        // below.
        if (offer.start > t || offer.end <= t) continue;
        const std::int64_t left = offer.end - t;
        if (soonest == 0 || left < soonest) soonest = left;
    }
    return soonest;
}

std::int64_t AutoOffers::getInAppBonusTimeLeft() {
    const std::int64_t left = m_bonusEnd - now();
    const std::int64_t fromSource = m_bonusSource ? m_bonusSource() : 0;
    return std::max<std::int64_t>({left, fromSource, 0});
}

std::int32_t AutoOffers::getDiscount(const std::string& commodity) const {
    const auto found = m_discounts.find(commodity);
    return found == m_discounts.end() ? 0 : found->second;
}
