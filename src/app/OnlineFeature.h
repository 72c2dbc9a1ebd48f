#pragma once
// The online services' wiring (src/online/): the request API (made at set-up, with the
// application's answers to the server's settings and start replies as its delegate), the download
// manager (made at set-up, its files in the save folder), the start request and the remote
// configuration, the statistics, the cloud saves and the make_something_beautiful request
// (load steps), the periodic configuration refresh and the social reward request.
// Main thread only, except where marked.

#include <functional>
#include <memory>

#include "app/Feature.h"
#include "online/cloud/CloudManager.h"
#include "online/net/DownloadManager.h"
#include "online/net/Networking.h"
#include "online/social/ShareTexts.h"
#include "online/stats/StatisticsManager.h"

class Factory;
class ServiceRegistry;
struct Services;

// What the online services read of the application above them; each may be unset.
struct OnlineHooks {
    // Told the server's settings and start replies; not owned; may be null.
    NetworkingDelegate* delegate = nullptr;
    // What the request API asks of the game (language, opened elements, the mana it grants).
    NetworkingHooks networking;
    // What the statistics read of the game, the goods, the layouts and the localization.
    std::function<StatisticsSources()> statisticsSources;
    // Whether the load asks the server for the remote configuration.
    std::function<bool()> requestConfigOnLoad;
    // What the cloud saves ask of the application.
    CloudHooks cloud;
};

class OnlineFeature : public Feature {
public:
    OnlineFeature(const Services& services, OnlineHooks hooks);
    ~OnlineFeature() override;
    // Needs the application's face (ApplicationFace, NetworkingDelegate) and its GameFlow, which
    // posts completed games through the feature's open-graph poster.
    static std::unique_ptr<Feature> make(const FeatureNeeds& needs);
    // Networking, DownloadManager, StatisticsManager and CloudManager, each null until made.
    void offerServices(ServiceRegistry& offers) override;

    const char* name() const override { return "online"; }
    // The request API and the download manager.
    // The social handlers ("facebook").
    static void registerClasses(Factory& registry);

    void setUp() override;
    // Services: the start request (and the remote configuration when asked), the statistics, the
    // cloud saves, the make_something_beautiful request.
    void queueLoadSteps(LoadStage stage, LoadSteps& steps) override;
    // The statistics advance; the remote configuration is asked for again at its interval
    // ("config_update_time" seconds, 0 reading as kDefaultConfigUpdateSeconds).
    void update(double dtMs) override;
    void focusLost() override;
    // The statistics resume.
    void focusGained() override;
    // The statistics go (they sign and send through the request API, which stays until the end).
    void tearDown() override;
    // Asks the server for the social reward (the application's reward timer).
    void requestReward();

    // A new request API with the delegate, the settings, the frame's timers and the hooks. The
    // screens that ask the server themselves (the main menu's reward, the credits' feedback link)
    // reach it through their host (WidgetHost::service<Networking>).
    void createNetworking();
    void setNetworking(std::unique_ptr<Networking> networking);
    // A new download manager over the request API's utility (the process-wide one without it),
    // saving into the save folder, configured and activated; it replaces the one made before. The
    // promotions reach it through their hooks (downloads()).
    void createDownloads();
    void startNetworking();
    void createStatistics();
    void createCloudManager();
    void askMakeSomethingBeautiful();
    // Main thread, at exit: the request API's worker stops and is joined (a request in flight is
    // cut short).
    void stopRequests();

    static constexpr std::uint32_t kDefaultConfigUpdateSeconds = 3600;
    // ms of full updates summed since the last periodic remote-configuration request.
    double configRefreshElapsed() const { return m_configRefreshElapsed; }

    // Null before the set-up or the load made them.
    Networking* networking() { return m_networking.get(); }
    CommonDownloadManager* downloads() { return m_downloads.get(); }
    StatisticsManager* statistics() { return m_statistics.get(); }
    CloudManager* cloud() { return m_cloud.get(); }
    // Where completed games post; lives as long as the feature.
    OpenGraphPoster* openGraphPoster() { return &m_openGraph; }

private:
    const Services& m_services;
    OnlineHooks m_hooks;
    std::unique_ptr<Networking> m_networking;
    std::unique_ptr<CommonDownloadManager> m_downloads;
    std::unique_ptr<StatisticsManager> m_statistics;  // goes before the request API
    std::unique_ptr<CloudManager> m_cloud;
    // The completed games' open-graph posts (handed to the game flow).
    SocialOpenGraphPoster m_openGraph;
    double m_configRefreshElapsed = 0.0;
};
