#include "app/PromoFeature.h"

#include "core/Services.h"
#include "kit/ofLog.h"
#include "promo/NotificationWidget.h"
#include "promo/PromoManager.h"
#include "promo/PromoOperator.h"
#include "promo/RemoteNotification.h"

namespace {
constexpr char kBannerCache[] = "feature.xml";
constexpr char kShippedBanners[] = "featured/feature.xml";
constexpr char kVideoAdsFile[] = "videoads/videoads.json";
}  // namespace

PromoFeature::PromoFeature(const Services& services) : m_services(services) {}

PromoFeature::~PromoFeature() = default;

void PromoFeature::registerClasses(Factory& registry) {
    registerNotificationWidgetClass(registry);
    registerRemoteNotificationKinds(registry);
}

void PromoFeature::queueLoadSteps(LoadStage stage, LoadSteps& steps) {
    switch (stage) {
        case LoadStage::Data:
            // Plain data: read right here on the loader thread.
            loadFeaturedBanners();
            break;
        case LoadStage::Pictures:
            steps.add([this] { loadUniverse(); });
            break;
        case LoadStage::Launch:
            steps.add([this] { loadVideoAds(); });
            steps.add([this] { createPromotions(); });
            break;
        default:
            break;
    }
}

void PromoFeature::loadFeaturedBanners() {
    m_featured.setCacheFile(m_services.savePath(kBannerCache));
    if (m_featured.loadCache() > 0) return;
    m_featured.setCacheFile(m_services.contentPath(kShippedBanners));
    m_featured.loadCache();
}

void PromoFeature::takeStartReply(const std::string& text) {
    m_featured.parseBanners(text);
    m_featured.setCacheFile(m_services.savePath(kBannerCache));
    if (!m_featured.saveCache()) ofLogWarning("Application") << "could not cache the featured banners";
}

void PromoFeature::loadUniverse() {
    m_universe.load();
    m_universe.downloadImages();
}

void PromoFeature::loadVideoAds() { m_videoAds.load(m_services.contentPath(kVideoAdsFile)); }

void PromoFeature::createPromotions() {
    PromoManager::instance();
    PromoOperator::instance();
}
