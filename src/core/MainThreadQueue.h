#pragma once
// Work that a worker thread hands to the main thread: the event bus, the timers and every
// main-thread object may only be touched from there. post() may be called from any thread;
// the application's frame calls runPending() once per frame on the main thread. The application
// owns the queue and hands it to what it builds (Services::mainThread); it also installs it
// (Installed<MainThreadQueue>) for the workers of objects made before it or by the class factory,
// which have no constructor to carry it: those post through postToMainThread.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/Event.h"

class MainThreadQueue {
public:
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

// Any thread: posts to the installed queue; false, and the task dropped, while none is installed.
// The queue stays installed until the call returns.
bool postToMainThread(std::function<void()> task);

// For senders on a worker thread: the event is sent on the main thread at the next runPending()
// of the queue. The parameters must stay valid until then (long-lived objects).
void postNamedEvent(MainThreadQueue& queue, std::string name, EventParam first, EventParam second);
// As postNamedEvent, with both parameters C texts of copies the queue keeps until the event was
// sent ("event_common_send_stat_cstring" and the like).
void postTextEvent(MainThreadQueue& queue, std::string name, std::string first, std::string second);
