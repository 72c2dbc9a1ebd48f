#include "core/MainThreadQueue.h"

MainThreadQueue& MainThreadQueue::instance() {
    static auto* queue = new MainThreadQueue;
    return *queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) task();
    return tasks.size();
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

void postNamedEvent(std::string name, EventParam first, EventParam second) {
    MainThreadQueue::instance().post(
        [name = std::move(name), first, second] { sendNamedEvent(name, first, second); });
}

void postTextEvent(std::string name, std::string first, std::string second) {
    MainThreadQueue::instance().post([name = std::move(name), first = std::move(first), second = std::move(second)] {
        sendNamedEvent(name, toEventParam(first.c_str()), toEventParam(second.c_str()));
    });
}
