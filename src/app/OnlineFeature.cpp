/*
 * Builds the online services in stages and drives them afterwards. make collects the application's
 * answers into hooks, setUp makes the request API and the download manager, and the Services load
 * steps send the start request and then make the statistics and the cloud saves. From then on
 * update advances the statistics and times the configuration refresh. The statistics are built on
 * a reference to the request API and are known to a process-wide listener, so they leave the
 * listener first and are destroyed before the API.
 */
#include "app/OnlineFeature.h"

#include <utility>

#include "GameFlow/GameFlow.h"
#include "app/ApplicationFace.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/SavePath.h"
#include "core/Services.h"
#include "online/social/FaceBookHandler.h"
#include "online/social/SocialTaskQueue.h"
#include "online/stats/StatisticsEventListener.h"

namespace {
// What the application passes right after making the download manager.
constexpr int kDownloadSetting = 393216;
}  // namespace

OnlineFeature::OnlineFeature(const Services& services, OnlineHooks hooks)
    : m_services(services), m_hooks(std::move(hooks)) {
    FaceBookHandler::setFace(services.face);
}

std::unique_ptr<Feature> OnlineFeature::make(const FeatureNeeds& needs) {
    OnlineHooks hooks;
    hooks.delegate = needs.need<NetworkingDelegate>();
    if (ApplicationFace* app = needs.need<ApplicationFace>()) {
        hooks.networking = app->networkingHooks();
        // Wrapped as a call, so the face is asked when the load step runs; the networking and
        // cloud hooks are taken right here.
        hooks.statisticsSources = [app] { return app->statisticsSources(); };
        hooks.requestConfigOnLoad = [app] { return app->requestsConfigOnLoad(); };
        hooks.cloud = app->cloudHooks();
    }
    auto feature = std::make_unique<OnlineFeature>(needs.services(), std::move(hooks));
    // The flow goes before the features.
    if (GameFlow* flow = needs.need<GameFlow>()) flow->setOpenGraphPoster(feature->openGraphPoster());
    return feature;
}

void OnlineFeature::offerServices(ServiceRegistry& offers) {
    // Offered as lookups because none of the four exists yet when the feature is made; a caller
    // gets whatever the member holds at that moment.
    offers.offer<Networking>([this] { return networking(); });
    offers.offer<DownloadManager>([this]() -> DownloadManager* { return downloads(); });
    offers.offer<StatisticsManager>([this] { return statistics(); });
    offers.offer<CloudManager>([this] { return cloud(); });
}

OnlineFeature::~OnlineFeature() {
    FaceBookHandler::setFace(nullptr);
    // The listener was started with this raw pointer, so it must let go before the object is
    // destroyed. After tearDown the pointer passed here is already null.
    StatisticsEventListener::instance().release(m_statistics.get());
    m_statistics.reset();
    // Downloads go through the request API's utility.
    m_downloads.reset();
}

void OnlineFeature::setUp() {
    // Must run before createDownloads, which takes the http utility from the API made here and
    // would otherwise be built with null.
    createNetworking();
    createDownloads();
}

void OnlineFeature::queueLoadSteps(LoadStage stage, LoadSteps& steps) {
    if (stage != LoadStage::Services) return;
    steps.add([this] { startNetworking(); });
    steps.add([this] { createStatistics(); });
    steps.add([this] { createCloudManager(); });
    steps.add([this] { askMakeSomethingBeautiful(); });
}

void OnlineFeature::update(double dtMs) {
    if (m_statistics) {
        double dt = dtMs;
        m_statistics->update(dt);
    }
    // Time adds up even while there is no Config, so the request may follow on the first frame
    // that has one.
    m_configRefreshElapsed += dtMs;
    Config* config = m_services.config();
    if (!config) return;
    std::uint32_t seconds = config->getUInt(cfg::kConfigUpdateTime);
    // 0 would ask the server on every frame.
    if (seconds == 0) seconds = kDefaultConfigUpdateSeconds;
    // With a setting of 60 the limit is 60000 ms: at 59990 nothing happens, and a 16 ms frame
    // brings 60006 and sends the request. The count then restarts from 0, dropping the extra 6 ms.
    if (static_cast<double>(seconds) * 1000.0 > m_configRefreshElapsed) return;
    if (m_networking) m_networking->requestConfig();
    m_configRefreshElapsed = 0.0;
}

void OnlineFeature::focusLost() {
    if (m_statistics) m_statistics->onAppPause();
}

void OnlineFeature::focusGained() {
    if (m_statistics) m_statistics->onAppResume();
}

void OnlineFeature::registerClasses(Factory& registry) { registerFaceBookHandler(registry); }

void OnlineFeature::tearDown() {
    // a login window or reply still waiting hears nothing more
    SocialTaskQueue::instance().clear();
    StatisticsEventListener::instance().release(m_statistics.get());
    m_statistics.reset();
}

void OnlineFeature::requestReward() {
    if (m_networking) m_networking->requestReward();
}

void OnlineFeature::createNetworking() {
    setNetworking(std::make_unique<Networking>(*m_services.mainThread));
    m_networking->setScheduler(m_services.scheduler);
    m_networking->setHooks(m_hooks.networking);
}

void OnlineFeature::setNetworking(std::unique_ptr<Networking> networking) {
    m_networking = std::move(networking);
    if (!m_networking) return;
    m_networking->setDelegate(m_hooks.delegate);
    m_networking->setConfig(m_services.config());
}

void OnlineFeature::createDownloads() {
    m_downloads = std::make_unique<CommonDownloadManager>(*m_services.mainThread,
                                                          m_networking ? m_networking->http() : nullptr);
    m_downloads->setSaveFolderProvider([] { return ::getSaveFolder(); });
    m_downloads->configure(kDownloadSetting);
    m_downloads->activate();
}

void OnlineFeature::startNetworking() {
    if (!m_networking) return;
    m_networking->setDelegate(m_hooks.delegate);
    m_networking->requestStartGame();
    // An unset hook counts as yes; a set one decides.
    if (!m_hooks.requestConfigOnLoad || m_hooks.requestConfigOnLoad()) m_networking->requestConfig();
}

void OnlineFeature::createStatistics() {
    if (!m_networking) return;
    // On a repeated call the listener lets go of the old manager before the assignment below
    // destroys it.
    StatisticsEventListener::instance().release(m_statistics.get());
    m_statistics = std::make_unique<StatisticsManager>(
        *m_networking, ::getSaveFolder(), m_services.config(),
        m_hooks.statisticsSources ? m_hooks.statisticsSources() : StatisticsSources());
    m_statistics->init();
    StatisticsEventListener::instance().start(m_statistics.get());
}

void OnlineFeature::createCloudManager() {
    m_cloud = std::make_unique<CloudManager>(m_services, m_hooks.cloud, m_networking ? m_networking->http() : nullptr);
}

void OnlineFeature::askMakeSomethingBeautiful() {
    if (m_networking) m_networking->requestMakeSomethingBeautiful();
}

void OnlineFeature::stopRequests() {
    if (!m_networking) return;
    m_networking->http()->stop();
    m_networking->http()->waitForThread();
}
