/*
 * Makes the achievements manager in a step of the Services load stage and offers it through a
 * lookup that gives null until then. The game flow is fetched once in make and kept until the
 * manager is built with it.
 */
#include "app/ProgressFeature.h"

#include "core/Services.h"

ProgressFeature::ProgressFeature(const Services& services, GameFlow* flow)
    : m_services(services), m_flow(flow) {}

ProgressFeature::~ProgressFeature() = default;

std::unique_ptr<Feature> ProgressFeature::make(const FeatureNeeds& needs) {
    return std::make_unique<ProgressFeature>(needs.services(), needs.need<GameFlow>());
}

void ProgressFeature::offerServices(ServiceRegistry& offers) {
    offers.offer<AchievementsMng>([this] { return achievements(); });
}

void ProgressFeature::queueLoadSteps(LoadStage stage, LoadSteps& steps) {
    if (stage == LoadStage::Services) steps.add([this] { createAchievements(); });
}

void ProgressFeature::createAchievements() {
    if (!m_achievements) m_achievements = std::make_unique<AchievementsMng>(nullptr, m_flow);
}
