#pragma once
// Work that a worker thread hands to the main thread: the event bus, the timers and every
// main-thread object may only be touched from there. post() may be called from any thread;
// the application's frame calls runPending() once per frame on the main thread.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    // Any thread. The task runs on the main thread at the next runPending().
    void post(std::function<void()> task);
    // Main thread. Runs, in posting order, the tasks posted before the call; a task posted by a
    // running task waits for the next call. Returns how many ran.
    std::size_t runPending();
    std::size_t pendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;  // guarded by m_mutex
};
