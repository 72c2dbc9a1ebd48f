/*
 * Connects banners, the universe, video ads, reminders, notifications and promotions to the
 * application through function hooks. make fills the hooks, the constructor sets up the featured
 * and universe managers, and queueLoadSteps loads the rest stage by stage, the promotions last.
 * Many hooks look their target up when called, so a service that is not there yet is met as null
 * instead of being captured too early. Downloads are reached through downloadManager, which gives
 * null once tearDown has run, so tearDown removes its delegates before setting that flag.
 */
#include "app/PromoFeature.h"

#include "app/ApplicationFace.h"
#include "core/IApplication.h"
#include "core/Services.h"
#include "game/IZibbleGame.h"
#include "online/net/Networking.h"
#include "online/stats/StatisticsManager.h"
#include "progress/ArtifactMng.h"
#include "ui/LayoutManager.h"
#include "ui/WidgetHost.h"
#include "kit/ofLog.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/MainThreadQueue.h"
#include "online/net/DownloadManager.h"
#include "promo/EpisodePromo.h"
#include "promo/FeaturedImage.h"
#include "promo/UniverseTeaser.h"
#include "promo/UniverseWidgets.h"
#include "promo/FullscreenPromoOperator.h"
#include "promo/NotificationWidget.h"
#include "promo/PromoManager.h"
#include "promo/PromoOperator.h"
#include "promo/PromoOperators.h"
#include "promo/PromoWidgets.h"
#include "promo/RemoteNotification.h"
#include "render/ScreenScaler.h"

namespace {
// Used with kCacheFolder in front and resolved through savePath, so it is the writable copy;
// kShippedBanners is resolved through contentPath.
constexpr char kBannerCache[] = "feature.xml";
constexpr char kShippedBanners[] = "featured/feature.xml";
constexpr char kVideoAdsFile[] = "videoads/videoads.json";
constexpr char kRemindersFile[] = "notifications.xml";
}  // namespace

// Made in this order, each installed as its class's current one; they go in reverse order, the
// manager last.
struct PromoFeature::Promotions {
    // Just manager and fullscreen take outside arguments; the other members have their own
    // initialisers, so all of them exist by the time the body runs.
    Promotions(PromoManagerSetup setup, GameFlow* flow, const Services& services)
        : manager(std::move(setup)), fullscreen{manager, fullscreenHooks(flow, services)} {
        reactionResult.setSettings(services.settings);
    }

    static FullscreenPromoOperator::Hooks fullscreenHooks(GameFlow* flow, const Services& services) {
        FullscreenPromoOperator::Hooks hooks;
        hooks.gameFlow = flow;
        hooks.settings = services.settings;
        hooks.face = services.face;
        return hooks;
    }

    // Must stay the first member, since the operators below are built with a reference to it. Each
    // Scope follows the object it installs, so on destruction the scope goes before its object.
    PromoManager manager;
    Installed<PromoManager>::Scope managerScope{&manager};
    FullscreenPromoOperator fullscreen;
    Installed<FullscreenPromoOperator>::Scope fullscreenScope{&fullscreen};
    MainMenuPromoOperator mainMenu{manager};
    Installed<MainMenuPromoOperator>::Scope mainMenuScope{&mainMenu};
    ReactionResultPromoOperator reactionResult{manager};
    Installed<ReactionResultPromoOperator>::Scope reactionResultScope{&reactionResult};
    ArtefactPromoOperator artefact{manager};
    Installed<ArtefactPromoOperator>::Scope artefactScope{&artefact};
    InstallGamePromo installGame{manager};
    Installed<InstallGamePromo>::Scope installGameScope{&installGame};
    EpisodePromoOperator episodes{manager};
    Installed<EpisodePromoOperator>::Scope episodesScope{&episodes};
};

