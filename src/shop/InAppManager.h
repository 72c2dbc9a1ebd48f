#pragma once
// The in-app purchase manager (least form): product records by id, purchases started through the
// device, earlier purchases asked back from the device. The application's shop feature owns the one
// manager and hands it to what needs it. Main thread only, except the device's
// callbacks, which take the product lock.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Device.h"

class Config;

struct InAppProduct : PricedProduct {
    std::string descriptionKey;  // localisation key of the store description; "" for none
};

class InAppManager {
public:
    InAppManager();
    virtual ~InAppManager();
    InAppManager(const InAppManager&) = delete;
    InAppManager& operator=(const InAppManager&) = delete;

    // Replaces a record of the same id.
    InAppProduct& addProduct(const std::string& productId, const std::string& priceText,
                             const std::string& descriptionKey = std::string());
    // A record for every setting whose key begins with "inapp" and whose JSON value names an "id";
    // its store description is "STORE_DESC_" followed by the value's "what" (else the id). The
    // price texts stay empty until the device fills them.
    void loadProducts(const Config& config);
    // Null for an id without a record.
    InAppProduct* findProduct(const std::string& productId);
    // Starts the device's purchase of the product; false without a device or when it refuses.
    virtual bool buy(const std::string& productId);
    // Asks the device for earlier purchases of the known products.
    virtual void restorePurchases();

    std::vector<PricedProduct*> products();
    const std::vector<std::string>& purchasesStarted() const { return m_started; }
    int restoreCount() const { return m_restores; }

private:
    std::mutex m_lock;  // guards the records' price texts while the device fills them
    std::vector<std::unique_ptr<InAppProduct>> m_products;
    std::vector<std::string> m_started;
    int m_restores = 0;
};

// The starter kit counts as bought: "social_net_starter_kit_bought" and "inapp_made" on.
void markStarterKitBought(Config& config);
