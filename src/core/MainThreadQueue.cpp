/*
 * Hands work from other threads to the main thread: tasks gather under a mutex and run in batches
 * outside it. The event helpers wrap a send in such a task.
 */
#include "core/MainThreadQueue.h"

#include "core/Installed.h"

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping the list out lets tasks run unlocked, so one that posts again does not
        // deadlock.
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) task();
    return tasks.size();
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

bool postToMainThread(std::function<void()> task) {
    return Installed<MainThreadQueue>::withCurrent([&](MainThreadQueue& queue) { queue.post(std::move(task)); });
}

void postNamedEvent(MainThreadQueue& queue, std::string name, EventParam first, EventParam second) {
    queue.post(
        [name = std::move(name), first, second] { sendNamedEvent(name, first, second); });
}

void postTextEvent(MainThreadQueue& queue, std::string name, std::string first, std::string second) {
    queue.post([name = std::move(name), first = std::move(first), second = std::move(second)] {
        // The pointers live only as long as this task's own strings.
        sendNamedEvent(name, toEventParam(first.c_str()), toEventParam(second.c_str()));
    });
}
