/*
 * Makes the shop's objects in stages of the load and joins them mostly through callbacks that look
 * an object up when called, because the purchases, the automatic actions, the offers and the bonus
 * checker refer to one another yet are made at different times. The goods come first, then the
 * automatic actions and the purchases, then the reward-box queue, the offers and the restored
 * bonus checks. Commands and the frame update work on the same members and pass over a manager
 * that does not exist yet. Teardown first withdraws the query left in the symbol resolver, then
 * drops the checker ahead of the queue it points to.
 */
#include "app/ShopFeature.h"

#include <string>
#include <utility>

#include "GameFlow/GameFlow.h"
#include "KMessageBoxManager/KMessageBoxManager.h"
#include "app/ApplicationFace.h"
#include "core/IAppInterface.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/SharedConstants.h"
#include "core/Device.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "platform/host/Files.h"
#include "shop/screens/ActionNotification.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusHandler.h"
#include "shop/screens/BuyInAppMessageBox.h"
#include "shop/screens/ChestButton.h"
#include "shop/model/CommodityClasses.h"
#include "shop/screens/CommodityWidgets.h"
#include "shop/screens/InAppWidget.h"
#include "shop/screens/LayoutShop.h"
#include "shop/screens/MiniShop.h"
#include "shop/model/PriceFormat.h"
#include "shop/screens/PriceTag.h"
#include "shop/screens/MessageBoxFortune.h"
#include "shop/screens/RewardClasses.h"
#include "shop/screens/ShopItem.h"
#include "shop/screens/UnlockGameWidget.h"
#include "ui/KMessageBox.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetXmlSymbolResolver.h"

namespace {
constexpr char kShopFolder[] = "shop";
constexpr char kCommoditiesFile[] = "commodities.xml";
constexpr char kMoreCommoditiesEnding[] = "_commodities.xml";
constexpr char kPurchasesFile[] = "purchases.xml";
constexpr char kPriceFolder[] = "price_localization";
// The reward boxes go to the application's dialog queue.
class ApplicationRewardBoxes : public RewardBoxQueue {
public:
    ApplicationRewardBoxes(ApplicationFace* boxes, WidgetHost* host) : m_boxes(boxes), m_host(host) {}
    // Without an application face the box is not queued and the delegate is not called from here.
    void queueBox(KMessageBox& box, DialogDelegate* delegate, int dialogId, const std::string& caption1,
                  const std::string& caption2) override {
        if (m_boxes) m_boxes->fillMessageBox(&box, "", delegate, dialogId, caption1, caption2);
    }
    KMessageBox* takeBox(const std::string& layoutPath) override {
        return m_boxes ? m_boxes->getMessageBoxPool().getBox(layoutPath) : nullptr;
    }
    WidgetHost* boxHost() override { return m_host; }

private:
    ApplicationFace* m_boxes;  // not owned
    WidgetHost* m_host;        // not owned
};
}  // namespace

ShopFeature::ShopFeature(const Services& services, ShopHooks hooks)
    : m_services(services), m_hooks(std::move(hooks)) {
    // Goes through madeBonusChecker(), so a question from the goods does not create the checker;
    // the answer is null until bonusChecker() has first run.
    m_commodities.setBonusChecker([this] { return madeBonusChecker(); });
    m_commodities.setFace(services.face);
    // Holds its own copy of the hook and turns an unset one into null, since calling an empty
    // std::function would throw.
    m_commodities.setNotifications([later = m_hooks.notifications]() -> INotificationManager* {
        return later ? later() : nullptr;
    });
}

