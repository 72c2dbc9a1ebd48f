#pragma once
// The queue of social-network requests: one runs at a time, the rest wait in order. Least form: a
// request is a network name and a completion callback; the social feature runs them (login window,
// token exchange) and calls finish. One per process, built on first use. Main thread only.

#include <cstdint>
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

    // The discovery of an element and the player's score, for the networks. Least form: with no
    // network connected in this edition they are only kept (the latest 100 of each) and logged.
    void postOpenGraphElement(const std::string& elementName);
    void postFacebookScore(std::uint32_t score);
    // An achievement earned, by its id; kept the same way.
    void postOpenGraphAchievement(const std::string& achievementId);
    const std::deque<std::string>& postedAchievements() const { return m_postedAchievements; }
    const std::deque<std::string>& postedElements() const { return m_postedElements; }
    const std::deque<std::uint32_t>& postedScores() const { return m_postedScores; }

private:
    std::unique_ptr<Task> m_current;
    std::deque<Task> m_waiting;
    std::deque<std::string> m_postedElements;
    std::deque<std::uint32_t> m_postedScores;
    std::deque<std::string> m_postedAchievements;
};

// Queues a connect request for the network; done may be empty.
void socialConnect(SocialTaskQueue& queue, const std::string& network, SocialTaskQueue::Completion done);
