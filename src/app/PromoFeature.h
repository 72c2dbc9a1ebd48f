#pragma once
// The promotion's wiring (src/promo/): the featured banners (the cached list of the save folder,
// else the shipped one, read on the loader thread; the start reply replaces them), the
// cross-promotion list and its pictures, the video-ad list, and the promotion manager and the
// fullscreen promotion operator, made as the load ends. Main thread only, except the Data stage.

#include "app/Feature.h"
#include "promo/FeaturedManager.h"
#include "promo/UniverseManager.h"
#include "promo/VideoAdManager.h"

class Factory;
struct Services;

class PromoFeature : public Feature {
public:
    explicit PromoFeature(const Services& services);
    ~PromoFeature() override;

    const char* name() const override { return "promo"; }
    // The notification pop-up ("Notification") and the remote notifications' kinds.
    static void registerClasses(Factory& registry);
    // Data: the banners; Pictures: the cross-promotion list; Launch: the video ads and the
    // promotion objects.
    void queueLoadSteps(LoadStage stage, LoadSteps& steps) override;

    // Loader thread: the cached banner list of the save folder, else the shipped one.
    void loadFeaturedBanners();
    // The banners of the server's start reply replace the list, which is cached as "feature.xml"
    // of the save folder.
    void takeStartReply(const std::string& text);
    void loadUniverse();
    // "videoads/videoads.json".
    void loadVideoAds();
    void createPromotions();

    FeaturedManager& featured() { return m_featured; }
    UniverseManager& universe() { return m_universe; }
    VideoAdManager& videoAds() { return m_videoAds; }

private:
    const Services& m_services;
    FeaturedManager m_featured;
    UniverseManager m_universe;
    VideoAdManager m_videoAds;
};