std::unique_ptr<Feature> ShopFeature::make(const FeatureNeeds& needs) {
    ShopHooks hooks;
    IAppInterface* face = needs.need<IAppInterface>();
    ApplicationFace* app = needs.need<ApplicationFace>();
    if (face) {
        hooks.switchLayout = [face](const std::string& layout, const std::string& animation) {
            face->switchLayout(layout, animation);
        };
        // Needs both faces: one shows the box, the other keeps the delegate. If either is null the
        // hook stays unset and "buy_energy2" does nothing.
        if (app)
            hooks.showKeptBox = [face, app](std::unique_ptr<DialogDelegate> delegate, const std::string& layoutPath,
                                            const std::string& text, const std::string& caption1,
                                            const std::string& caption2) {
                // Ownership of the delegate passes to the application here; the box is given only
                // what keepDelegate returns, with 0 as its dialog id.
                face->showLayoutMessageBox(layoutPath, app->keepDelegate(std::move(delegate)), 0, text, caption1, caption2);
            };
    }
    // Stored as an untyped pointer made from an IAppInterface*, so it may only be cast back to
    // that type.
    hooks.sender = face;
    hooks.installOffers = needs.later<InstallOffers>();
    hooks.notifications = needs.later<INotificationManager>();
    hooks.gameFlow = needs.need<GameFlow>();
    hooks.host = needs.need<WidgetHost>();
    hooks.boxes = app;
    return std::make_unique<ShopFeature>(needs.services(), std::move(hooks));
}

// The goods are a member and exist from construction, so their address is offered directly. The
// others are offered as functions that read the current pointer when run, which lets this be
// called before the load has made them.
void ShopFeature::offerServices(ServiceRegistry& offers) {
    offers.offer<CommodityManager>(&m_commodities);
    offers.offer<ICommodityManager>(&m_commodities);
    offers.offer<InAppManager>([this] { return inApps(); });
    offers.offer<RewardBoxQueue>([this] { return rewardBoxes(); });
    offers.offer<OfferTimes>([this] { return offerTimes(); });
    offers.offer<ArrangeOffers>([this] { return arrangeOffers(); });
    offers.offer<BonusChecker>([this] { return madeBonusChecker(); });
}

