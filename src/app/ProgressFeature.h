#pragma once
// The progress's wiring (src/progress/): the achievements (made by the load, after the online
// services). The artifacts belong to the title's game object, which remakes them at each
// start. Main thread only.

#include <memory>

#include "app/Feature.h"
#include "progress/AchievementsMng.h"

class GameFlow;
class ServiceRegistry;
struct Services;

class ProgressFeature : public Feature {
public:
    // flow: the game flow the achievements read; not owned, outlives the feature.
    explicit ProgressFeature(const Services& services, GameFlow* flow = nullptr);
    ~ProgressFeature() override;
    // Needs the application's GameFlow.
    static std::unique_ptr<Feature> make(const FeatureNeeds& needs);
    // AchievementsMng, null until made.
    void offerServices(ServiceRegistry& offers) override;

    const char* name() const override { return "progress"; }
    // Services: the achievements.
    void queueLoadSteps(LoadStage stage, LoadSteps& steps) override;

    // Made once; a second call keeps the manager.
    void createAchievements();
    // Null before the load made it.
    AchievementsMng* achievements() { return m_achievements.get(); }

private:
    const Services& m_services;
    GameFlow* m_flow = nullptr;
    std::unique_ptr<AchievementsMng> m_achievements;
};
