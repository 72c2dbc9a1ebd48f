#pragma once
// The queue of social-network requests: one runs at a time, the rest wait in order. Least form: a
// request is a network name and a completion callback; the social feature runs them (login window,
// token exchange) and calls finish. One per process, built on first use. Main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <string>

class SocialTaskQueue {
public:
    // true when the network is connected afterwards
    using Completion = std::function<void(bool connected)>;
    struct Task {
        std::string network;  // "facebook", "twitter" ...
        Completion done;      // may be empty
    };

    static SocialTaskQueue& instance();

    // Appended; it becomes the current request when none runs.
    void push(Task task);
    // The current request ends (its completion told connected) and the next waiting one starts.
    void finish(bool connected);
    // Null while nothing runs.
    const Task* current() const { return m_current.get(); }
    std::size_t waitingCount() const { return m_waiting.size(); }
    // Drops every request without telling anybody.
    void clear();

private:
    std::unique_ptr<Task> m_current;
    std::deque<Task> m_waiting;
};

// Queues a connect request for the network; done may be empty.
void socialConnect(SocialTaskQueue& queue, const std::string& network, SocialTaskQueue::Completion done);
