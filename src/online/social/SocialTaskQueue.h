#pragma once
// The queue of social requests: one handler runs at a time, the rest wait in order. The queue owns
// every handler given to it; a handler ends its task with finish, which deletes it and starts the
// next one on the calling thread. One per process, built on first use; tests may make their own.
// run and finish may be called on any thread; the lock guards the list and the current handler
// only, and no handler runs under it.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

class SocialHandler;

class SocialTaskQueue {
public:
    SocialTaskQueue() = default;
    ~SocialTaskQueue();  // deletes what is left without running or telling it
    SocialTaskQueue(const SocialTaskQueue&) = delete;
    SocialTaskQueue& operator=(const SocialTaskQueue&) = delete;

    static SocialTaskQueue& instance();

    // Takes the handler, whose request is set: it runs at once (execute, before run returns)
    // when nothing runs, else it waits at the end of the list. Null does nothing.
    void run(SocialHandler* handler);
    // Ends the handler's task: deletes it and starts the first waiting handler, if any, outside
    // the lock. Called by the handler itself, once.
    void finish(SocialHandler* handler);
    // The running handler, or null; for tests and the login window's checks.
    SocialHandler* current() const;
    std::size_t waitingCount() const;
    // Drops every handler without running or telling it (the application's teardown, tests).
    void clear();

private:
    mutable std::mutex m_lock;
    std::deque<std::unique_ptr<SocialHandler>> m_pending;  // guarded by m_lock
    std::unique_ptr<SocialHandler> m_current;              // guarded by m_lock
};
