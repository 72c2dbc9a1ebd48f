#include "online/social/SocialTaskQueue.h"

#include <utility>

#include "kit/ofLog.h"

namespace {

constexpr std::size_t kKeptPosts = 100;

}  // namespace

SocialTaskQueue& SocialTaskQueue::instance() {
    static SocialTaskQueue queue;
    return queue;
}

void SocialTaskQueue::push(Task task) {
    if (!m_current) {
        m_current = std::make_unique<Task>(std::move(task));
        return;
    }
    m_waiting.push_back(std::move(task));
}

void SocialTaskQueue::finish(bool connected) {
    // Taken out first: the completion may queue a further request.
    std::unique_ptr<Task> done = std::move(m_current);
    if (!m_waiting.empty()) {
        m_current = std::make_unique<Task>(std::move(m_waiting.front()));
        m_waiting.pop_front();
    }
    if (done && done->done) done->done(connected);
}

void SocialTaskQueue::clear() {
    m_current.reset();
    m_waiting.clear();
}

void SocialTaskQueue::postOpenGraphElement(const std::string& elementName) {
    if (elementName.empty()) return;
    m_postedElements.push_back(elementName);
    if (m_postedElements.size() > kKeptPosts) m_postedElements.pop_front();
    ofLogVerbose("Social") << "discovery of " << elementName << " kept: no network connected";
}

void SocialTaskQueue::postOpenGraphAchievement(const std::string& achievementId) {
    if (achievementId.empty()) return;
    m_postedAchievements.push_back(achievementId);
    if (m_postedAchievements.size() > kKeptPosts) m_postedAchievements.pop_front();
    ofLogVerbose("Social") << "achievement " << achievementId << " kept: no network connected";
}

void SocialTaskQueue::postFacebookScore(std::uint32_t score) {
    m_postedScores.push_back(score);
    if (m_postedScores.size() > kKeptPosts) m_postedScores.pop_front();
}

void socialConnect(SocialTaskQueue& queue, const std::string& network, SocialTaskQueue::Completion done) {
    if (network.empty()) return;
    queue.push({network, std::move(done)});
}
