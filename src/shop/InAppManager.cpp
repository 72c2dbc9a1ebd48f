/*
 * Keeps product records in a list searched by id and passes purchases and restore requests on to
 * the device. The records are owned through pointers, so adding more products does not move those
 * already handed out.
 */
#include "shop/InAppManager.h"

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "kit/ofLog.h"

InAppManager::InAppManager() = default;
InAppManager::~InAppManager() = default;

InAppProduct& InAppManager::addProduct(const std::string& productId, const std::string& priceText,
                                       const std::string& descriptionKey) {
    auto product = std::make_unique<InAppProduct>();
    product->productId = productId;
    product->priceText = priceText;
    product->descriptionKey = descriptionKey;
    for (auto& existing : m_products)
        if (existing->productId == productId) {
            // The old record is destroyed here, so pointers and references to it from earlier
            // calls end with it. The new record keeps the old one's place in the list.
            existing = std::move(product);
            return *existing;
        }
    m_products.push_back(std::move(product));
    return *m_products.back();
}

void InAppManager::loadProducts(const Config& config) {
    std::vector<std::string> keys;
    config.collectKeys(keys, "inapp");
    for (const std::string& key : keys) {
        JsonDocument json(config.getString(key));
        if (!json.root()) continue;
        const std::string id = json.rootNode().child("id").getString();
        // An id that already has a record keeps it, so a price text filled in earlier is not lost
        // when the settings are read again.
        if (id.empty() || findProduct(id)) continue;
        const std::string what = json.rootNode().child("what").getString();
        // An id "p1" with the "what" value "mana" gives "STORE_DESC_mana"; without a "what" it
        // gives "STORE_DESC_p1".
        addProduct(id, std::string(), "STORE_DESC_" + (what.empty() ? id : what));
    }
}

std::vector<PricedProduct*> InAppManager::products() {
    std::vector<PricedProduct*> out;
    for (auto& product : m_products) out.push_back(product.get());
    return out;
}

InAppProduct* InAppManager::findProduct(const std::string& productId) {
    for (auto& product : m_products)
        if (product->productId == productId) return product.get();
    return nullptr;
}

bool InAppManager::buy(const std::string& productId) {
    // Noted before the checks, so attempts that are refused appear in purchasesStarted() too.
    m_started.push_back(productId);
    Device* device = getDevice();
    if (!device || productId.empty()) return false;
    // The callback captures nothing, so it does not depend on this manager still being alive.
    return device->buyInApp(productId, [](const std::string& id, const std::string&, bool ok, const std::string& error) {
        if (!ok) ofLogWarning("InAppManager") << "purchase of " << id << " failed: " << error;
    });
}

void InAppManager::restorePurchases() {
    ++m_restores;
    Device* device = getDevice();
    if (!device) return;
    std::vector<PricedProduct*> known = products();
    // The device gets raw pointers to the records, so a record must not be replaced while it is
    // being filled.
    device->retrievePurchases(known, &m_lock, [](int) {});
}

void markStarterKitBought(Config& config) {
    config.setBool(cfg::kSocialNetStarterKitBought, true);
    config.setBool(cfg::kInappMade, true);
}
