/*
 * Fills a purchase box with price and description when it shows, and sends the buy command when it
 * closes on the left button. Both steps start from the same settings key: the first resolves it to
 * a product id, the second passes the key on unchanged.
 */
#include "shop/BuyInAppMessageBox.h"

#include <utility>

#include "core/Command.h"
#include "core/Config.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/IApplication.h"
#include "shop/InAppManager.h"
#include "ui/KMessageBox.h"

BuyInAppMessageBox::BuyInAppMessageBox(std::string productKey, std::function<InAppManager*()> purchases)
    : m_productKey(std::move(productKey)), m_purchases(std::move(purchases)) {}

std::string BuyInAppMessageBox::productIdOf(const std::string& productKey) {
    IApplication* app = IApplication::instance();
    Config* config = app ? app->getConfig() : nullptr;
    std::string id;
    if (config) {
        JsonDocument json(config->getString(productKey));
        if (json.root()) id = json.rootNode().child("id").getString();
    }
    // No application, no readable JSON and no "id" all leave the id empty, and the key then serves
    // instead.
    return id.empty() ? productKey : id;
}

void BuyInAppMessageBox::dialogDidShow(Dialog* dialog, int /*dialogId*/) {
    KMessageBox* box = asMessageBox(dialog);
    // Fetched at show time rather than kept, so no pointer to an older manager is used.
    InAppManager* inApps = m_purchases ? m_purchases() : nullptr;
    const std::string id = productIdOf(m_productKey);
    InAppPriceInfo* price = inApps ? inApps->findProduct(id) : nullptr;
    if (!box || !price) return;
    box->setPrice(price->priceText);
    // The store's description of the product: "STORE_DESC_" and the pack it grants.
    InAppProduct* entry = inApps->findCatalogueProduct(id);
    // An entry whose what is "pack_a" gives the key "STORE_DESC_pack_a"; without an entry the
    // product id takes its place.
    const std::string what = entry && !entry->what.empty() ? entry->what : id;
    box->setButtonText(KMessageBox::kTextMessage, "STORE_DESC_" + what);
}

void BuyInAppMessageBox::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (messageBoxResult(dialog) != kMessageBoxLeft) return;
    CommandRegistry::instance().dispatch(Command("buy_energy", {m_productKey}, ""));
}