std::unique_ptr<Feature> PromoFeature::make(const FeatureNeeds& needs) {
    PromoHooks hooks;
    // later gives a callable that is asked at each use, while need gives a pointer now. The
    // callable suits services made during set-up or the load, after this function has returned.
    auto networking = needs.later<Networking>();
    hooks.commonQuery = [networking] {
        Networking* n = networking();
        return n ? n->commonQuery() : std::string();
    };
    hooks.downloads = needs.later<DownloadManager>();
    auto statistics = needs.later<StatisticsManager>();
    // An event sent while there are no statistics is dropped, not queued.
    hooks.sendStat = [statistics](const std::string& name, const std::string& value) {
        if (StatisticsManager* stats = statistics()) stats->sendEvent(name, value);
    };
    // Without a host both layout hooks stay unset, and loadVideoAds then falls back to contentPath
    // for its file.
    if (WidgetHost* host = needs.need<WidgetHost>()) {
        hooks.addLayout = [host](const std::string& name, const std::string& cls, const std::string& path) {
            if (LayoutManager* layouts = host->getLayoutManager()) layouts->addDescriptor(name, cls, path);
        };
        hooks.layoutPath = [host](const std::string& name) { return host->getLayoutPath(name); };
    }
    IApplication* app = needs.need<IApplication>();
    if (app) {
        hooks.dataPath = [app](const std::string& name) { return app->getDataPath(name); };
        hooks.reminders.now = [app] { return app->clock(); };
    }
    if (ApplicationFace* face = needs.need<ApplicationFace>()) {
        hooks.imagePath = [face](const std::string& name) { return face->imagePath(name); };
        hooks.remoteNotifications = face->remoteNotificationHooks();
    }
    hooks.reminders.settings = needs.services().settings;
    hooks.reminders.gameFlow = needs.need<GameFlow>();
    hooks.reminders.commodities = needs.later<ICommodityManager>();
    hooks.reminders.freeToPlay = [] { return ArtifactMng::freeToPlay(); };
    auto title = needs.later<IZibbleGame>();
    hooks.reminders.titleHook = [title] {
        if (IZibbleGame* game = title()) game->onNotificationsRescheduled();
    };
    hooks.gameFlow = needs.need<GameFlow>();
    return std::make_unique<PromoFeature>(needs.services(), std::move(hooks));
}

void PromoFeature::offerServices(ServiceRegistry& offers) {
    // Lookups serve the parts made after construction; the featured, universe and video-ad
    // managers are plain members and are offered by address.
    offers.offer<IArtefactPromo>([this] { return artefactPromo(); });
    offers.offer<InstallOffers>([this] { return installOffers(); });
    offers.offer<FeaturedManager>(&m_featured);
    offers.offer<UniverseManager>(&m_universe);
    offers.offer<VideoAdManager>(&m_videoAds);
    offers.offer<NotificationMng>([this] { return notificationLog(); });
    // The same object as the offer above, under its interface type; the explicit return type makes
    // the conversion.
    offers.offer<INotificationManager>([this]() -> INotificationManager* { return notificationLog(); });
    offers.offer<RemoteNotificationManager>([this] { return remoteNotifications(); });
}

PromoFeature::PromoFeature(const Services& services, PromoHooks hooks)
    : m_services(services), m_hooks(std::move(hooks)) {
    FeaturedHooks featured;
    featured.now = services.clock;
    featured.scaleFactor = [] { return ScreenScaler::instance().scaleFactor; };
    // Copied into the lambdas below, so they keep their own function. For a name such as "a.png"
    // it receives kCacheFolder followed by "a.png"; when it is unset, that joined name is returned
    // as it is.
    const auto savePath = services.savePath;
    featured.cachePath = [savePath](const std::string& name) {
        return savePath ? savePath(std::string(kCacheFolder) + name) : std::string(kCacheFolder) + name;
    };
    featured.imagePath = m_hooks.imagePath;
    // Goes through downloadManager and not straight to the hook, so that after tearDown the
    // banners find no download manager.
    featured.downloads = [this] { return downloadManager(); };
    featured.downloadPrefix = kCacheFolder;
    m_featured.setHooks(std::move(featured));

    UniverseHooks universe;
    universe.settings = services.settings;
    universe.layoutPath = m_hooks.layoutPath;
    universe.cachePath = [savePath](const std::string& name) {
        return savePath ? savePath(std::string(kCacheFolder) + name) : std::string(kCacheFolder) + name;
    };
    universe.scaleFactor = [] { return ScreenScaler::instance().scaleFactor; };
    universe.downloads = [this] { return downloadManager(); };
    universe.downloadPrefix = kCacheFolder;
    m_universe.setHooks(std::move(universe));
}

void PromoFeature::registerClasses(Factory& registry) {
    registerPromoWidgetClasses(registry);
    registerFeaturedImageClass(registry);
    registerUniverseWidgetClasses(registry);
    registerUniverseTeaserClasses(registry);
    registerEpisodePromoClasses(registry);
    registerNotificationWidgetClass(registry);
    registerRemoteNotificationKinds(registry);
}

// A task posted by focusGained may still be waiting in the queue. It shares this flag, so it
// learns that the feature is gone before touching any member.
PromoFeature::~PromoFeature() { *m_alive = false; }

DownloadManager* PromoFeature::downloadManager() const {
    return !m_tornDown && m_hooks.downloads ? m_hooks.downloads() : nullptr;
}

