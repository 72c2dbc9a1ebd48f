#pragma once
// What the arrangements of product tiles ask of the shop: whether the starter kit is offered, which
// product stands for a good now, and whether a product is on sale. A product is on sale while an
// automatic offer about it runs (its window, by catalogue key in product mode, by the preset's
// product in trigger mode) or while its purchase brings a bonus whose end has not passed. Without
// a purchase manager nothing is offered and nothing is on sale. Main thread only.

#include <functional>
#include <string>

#include "ui/GridWidget.h"

class AutoOffers;
class InAppManager;

class ShopArrangeOffers : public ArrangeOffers {
public:
    // purchases: the manager of now (may answer null); offers: the automatic offers, not owned.
    ShopArrangeOffers(std::function<InAppManager*()> purchases, AutoOffers& offers);

    bool isStarterKitOffered() override;
    std::string offerProductForGoods(const std::string& goods) override;
    bool isOnSale(const std::string& product) override;

private:
    bool offerRuns(const std::string& key);

    std::function<InAppManager*()> m_purchases;
    AutoOffers& m_offers;
};
