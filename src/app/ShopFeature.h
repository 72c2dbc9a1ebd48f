#pragma once
// The shop's wiring (src/shop/): the goods ("shop/commodities.xml" and every further
// "<name>_commodities.xml"), the purchase manager with the products of the settings, the
// automatic actions, the automatic offers and the bonus checker; the shop's commands ("buy_energy",
// "buy_energy2", "show_bank", "noadd"). Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Feature.h"
#include "core/Installed.h"
#include "shop/model/AutoAction.h"
#include "shop/model/AutoOffers.h"
#include "shop/model/CommodityManager.h"
#include "shop/model/InAppManager.h"
#include "shop/model/ShopArrangeOffers.h"
#include "shop/screens/ShopScreenBoxes.h"

class ApplicationFace;
class BonusChecker;
class DialogDelegate;
class Factory;
class GameFlow;
class InstallOffers;
class RewardBoxQueue;
class WidgetHost;
class ServiceRegistry;
struct Services;

// What the shop's commands ask of the application.
struct ShopHooks {
    // Switches to the layout with the animation (the "layout" command).
    std::function<void(const std::string& layout, const std::string& animation)> switchLayout;
    // Keeps the delegate until its box closes and queues a box of that layout with it: the text
    // and the two caption keys.
    std::function<void(std::unique_ptr<DialogDelegate> delegate, const std::string& layoutPath,
                       const std::string& text, const std::string& caption1, const std::string& caption2)>
        showKeptBox;
    // The first parameter of "event_inapp_click" (the application).
    const void* sender = nullptr;
    // The promotion's install offers of now, for the bonus checker's handlers; unset or null: none.
    std::function<InstallOffers*()> installOffers;
    // The promotion's notification log, for a recharged hint's notice; unset or null: no notice.
    std::function<INotificationManager*()> notifications;
    // The game flow whose opened elements the bonus checker and the offers count; null: none are
    // counted. Outlives the feature.
    GameFlow* gameFlow = nullptr;
    // The application's host: the layout on screen for the offers, the host of the reward boxes;
    // null: none. Outlives the feature.
    WidgetHost* host = nullptr;
    // Fills and pools the reward boxes; null: no reward box is shown. Outlives the feature.
    ApplicationFace* boxes = nullptr;
};

class ShopFeature : public Feature {
public:
    explicit ShopFeature(const Services& services, ShopHooks hooks = {});
    ~ShopFeature() override;
    // Needs the application's face (IAppInterface, ApplicationFace), its GameFlow and, at the
    // load's end, the InstallOffers and the notification log the promotion offers.
    static std::unique_ptr<Feature> make(const FeatureNeeds& needs);
    // The goods (CommodityManager, ICommodityManager), InAppManager, RewardBoxQueue, OfferTimes,
    // ArrangeOffers and BonusChecker, each null until made.
    void offerServices(ServiceRegistry& offers) override;

    // The shop's widgets, layouts and commodity kinds.
    static void registerClasses(Factory& registry);

    const char* name() const override { return "shop"; }
    // "buy_energy" (a product's settings key): "event_inapp_click" with its id, then the purchase;
    // "buy_energy2" (the key): the purchase box asking first; "show_bank" (the animation): the
    // device's own bank where it has one, else "ShopMoney"; "noadd": flips "ad_inapp_bought".
    // Each answers false, as a command that leaves the next handler a say.
    void registerCommands(FeatureCommands& commands) override;
    // Goods: the goods; Title: the automatic actions and the purchases; Launch: the offers and
    // the bonus checker with its restored checks.
    void queueLoadSteps(LoadStage stage, LoadSteps& steps) override;
    // The goods' recharge at the frame's clock, the purchases, then the automatic actions.
    void update(double dtMs) override;
    // The bonus checker goes.
    void tearDown() override;

    // The goods the shop folder's "commodities.xml" lists, then those of each further
    // "<name>_commodities.xml", by file name, with the bonus packs of those files; then the
    // packs of the "bonus_pack_" settings. Without the main file, mana and the hints stand in.
    void loadCommodities();
    // A new purchase manager over "purchases.xml", set up: the products of the settings, the
    // purchases (paid ones granted at the next frame) and the prices.
    void loadPurchases();
    // A new automatic-action manager in place of the one before.
    void createAutoAction();
    // The automatic offers (installed for the status bar's sale timer) and the bonus checker with
    // its restored checks.
    void createPromotions();

    CommodityManager& commodities() { return m_commodities; }
    // Null before the load made one.
    InAppManager* inApps() { return m_inApps.get(); }
    void setInApps(std::unique_ptr<InAppManager> inApps);
    AutoAction* autoAction() { return m_autoAction.get(); }
    AutoOffers& offers() { return m_offers; }
    // The offers once createPromotions set them up, for the status bar's sale timer; else null.
    OfferTimes* offerTimes() { return m_installedOffers ? &m_offers : nullptr; }
    // What the arrangements of product tiles ask: the purchases of now and the offers.
    ArrangeOffers* arrangeOffers() { return &m_arrangeOffers; }
    // The bonus checker, made on first use.
    BonusChecker& bonusChecker();
    // The bonus checker once made; else null.
    BonusChecker* madeBonusChecker() { return m_bonusChecker.get(); }
    // The application's dialog queue for the reward boxes; null before createPromotions.
    RewardBoxQueue* rewardBoxes() { return m_rewardBoxes.get(); }
    // What the purchase box and the purchase commands use: the manager of now (null before the load).
    std::function<InAppManager*()> purchases() {
        return [this] { return inApps(); };
    }

private:
    AutoOffersSetup offersSetup();

    const Services& m_services;
    ShopHooks m_hooks;
    CommodityManager m_commodities;
    ShopScreenBoxes m_screenBoxes;  // the boxes and tiles the model asks for
    std::unique_ptr<InAppManager> m_inApps;
    std::unique_ptr<AutoAction> m_autoAction;
    AutoOffers m_offers;  // AutoOffers::instance() once installed
    ShopArrangeOffers m_arrangeOffers{[this] { return inApps(); }, m_offers};
    std::optional<Installed<AutoOffers>::Scope> m_installedOffers;  // AutoOffers::instance(), once set up
    std::unique_ptr<RewardBoxQueue> m_rewardBoxes;  // the application's dialog queue for the reward boxes
    std::unique_ptr<BonusChecker> m_bonusChecker;
};
