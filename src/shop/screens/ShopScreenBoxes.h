#pragma once
// The screens' side of the shop's boxes (model/ShopBoxes.h): the reward box, the sale's and the
// doubled-mana box, the bank's product tiles with their timers. Holds nothing; one may serve any
// number of model objects. Main thread only.

#include "shop/model/ShopBoxes.h"

class ShopScreenBoxes : public ShopBoxes {
public:
    std::unique_ptr<RewardBox> makeRewardBox() override;
    std::unique_ptr<KMessageBox> makeSaleBox(const std::string& layoutPath, const std::string& pressedKey,
                                             const std::string& offeredKey) override;
    std::unique_ptr<KMessageBox> makeDoubleManaBox(const std::string& layoutPath, const std::string& product) override;
    bool showOfferTile(Widget& layout, const std::string& product, std::int64_t endTime) override;
    bool hideOfferTile(Widget& layout, const std::string& product) override;
};