// The reminders and the no-ad service go here, while the banners, the universe and the promotions
// live on until the destructor and are just detached from downloads.
void PromoFeature::tearDown() {
    m_reminders.reset();
    m_noAds.reset();
    // These removals need the manager, so they come before m_tornDown is set; from then on
    // downloadManager returns null, and a second tearDown skips this block.
    if (DownloadManager* downloads = downloadManager()) {
        downloads->removeDelegate(&m_featured);
        downloads->removeDelegate(&m_universe);
        if (m_promotions) downloads->removeDelegate(&m_promotions->manager);
    }
    m_tornDown = true;
}

void PromoFeature::createReminders() {
    Device* device = m_services.currentDevice();
    // Made at most once, and just on a device that has local notifications; otherwise m_reminders
    // stays null and the focus handlers test for that.
    if (m_reminders || !device || !device->hasLocalNotifications()) return;
    m_reminders = std::make_unique<ReminderScheduler>(m_hooks.reminders);
    m_reminders->start(m_services.contentPath(kRemindersFile));
}

void PromoFeature::registerCommands(FeatureCommands& commands) {
    // Only the exact word "on" switches them on: "on" with "abc" passes true and "abc", while
    // "off" alone passes false and an empty string. An empty list is ignored, and the result is
    // false in every case. The handler captures this, so it must not be called after the feature
    // is gone.
    commands["setup_remote_notifications"] = [this](const std::vector<std::string>& p) {
        if (m_remoteNotifications && !p.empty())
            m_remoteNotifications->setupRemoteNotifications(p[0] == "on", p.size() > 1 ? p[1] : std::string());
        return false;
    };
}

void PromoFeature::createNotificationLog() {
    if (!m_notificationLog) m_notificationLog = std::make_unique<NotificationMng>();
}

void PromoFeature::createRemoteNotifications() {
    Device* device = m_services.currentDevice();
    if (m_remoteNotifications || !device || !device->hasRemoteNotifications()) return;
    // Installed through the setter so that a payload that arrived earlier is delivered at once.
    setRemoteNotifications(std::make_unique<RemoteNotificationManager>(m_hooks.remoteNotifications));
}

void PromoFeature::setRemoteNotifications(std::unique_ptr<RemoteNotificationManager> remote) {
    m_remoteNotifications = std::move(remote);
    if (m_remoteNotifications) m_remoteNotifications->setFace(m_services.face);
    // With a null manager the waiting payload is kept for the next one that is set.
    if (!m_remoteNotifications || m_pendingRemoteNotification.empty()) return;
    // Handed over once: the payload that opened the program before the manager existed.
    const std::string pending = std::move(m_pendingRemoteNotification);
    // A moved-from string has no guaranteed content, so it is cleared explicitly; otherwise a
    // later manager might be handed the same payload again.
    m_pendingRemoteNotification.clear();
    takePushPayload(pending);
}

void PromoFeature::takePushPayload(const std::string& text) {
    if (!m_remoteNotifications) {
        // One payload is kept, so a second one arriving before the manager replaces the first. It
        // is stored unparsed and checked only when it is handed over.
        m_pendingRemoteNotification = text;
        return;
    }
    RemoteNotificationManager::Payload payload;
    // Parsing fills the payload first, and addNotification is reached only when it succeeds; a
    // failure is logged and the text dropped.
    if (RemoteNotificationManager::parsePayload(text, payload))
        m_remoteNotifications->addNotification(payload.id, payload.number, payload.params);
    else
        ofLogWarning("Application") << "dropped a remote notification without \"zibble\" or its \"id\"";
}

void PromoFeature::releaseNotifications() {
    // Both lookups give null from here on, and a push payload arriving later is stored as pending
    // again.
    m_notificationLog.reset();
    m_remoteNotifications.reset();
}

void PromoFeature::createNoAdService() {
    // The service is built on the main thread queue, so without one none is made; a repeated call
    // keeps the existing service.
    if (!m_noAds && m_services.mainThread) m_noAds = std::make_unique<NoAdService>(*m_services.mainThread);
}

void PromoFeature::focusLost() {
    Device* device = m_services.currentDevice();
    Config* config = m_services.config();
    // The setting is read at each loss of focus, so a change made by the player counts from the
    // next one. focusGained does not consult it.
    if (device && device->hasLocalNotifications() && m_reminders && config &&
        config->getBool(cfg::kOptionsNotifications))
        m_reminders->onFocusLost();
}

void PromoFeature::focusGained() {
    Device* device = m_services.currentDevice();
    if (!device || !device->hasLocalNotifications()) return;
    if (m_reminders) {
        m_reminders->onFocusGained();
        return;
    }
    // The load has not made them yet: once it has, the same.
    if (!m_services.mainThread) return;
    // Tried once more from the main thread queue; if the reminders are still missing then, nothing
    // happens. The flag is tested first because m_reminders may be read only while the feature
    // exists.
    m_services.mainThread->post([this, alive = m_alive] {
        if (*alive && m_reminders) m_reminders->onFocusGained();
    });
}

