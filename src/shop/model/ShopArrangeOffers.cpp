/*
 * Tells whether a starter kit, an offer for a good or a sale on a product is available now, from
 * the purchases and the timed offers together. The purchases are fetched through a callback on
 * each call; without a callback or a result, nothing is offered. isOnSale() asks offerRuns() about
 * the open windows before it looks at purchase bonuses.
 */
#include "shop/model/ShopArrangeOffers.h"

#include <utility>

#include "shop/model/AutoOffers.h"
#include "shop/model/InAppManager.h"

ShopArrangeOffers::ShopArrangeOffers(std::function<InAppManager*()> purchases, AutoOffers& offers)
    : m_purchases(std::move(purchases)), m_offers(offers) {}

bool ShopArrangeOffers::isStarterKitOffered() {
    InAppManager* inApps = m_purchases ? m_purchases() : nullptr;
    return inApps && inApps->isStarterKitAvailable();
}

std::string ShopArrangeOffers::offerProductForGoods(const std::string& goods) {
    InAppManager* inApps = m_purchases ? m_purchases() : nullptr;
    if (!inApps || goods.empty()) return {};
    std::string saleKey;
    for (const InAppProduct& entry : inApps->catalogue())
        if (entry.what == goods) {
            saleKey = entry.key;
            break;
        }
    if (saleKey.empty()) return {};
    const InAppProduct* offer = inApps->findOfferProduct(saleKey);
    return offer ? offer->key : std::string();
}

bool ShopArrangeOffers::offerRuns(const std::string& key) {
    m_offers.refreshMode();
    if (!m_offers.isProductMode() && !m_offers.isTriggerMode()) return false;
    const std::int64_t now = m_offers.now();
    for (const auto& [id, window] : m_offers.windows()) {
        if (!window.isRunning(now)) continue;
        // In product mode a window's id is itself the product key; in trigger mode it names a
        // preset, whose inappInfoId holds the key.
        if (m_offers.isProductMode() ? id == key : m_offers.preset(id).inappInfoId == key) return true;
    }
    return false;
}

bool ShopArrangeOffers::isOnSale(const std::string& product) {
    InAppManager* inApps = m_purchases ? m_purchases() : nullptr;
    if (!inApps || product.empty()) return false;
    const InAppProduct* entry = inApps->findOfferProduct(product);
    if (!entry) return false;
    if (offerRuns(product) || offerRuns(entry->key)) return true;
    // So is a bonus that comes with the purchase now, until its end (none: while it is set).
    const InAppOfferBonus bonus = inApps->getOfferBonus(*entry);
    // The end is inclusive: with endTime 500 the bonus counts at 500, not at 501.
    return bonus.pack && (bonus.endTime == 0 || inApps->now() <= bonus.endTime);
}
