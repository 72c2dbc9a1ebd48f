#include "online/social/SocialTaskQueue.h"

#include <utility>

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

void socialConnect(SocialTaskQueue& queue, const std::string& network, SocialTaskQueue::Completion done) {
    if (network.empty()) return;
    queue.push({network, std::move(done)});
}