void PromoFeature::queueLoadSteps(LoadStage stage, LoadSteps& steps) {
    // The Data stage does its work inside this call, while the other stages only queue steps that
    // capture this and run later.
    switch (stage) {
        case LoadStage::Data:
            // Plain data: read right here on the loader thread.
            loadFeaturedBanners();
            break;
        case LoadStage::Pictures:
            steps.add([this] { loadUniverse(); });
            break;
        // Four separate steps, the promotions last, so promoManager, artefactPromo and
        // installOffers give null until the final one has run.
        case LoadStage::Launch:
            steps.add([this] { createNoAdService(); });
            steps.add([this] { loadVideoAds(); });
            steps.add([this] { createReminders(); });
            steps.add([this] { createPromotions(); });
            break;
        default:
            break;
    }
}

void PromoFeature::loadFeaturedBanners() {
    const std::string cache = m_services.savePath(std::string(kCacheFolder) + kBannerCache);
    m_featured.setCacheFile(cache);
    // A saved list with at least one banner wins and the shipped one is not opened. A result of 0
    // moves on to the shipped list, whose own result is not checked.
    if (m_featured.loadCache() > 0) return;
    m_featured.setCacheFile(m_services.contentPath(kShippedBanners));
    m_featured.loadCache();
    // The shipped list is only read: a banner's click time is kept in the save folder's copy.
    m_featured.setCacheFile(cache);
}

void PromoFeature::takeStartReply(const std::string& text) {
    m_featured.parseBanners(text, false);
    // Set here as well, so that saving does not depend on loadFeaturedBanners having run. A failed
    // save is only logged, and the image downloads start all the same.
    m_featured.setCacheFile(m_services.savePath(std::string(kCacheFolder) + kBannerCache));
    if (!m_featured.saveCache()) ofLogWarning("Application") << "could not cache the featured banners";
    m_featured.downloadBannerImages();
}

void PromoFeature::loadUniverse() {
    m_universe.load();
    m_universe.downloadImages();
}

void PromoFeature::loadVideoAds() {
    VideoAdHooks hooks;
    hooks.addLayout = m_hooks.addLayout;
    hooks.dataPath = m_hooks.dataPath;
    hooks.settings = m_services.settings;
    // The hooks go in before the load, so that they are in place when the file is read.
    m_videoAds.setHooks(std::move(hooks));
    m_videoAds.load(m_hooks.layoutPath ? m_hooks.layoutPath(kVideoAdsFile) : m_services.contentPath(kVideoAdsFile));
}

void PromoFeature::createPromotions() {
    // A second call keeps the existing set; pointers already handed out to its manager and
    // operators stay valid.
    if (m_promotions) return;
    PromoManagerSetup setup;
    Config* config = m_services.config();
    setup.serviceAddress = config ? config->getString(cfg::kPromoServiceAddress) : std::string();
    setup.commonQuery = m_hooks.commonQuery;
    // Resolved at each call, so a change of language is picked up without remaking the manager;
    // "EN" stands in while no Localization is installed.
    setup.locale = [] {
        Localization* texts = Installed<Localization>::get();
        return texts ? texts->resolveLanguage(texts->currentLanguage()) : std::string("EN");
    };
    setup.scaleFactor = [] { return ScreenScaler::instance().scaleFactor; };
    const auto savePath = m_services.savePath;
    setup.cachePath = [savePath](const std::string& name) { return savePath(std::string(kCacheFolder) + name); };
    setup.downloads = [this] { return downloadManager(); };
    setup.downloadPrefix = kCacheFolder;
    setup.sendStat = m_hooks.sendStat;
    // Without a main thread queue the post hook stays unset.
    if (MainThreadQueue* queue = m_services.mainThread)
        setup.post = [queue](std::function<void()> task) { queue->post(std::move(task)); };
    m_promotions = std::make_unique<Promotions>(std::move(setup), m_hooks.gameFlow, m_services);
}

// This and the two accessors below point into m_promotions, so the callers own nothing and the
// pointers end with the feature.
PromoManager* PromoFeature::promoManager() { return m_promotions ? &m_promotions->manager : nullptr; }

IArtefactPromo* PromoFeature::artefactPromo() { return m_promotions ? &m_promotions->artefact : nullptr; }

InstallOffers* PromoFeature::installOffers() { return m_promotions ? &m_promotions->installGame : nullptr; }
