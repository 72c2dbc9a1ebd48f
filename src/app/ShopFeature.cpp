#include "app/ShopFeature.h"

#include <string>
#include <utility>

#include "core/Config.h"
#include "core/Device.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "shop/ActionNotification.h"
#include "shop/BonusChecker.h"
#include "shop/CommodityClasses.h"
#include "shop/LayoutShop.h"
#include "shop/PriceTag.h"

namespace {
constexpr char kShopFolder[] = "shop";
constexpr char kCommoditiesFile[] = "commodities.xml";
constexpr char kMoreCommoditiesEnding[] = "_commodities.xml";
}  // namespace

ShopFeature::ShopFeature(const Services& services) : m_services(services) {}

ShopFeature::~ShopFeature() = default;

void ShopFeature::registerClasses(Factory& registry) {
    registerPriceTagClass(registry);
    registerShopOverlayClasses(registry);
    registerShopLayoutClasses(registry);
    registerCommodityClasses(registry);
}

void ShopFeature::queueLoadSteps(LoadStage stage, LoadSteps& steps) {
    switch (stage) {
        case LoadStage::Goods:
            steps.add([this] { loadCommodities(); });
            break;
        case LoadStage::Title:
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

void ShopFeature::update(double /*dtMs*/) {
    m_commodities.update(m_services.now());
    if (m_autoAction) m_autoAction->update();
}

void ShopFeature::tearDown() { BonusChecker::destroy(); }

void ShopFeature::loadCommodities() {
    const std::string folder = m_services.contentPath(kShopFolder);
    const bool listed = m_commodities.loadCommodities(joinPath(folder, kCommoditiesFile));
    const std::string ending = kMoreCommoditiesEnding;
    for (const FolderEntry& entry : listFolderByName(folder)) {
        const std::string& name = entry.name;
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
}

void ShopFeature::loadPurchases() {
    auto inApps = std::make_unique<InAppManager>();
    if (Config* config = m_services.config()) inApps->loadProducts(*config);
    setInApps(std::move(inApps));
}

void ShopFeature::setInApps(std::unique_ptr<InAppManager> inApps) {
    m_inApps = std::move(inApps);
}

void ShopFeature::createAutoAction() { m_autoAction = std::make_unique<AutoAction>(); }

void ShopFeature::createPromotions() {
    m_offers.setup();
    // The status bar's sale timer reads them; AutoOffers::instance() is this set from now on.
    m_installedOffers.emplace(&m_offers);
    BonusChecker::create().restoreChecks();
}
