#pragma once
// The promotion's wiring (src/promo/): the featured banners (the cached list of the save folder,
// else the shipped one, read on the loader thread; the start reply replaces them), the
// cross-promotion list and its pictures, the video-ad list, and the promotion manager and the
// fullscreen promotion operator, made as the load ends; the return reminders on a device with local
// notifications (scheduled as the window loses the focus, cancelled as it gets it back); the
// player's notification log and, on a device that has them, the remote notifications with the
// payload that opened the program. The promotion manager and its operators are the feature's: their
// instance() reaches the feature's while it has made them. Main thread only, except the Data stage.

#include "app/Feature.h"
#include "promo/FeaturedManager.h"
#include "promo/NoAdService.h"
#include "promo/NotificationMng.h"
#include "promo/RemoteNotificationManager.h"
#include "promo/ReminderScheduler.h"
#include "promo/UniverseManager.h"
#include "promo/VideoAdManager.h"

#include <functional>
#include <memory>
#include <string>

class Factory;
class GameFlow;
class IArtefactPromo;
class InstallOffers;
class PromoManager;
class ServiceRegistry;
struct Services;

// What the promotions take of the application's other parts.
struct PromoHooks {
    // Networking::commonQuery; unset or "" without a request API.
    std::function<std::string()> commonQuery;
    // The online feature's download manager; unset or null: no picture is fetched. Asked until
    // the feature's tearDown, never after (the online feature goes before this one).
    std::function<DownloadManager*()> downloads;
    // StatisticsManager::sendEvent (name, value); unset: no statistics.
    std::function<void(const std::string&, const std::string&)> sendStat;
    // The video ads' layouts and files (VideoAdHooks).
    std::function<void(const std::string&, const std::string&, const std::string&)> addLayout;
    std::function<std::string(const std::string&)> dataPath;
    // A file of the aspect folder (Application::getLayoutPath).
    std::function<std::string(const std::string&)> layoutPath;
    // An image name of the data folder in the chosen resolution (Application::getImagePath).
    std::function<std::string(const std::string&)> imagePath;
    // What the return reminders read of the game (ReminderScheduler).
    ReminderHooks reminders;
    // What the remote notifications ask of the application (settings, set_token, commands, the
    // bonus box).
    RemoteNotificationHooks remoteNotifications;
    // The game flow whose current game the full-screen promotion reads; null: no game counts as
    // unlocked. Outlives the feature.
    GameFlow* gameFlow = nullptr;
};

class PromoFeature : public Feature {
public:
    // Cache files live in this folder of the save folder.
    static constexpr const char* kCacheFolder = "cache/";

    explicit PromoFeature(const Services& services, PromoHooks hooks = {});
    // Needs the application's face (IApplication, WidgetHost, ApplicationFace), its GameFlow and
    // IZibbleGame, and what the features above offer: the online feature's Networking,
    // DownloadManager and StatisticsManager, the shop's ICommodityManager.
    static std::unique_ptr<Feature> make(const FeatureNeeds& needs);
    // IArtefactPromo, InstallOffers, FeaturedManager, UniverseManager, VideoAdManager and the
    // notification log (NotificationMng, INotificationManager) and the RemoteNotificationManager,
    // each null until made.
    void offerServices(ServiceRegistry& offers) override;
    // The promotion widgets of the menus, the notification pop-up ("Notification") and the
    // remote notifications' kinds.
    static void registerClasses(Factory& registry);
    ~PromoFeature() override;

    const char* name() const override { return "promo"; }
    // "setup_remote_notifications" (on/off, the completion event): the on/off question of the
    // remote notifications; nothing without their manager.
    void registerCommands(FeatureCommands& commands) override;
    // Data: the banners; Pictures: the cross-promotion list; Launch: the video ads and the
    // promotion objects.
    void queueLoadSteps(LoadStage stage, LoadSteps& steps) override;
    // The reminders: scheduled when the device has local notifications and "options_notifications"
    // is on / cancelled (before they exist, a main-thread task does it once they do).
    void focusLost() override;
    void focusGained() override;
    // The reminders and the advertising service go; the promotions, the banners and the
    // cross-promotion leave the download manager, which is not asked again.
    void tearDown() override;

    // Launch: when the device has local notifications, the scheduler over data/notifications.xml.
    void createReminders();
    ReminderScheduler* reminders() { return m_reminders.get(); }

    // Loader thread: the cached banner list ("feature.xml" of the cache folder), else the shipped
    // one.
    void loadFeaturedBanners();
    // The banners of the server's start reply replace the list, which is cached, and their
    // pictures are fetched.
    void takeStartReply(const std::string& text);
    void loadUniverse();
    // "videoads/videoads.json".
    void loadVideoAds();
    // The promo manager over the cache folder (sending the run's request when the setting
    // "promo_service_address" names the service), then every operator, each installed for its
    // instance() while the feature lives; once.
    void createPromotions();
    // Null before createPromotions.
    PromoManager* promoManager();
    // The artifacts menu's promotion; null before createPromotions.
    IArtefactPromo* artefactPromo();
    // The shop's install offers; null before createPromotions.
    InstallOffers* installOffers();

    // Launch: the advertising service of a program without advertisements (when the services
    // have a main-thread queue).
    void createNoAdService();
    // Null before the load made it.
    NoAdService* noAds() { return m_noAds.get(); }

    // The player's notification log, made once by the load (after the games); null before.
    void createNotificationLog();
    NotificationMng* notificationLog() { return m_notificationLog.get(); }
    // When the device has remote notifications: their manager, handed the payload that waited.
    void createRemoteNotifications();
    // Null before the load made it (and on a device without remote notifications).
    RemoteNotificationManager* remoteNotifications() { return m_remoteNotifications.get(); }
    // Setting one hands it the interface's face and the payload that waited for it, once.
    void setRemoteNotifications(std::unique_ptr<RemoteNotificationManager> remote);
    // A remote notification's payload (JSON text): handed to their manager, or kept until one
    // exists (a later payload replaces an earlier one). One without "zibble" or its "id" is
    // dropped with a log line.
    void takePushPayload(const std::string& text);
    const std::string& pendingRemoteNotification() const { return m_pendingRemoteNotification; }
    // The application's teardown lets the log and the remote notifications go here, after the
    // title's game object and before the settings store.
    void releaseNotifications();

    FeaturedManager& featured() { return m_featured; }
    UniverseManager& universe() { return m_universe; }
    VideoAdManager& videoAds() { return m_videoAds; }

private:
    // The handed-in download manager while the feature is not torn down; else null.
    DownloadManager* downloadManager() const;

    const Services& m_services;
    PromoHooks m_hooks;
    bool m_tornDown = false;
    FeaturedManager m_featured;
    UniverseManager m_universe;
    VideoAdManager m_videoAds;
    std::unique_ptr<ReminderScheduler> m_reminders;
    std::unique_ptr<NoAdService> m_noAds;
    std::unique_ptr<NotificationMng> m_notificationLog;
    std::string m_pendingRemoteNotification;
    std::unique_ptr<RemoteNotificationManager> m_remoteNotifications;
    // The promo manager and its operators (PromoFeature.cpp).
    struct Promotions;
    std::unique_ptr<Promotions> m_promotions;
    // Reads false once the feature is gone, for the task focusGained may leave.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
