/*
 * Builds the concrete boxes of the shop screens behind the ShopBoxes interface and switches the
 * product tiles of a bank layout on and off. Each box is handed over as a unique_ptr, so the
 * caller owns it. Tiles stay in the layout and are looked up anew on each call by product name.
 */
#include "shop/screens/ShopScreenBoxes.h"

#include "shop/screens/InAppWidget.h"
#include "shop/screens/OfferMessageBoxes.h"
#include "shop/screens/OfferWidgets.h"
#include "shop/screens/ShopBonusMessageBox.h"

std::unique_ptr<RewardBox> ShopScreenBoxes::makeRewardBox() { return std::make_unique<ShopBonusMessageBox>(); }

std::unique_ptr<KMessageBox> ShopScreenBoxes::makeSaleBox(const std::string& layoutPath, const std::string& pressedKey,
                                                          const std::string& offeredKey) {
    return std::make_unique<MessageBoxMinP>(layoutPath, pressedKey, offeredKey);
}

std::unique_ptr<KMessageBox> ShopScreenBoxes::makeDoubleManaBox(const std::string& layoutPath, const std::string& product) {
    return std::make_unique<MessageBoxX2>(layoutPath, product);
}

bool ShopScreenBoxes::showOfferTile(Widget& layout, const std::string& product, std::int64_t endTime) {
    auto* tile = dynamic_cast<InAppWidget*>(layout.findChild(product, true));
    if (!tile) return false;
    tile->setVisible(true);
    // The timer is optional: a tile without one is shown all the same and counts as success.
    if (auto* timer = dynamic_cast<InappTimer*>(tile->findChild("timer", true))) timer->setEndTime(endTime);
    return true;
}

bool ShopScreenBoxes::hideOfferTile(Widget& layout, const std::string& product) {
    auto* tile = dynamic_cast<InAppWidget*>(layout.findChild(product, true));
    // True means that this call hid the tile; a missing or already hidden one gives false.
    if (!tile || !tile->isVisible()) return false;
    tile->setVisible(false);
    return true;
}