void ShopFeature::registerCommands(FeatureCommands& commands) {
    commands["buy_energy"] = [this](const std::vector<std::string>& p) {
        if (p.empty()) return false;
        const std::string id = BuyInAppMessageBox::productIdOf(m_services.config(), p[0]);
        // The event carries the address of this local string, so a listener that needs the id
        // after the command returns has to copy it.
        sendNamedEvent(kEventInappClick, toEventParam(m_hooks.sender), toEventParam(&id));
        // The last parameter counts as the asked-in-game mark only when there are at least three:
        // {key, x, kAskedInGame} gives true, while {key, kAskedInGame} has two entries and gives
        // false.
        if (m_inApps) m_inApps->buy(id, p.size() > 2 && p.back() == InAppManager::kAskedInGame);
        return false;
    };
    commands["buy_energy2"] = [this](const std::vector<std::string>& p) {
        if (p.empty() || !m_hooks.showKeptBox) return false;
        // The box receives purchases() as a function, not a manager pointer, so a call made after
        // setInApps has replaced the manager returns the new one.
        m_hooks.showKeptBox(std::make_unique<BuyInAppMessageBox>(p[0], purchases(), m_services), KMessageBox::kDefaultLayout,
                            "BUY_THIS_INAPP", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
        return false;
    };
    commands["show_bank"] = [this](const std::vector<std::string>& p) {
        Device* device = m_services.currentDevice();
        // The device's own bank takes no animation, so the parameter matters only for the layout
        // below, where a missing one becomes an empty string.
        if (device && device->hasBankLayout()) {
            device->showBank();
            return false;
        }
        if (m_hooks.switchLayout) m_hooks.switchLayout(kLayoutShopMoney, p.empty() ? std::string() : p[0]);
        return false;
    };
    commands["noadd"] = [this](const std::vector<std::string>&) {
        if (Config* config = m_services.config()) config->setBool(cfg::kAdInappBought, !config->getBool(cfg::kAdInappBought));
        return false;
    };
}

ShopFeature::~ShopFeature() = default;

void ShopFeature::registerClasses(Factory& registry) {
    registerPriceTagClass(registry);
    registerShopOverlayClasses(registry);
    registerShopLayoutClasses(registry);
    registerShopItemClasses(registry);
    registerCommodityClasses(registry);
    registerCommodityWidgetClasses(registry);
    registerBankClasses(registry);
    registerBonusHandlerClasses(registry);
    registerRewardClasses(registry);
    registerFortuneClasses(registry);
    registerMiniShopClass(registry);
    registerChestClasses(registry);
    registerUnlockGameClass(registry);
}

void ShopFeature::queueLoadSteps(LoadStage stage, LoadSteps& steps) {
    switch (stage) {
        case LoadStage::Goods:
            steps.add([this] { loadCommodities(); });
            break;
        case LoadStage::Title:
            // The automatic actions go first so that autoAction() is not null while loadPurchases
            // sets up its manager. The opposite need is met by a function too: until the purchases
            // exist, the actions get null from inApps().
            steps.add([this] { createAutoAction(); });
            steps.add([this] { loadPurchases(); });
            break;
        case LoadStage::Launch:
            steps.add([this] { createPromotions(); });
            break;
        default:
            break;
    }
}

// The goods are given the clock's current time, whereas the purchases are given the frame's
// length. Both managers are skipped until the load has made them.
void ShopFeature::update(double dtMs) {
    m_commodities.update(m_services.now());
    if (m_inApps) m_inApps->update(dtMs);
    if (m_autoAction) m_autoAction->update();
}

void ShopFeature::tearDown() {
    // The stored query captures this feature and would outlive it, so it is replaced by an empty
    // one.
    WidgetXmlSymbolResolver::setOffersQuery({});
    // The checker holds a raw pointer to the reward-box queue, so it has to go before the queue
    // does.
    m_bonusChecker.reset();
    m_rewardBoxes.reset();
}

void ShopFeature::loadCommodities() {
    const std::string folder = m_services.contentPath(kShopFolder);
    // The result is kept rather than acted on at once: the further files are read even when the
    // main one fails.
    const bool listed = m_commodities.loadCommodities(joinPath(folder, kCommoditiesFile));
    const std::string ending = kMoreCommoditiesEnding;
    for (const FolderEntry& entry : listFolderByName(folder)) {
        const std::string& name = entry.name;
        // The ending has 16 characters and the name must be longer, so "commodities.xml" with 15
        // is passed over and not loaded twice. "pack_commodities.xml" has 20, is compared from
        // position 4 and matches.
        if (entry.isFolder || name.size() <= ending.size()) continue;
        if (name.compare(name.size() - ending.size(), ending.size(), ending) != 0) continue;
        m_commodities.loadCommodities(joinPath(folder, name));
    }
    if (!listed) {
        ofLogError("Application") << joinPath(folder, kCommoditiesFile)
                                  << " cannot be read: only mana and the hints are in the game";
        m_commodities.loadDefaultCommodities();
    }
    if (Config* config = m_services.config()) m_commodities.loadConfigBonusPacks(*config);
    PriceFormat::setBaseFolder(m_services.contentPath(kPriceFolder));
}

void ShopFeature::loadPurchases() {
    InAppManagerSetup setup;
    setup.settings = m_services.settings;
    setup.device = m_services.device;
    setup.commodities = &m_commodities;
    setup.autoAction = [this] { return autoAction(); };
    setup.offers = [this] { return &m_offers; };
    setup.scheduler = m_services.scheduler;
    setup.clock = m_services.clock;
    setup.face = m_services.face;
    // A purchase's reward box goes through the feature's checker, made if the load has not yet.
    setup.showBonusBox = [this](const BonusPack* bought, const BonusPack* bonus, const std::string& messageKey) {
        bonusChecker().showBonusBox(bought, bonus, messageKey, nullptr);
    };
    // Copies the settings function instead of capturing the feature. Missing settings count as a
    // failed save, so the answer is true only when save() reports success.
    setup.saveGoods = [settings = m_services.settings] {
        Config* config = settings ? settings() : nullptr;
        return config && config->save();
    };
    if (m_services.savePath) setup.purchasesPath = m_services.savePath(kPurchasesFile);
    // Stored before setup(), so whatever setup() reaches through inApps() finds the new manager,
    // not the old one or null.
    setInApps(std::make_unique<InAppManager>(std::move(setup)));
    m_inApps->setup();
}

// Destroys the previous manager, which makes pointers taken earlier from inApps() invalid;
// long-lived users should hold the function from purchases() instead. Null is accepted and stops
// the purchase updates.
void ShopFeature::setInApps(std::unique_ptr<InAppManager> inApps) {
    m_inApps = std::move(inApps);
}

void ShopFeature::createAutoAction() {
    m_autoAction.reset();  // saves the actions before they are read back
    AutoActionSetup setup;
    setup.settings = m_services.settings;
    setup.device = m_services.device;
    setup.commodities = &m_commodities;
    setup.purchases = [this] { return inApps(); };
    setup.clock = m_services.clock;
    if (m_services.savePath) setup.savePath = m_services.savePath(AutoAction::kSaveFile);
    m_autoAction = std::make_unique<AutoAction>(std::move(setup));
}

AutoOffersSetup ShopFeature::offersSetup() {
    AutoOffersSetup setup;
    setup.settings = m_services.settings;
    setup.device = m_services.device;
    setup.purchases = [this] { return inApps(); };
    setup.commodities = [this] { return &m_commodities; };
    // The flow pointer is copied into the callback; with a null one the three counts are all zero.
    setup.openedCounts = [flow = m_hooks.gameFlow] {
        return flow ? flow->getOpenedCounts() : std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>{};
    };
    if (m_services.contentPath) setup.presetsPath = m_services.contentPath(AutoOffers::kPresetsFile);
    if (m_services.savePath) {
        const std::string cache = m_services.savePath("cache");
        // The offers file lives in a subfolder that may not exist yet, so the folder is created
        // before its path is handed over.
        if (!host::pathExists(cache)) host::createFolder(cache);
        setup.offersPath = joinPath(cache, AutoOffers::kOffersFile);
    }
    setup.scheduler = m_services.scheduler;
    setup.currentLayout = [host = m_hooks.host] { return host ? host->getCurrentLayout() : nullptr; };
    setup.currentLayoutName = [host = m_hooks.host] { return host ? host->getCurrentLayoutName() : std::string(); };
    setup.boxes = &m_screenBoxes;
    // The offers' boxes go to the reward-box queue once the load made it.
    setup.queueBox = [this](KMessageBox& box) {
        // The queue is looked up at each call because the offers outlast it: after tearDown
        // m_rewardBoxes is null and a box is dropped.
        if (m_rewardBoxes) m_rewardBoxes->queueBox(box, nullptr, 0, "", "");
    };
    // The status bar's action box counts down the bonus of the running timed action.
    setup.inAppBonusTimeLeft = [this] { return m_autoAction ? m_autoAction->getInAppBonusTimeLeft() : 0; };
    return setup;
}

void ShopFeature::createPromotions() {
    // Made before the offers are set up, so that a box they queue during setup() already has
    // somewhere to go.
    m_rewardBoxes = std::make_unique<ApplicationRewardBoxes>(m_hooks.boxes, m_hooks.host);
    m_offers.setSetup(offersSetup());
    m_offers.setup();
    // The resolver keeps this callback beyond the call, and it reads m_offers through the feature;
    // tearDown has to clear it.
    WidgetXmlSymbolResolver::setOffersQuery([this] { return m_offers.doWeHaveOffers(); });
    // AutoOffers::instance() is this set from now on, and the status bar's sale timer reads it.
    m_installedOffers.emplace(&m_offers);
    // The queue is handed over before the checks are restored, so a restored check that leads to a
    // reward box can show it.
    bonusChecker().setRewardBoxes(m_rewardBoxes.get());
    bonusChecker().restoreChecks();
}

// Creates the checker on the first call, fully wired except for the reward-box queue, which
// createPromotions adds. Code that must not bring one into being asks madeBonusChecker() instead.
BonusChecker& ShopFeature::bonusChecker() {
    if (!m_bonusChecker) {
        m_bonusChecker = std::make_unique<BonusChecker>();
        BonusContext context;
        context.installOffers = m_hooks.installOffers;
        context.settings = m_services.settings;
        context.clock = m_services.clock;
        context.commodities = [this] { return &m_commodities; };
        m_bonusChecker->setBonusContext(std::move(context));
        m_bonusChecker->setFace(m_services.face);
        m_bonusChecker->setBoxMaker(&m_screenBoxes);
        // Only the first of the three opened counts is passed on: (5, 2, 1) gives 5. Without a
        // game flow the callback is left unset.
        if (GameFlow* flow = m_hooks.gameFlow)
            m_bonusChecker->setOpenedCount([flow] { return std::get<0>(flow->getOpenedCounts()); });
    }
    return *m_bonusChecker;
}
