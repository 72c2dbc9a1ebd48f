#pragma once
// Store products and purchases: the catalogue of the "inapp" settings, their prices from the
// device, purchases started through the device, and the purchases file ("purchases.xml" of the
// save folder) that makes every paid purchase granted exactly once, across a crash or a restart.
// A purchase moves 1 paid -> 2 granted -> 3 consume asked -> 4 consumed (3 is saved as 2).
//
// The application's shop feature owns the one manager and runs setup once it is made, and
// update every frame after the goods'. Main thread only: the devices answer on the main thread
// (the local store a frame later through MainThreadQueue). The lists sit under four recursive
// locks all the same, since the device is handed the catalogue lock with the price list.
//
// purchases.xml is trusted as it stands: no money is taken on this platform and nothing is
// checked against a store, so a record a player writes by hand is granted like a paid one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Device.h"
#include "core/IUpdatable.h"
#include "core/QueuedSave.h"
#include "core/SchedulerTime.h"
#include "core/Factory.h"

class AutoAction;
class AutoOffers;
class BonusChecker;
class BonusPack;
class CommodityManager;
class Config;
class IAppInterface;
class InAppManager;
class WidgetHost;

// One catalogue entry: a setting whose key begins with "inapp" and holds a JSON object.
struct InAppProduct {
    std::string what;  // the bonus pack the purchase grants
    std::string key;   // the setting key ("inapp4")
    std::string id;    // the store product id ("mana3000")
};

// One purchase as the purchases file keeps it.
struct InAppPurchase {
    std::string name;     // product id
    std::string receipt;  // the store's text; may be empty
    int status = 0;       // 0 none, 1 paid, 2 granted, 3 consume asked, 4 consumed

    // The receipt, else "_" and the name.
    std::string key() const { return receipt.empty() ? "_" + name : receipt; }
};

// The bonus that comes with a product now: a pack (null for none) until an end time.
struct InAppOfferBonus {
    BonusPack* pack = nullptr;  // not owned: the commodity manager's
    std::int64_t endTime = 0;   // Unix seconds; 0 for an open end
};

// Grants the goods of one paid purchase.
class InAppHandler : public im::FactoryObject {
public:
    ~InAppHandler() override = default;
    // True when the goods were granted; false leaves the purchase paid (status 1) to wait.
    virtual bool handle(const std::string& product, const std::string& receipt) = 0;
    virtual bool isConsumable() = 0;
};

// The handler of every catalogue product: grants the pack its setting's "what" names, through the
// reward box, with the pack of its running offer added.
class InAppHandlerBonusPack : public InAppHandler {
public:
    InAppHandlerBonusPack(InAppManager& manager, std::string key);
    bool handle(const std::string& product, const std::string& receipt) override;
    // The setting's "consumable" when it is a boolean; true when the setting or member is absent;
    // false for any other value.
    bool isConsumable() override;
    const std::string& key() const { return m_key; }

private:
    InAppManager& m_manager;  // not owned; owns this handler
    std::string m_key;
};

// What the manager reaches; every member may be unset (then it does without).
struct InAppManagerSetup {
    std::function<Config*()> settings;
    std::function<Device*()> device;
    CommodityManager* commodities = nullptr;      // not owned
    std::function<AutoAction*()> autoAction;      // the timed actions of now; may answer null
    std::function<AutoOffers*()> offers;          // the automatic offers; may answer null
    SchedulerTime* scheduler = nullptr;           // the price retry's timer; not owned
    std::function<std::int64_t()> clock;          // the application clock, Unix seconds
    std::string purchasesPath;                    // "purchases.xml" of the save folder
    // Shows a granted purchase (bought pack, bonus pack or null, message key); unset: the reward
    // box of a bonus checker the manager makes for itself.
    std::function<void(const BonusPack*, const BonusPack*, const std::string&)> showBonusBox;
    // Shows an information box with one "DISMISS" button; unset: the face's default box.
    std::function<void(const std::string& textKey)> showInfoBox;
    // The interface's face for the boxes left unset above; null: those boxes are not shown. Not
    // owned.
    IAppInterface* face = nullptr;
    // Writes the goods' counts (the settings) now; true when written. Called after a grant and
    // before its record is saved as granted, so a kill between the two writes grants once more at
    // the next start instead of losing paid goods. Unset: the goods are saved by their owner.
    std::function<bool()> saveGoods;
};

class InAppManager : public IUpdatable, public TimerListener {
public:
    static constexpr std::int64_t kRetryMs = 10000;

    explicit InAppManager(InAppManagerSetup setup = {});
    ~InAppManager() override;
    InAppManager(const InAppManager&) = delete;
    InAppManager& operator=(const InAppManager&) = delete;

    // loadProducts, loadPurchases, the device's two callbacks, then refreshCatalogue.
    void setup();
    // A new handler for every "inapp" setting holding JSON, keyed by its "id" (a later setting
    // with the same id wins).
    void loadProducts();
    // The purchases file into the table; the process flag set, so paid ones are granted at the
    // next update. A file cut short keeps the whole records before the cut, and a copy of it as
    // "purchases.xml.broken".
    void loadPurchases();
    // The catalogue and price list anew from the settings; the device asked for the prices.
    void refreshCatalogue();
    void onPriceList();
    void onTimer(double elapsedMs) override;

    // The last parameter of "buy_energy" from a box where the player has just said yes to the
    // purchase: the store is told, so the player is not asked twice.
    static constexpr const char* kAskedInGame = "asked";

    // Starts a purchase of the product id; true when the device accepted it or an automatic offer
    // took it over. A product already pending is refused (false) without asking the device.
    // askedInGame: the player has just said yes to it in a box of the game's.
    bool buy(const std::string& name, bool askedInGame = false);
    // Asks the device for earlier purchases; new non-consumable ones are granted at the next update.
    void restorePurchases();
    void inAppConsumed(const std::string& product, const std::string& receipt);
    // The request of the product is over (the "fortumo" one for a "fortumo..." id).
    void finishRequest(const std::string& product);

    // The device's answers (main thread).
    void onBuyResult(const std::string& product, const std::string& receipt, bool ok, const std::string& error);
    void onConsumeResult(const std::string& product, const std::string& receipt, bool ok,
                         const std::string& error);
    void onPurchasesRestored(int ok);

    // When the process flag is set: paid purchases granted, granted ones consumed.
    void update(double dtMs) override;

    // --- Look-ups (main thread; pointers valid until the next refreshCatalogue) ---
    // Null for an empty id or one without a price record.
    InAppPriceInfo* findProduct(const std::string& id);
    InAppProduct* findCatalogueProduct(const std::string& id);
    // The entry of key + offerSuffix(key), else the entry of key; null when neither exists.
    InAppProduct* findOfferProduct(const std::string& key);
    // "_x2" while a double-mana offer runs for the name, else "".
    std::string offerSuffix(const std::string& name);
    InAppOfferBonus getOfferBonus(const InAppProduct& entry);
    // The id of the product whose purchase brings a bonus now, the cheapest; "" for none.
    std::string getBonusProduct(bool includeStarterKit);
    bool isStarterKitAvailable();
    // The cheapest mana product with a price ("mana200" until the prices are in).
    const std::string& defaultManaProduct() const { return m_defaultManaProduct; }

    const std::vector<InAppProduct>& catalogue() const { return m_catalogue; }
    // Null for an id without handler.
    InAppHandler* handlerFor(const std::string& id);
    // A copy of the table by purchase key.
    std::map<std::string, InAppPurchase> purchases();
    bool isPending(const std::string& product);
    // Whether the price list may be read now: its lock is free (probed, never waited for).
    bool isCatalogueFree();
    bool needsProcessing() const { return m_process; }

    // What the handlers reach.
    Config* config() const;
    CommodityManager* commodities() const { return m_setup.commodities; }
    AutoAction* autoAction() const { return m_setup.autoAction ? m_setup.autoAction() : nullptr; }
    std::int64_t now() const;
    void showBonusBox(const BonusPack* bought, const BonusPack* bonus, const std::string& messageKey);

private:
    Device* device() const { return m_setup.device ? m_setup.device() : getDevice(); }
    AutoOffers* offers() const { return m_setup.offers ? m_setup.offers() : nullptr; }
    void onPurchaseSucceeded(const std::string& product, const std::string& receipt);
    void showError(const std::string& error);
    void showInfoBox(const std::string& textKey);
    void savePurchases();
    // The step of a record's status; true when it changed something to save.
    bool grant(InAppPurchase& purchase);
    bool consume(InAppPurchase& purchase);
    void setStatus(const std::string& key, int status);
    // A receipt free in the table for a second purchase of the product ("_<product>_<n>").
    std::string freshReceipt(const std::string& product);
    void sendPurchaseEvent(const char* name, const std::string& json);
    PurchaseCallback buyCallback();
    PurchaseCallback consumeCallback();

    InAppManagerSetup m_setup;
    bool m_process = false;
    std::string m_purchasesPath;
    QueuedSave m_purchasesFile;  // through the save worker, behind the goods a grant queued
    std::recursive_mutex m_catalogueLock;  // m_priceList, m_catalogue; handed to the device
    std::vector<std::unique_ptr<InAppPriceInfo>> m_priceList;
    std::recursive_mutex m_restoreLock;
    std::vector<RestoredPurchase> m_restored;
    std::vector<InAppProduct> m_catalogue;
    std::recursive_mutex m_requestLock;
    std::vector<std::string> m_pending;
    std::recursive_mutex m_purchasesLock;
    std::map<std::string, InAppPurchase> m_purchases;
    std::map<std::string, std::unique_ptr<InAppHandler>> m_handlers;
    int m_retry = 0;
    bool m_brokenFile = false;  // the file read was cut short: never written back empty
    std::string m_defaultManaProduct = "mana200";
    // Callbacks handed to the device hold it weakly: an answer after the manager went does nothing.
    std::shared_ptr<InAppManager*> m_self = std::make_shared<InAppManager*>(this);
    std::unique_ptr<BonusChecker> m_ownChecker;  // made when showBonusBox is unset and a box shows
};

// The host's purchase manager, for the bank's widgets; null without a host or before the load
// made one.
InAppManager* shopPurchases(WidgetHost* host);

// The starter kit counts as bought: "social_net_starter_kit_bought" and "inapp_made" on.
void markStarterKitBought(Config& config);
