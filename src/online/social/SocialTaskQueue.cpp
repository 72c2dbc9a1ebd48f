/*
 * Runs handlers one after another: run starts or queues one, and finish deletes it and starts the
 * next. Ownership moves under the lock, while handlers execute and are destroyed outside it.
 */
#include "online/social/SocialTaskQueue.h"

#include <utility>

#include "kit/ofLog.h"
#include "online/social/SocialHandler.h"

SocialTaskQueue::~SocialTaskQueue() { clear(); }

SocialTaskQueue& SocialTaskQueue::instance() {
    static SocialTaskQueue queue;
    return queue;
}

void SocialTaskQueue::run(SocialHandler* handler) {
    if (!handler) return;
    std::unique_ptr<SocialHandler> owned(handler);
    // Set before queueing, so that a handler started later by finish also ends its task here.
    handler->setQueue(this);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_current) {
            m_pending.push_back(std::move(owned));
            return;
        }
        m_current = std::move(owned);
    }
    // outside the lock: a handler may end its task from inside execute
    handler->execute();
}

void SocialTaskQueue::finish(SocialHandler* handler) {
    std::unique_ptr<SocialHandler> done;
    SocialHandler* next = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (handler && m_current.get() == handler) {
            // The move leaves m_current null, which the check below needs before it promotes a
            // waiting handler. Ending a waiting handler leaves m_current set, so nothing new
            // starts.
            done = std::move(m_current);
        } else {
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                if (it->get() != handler) continue;
                done = std::move(*it);
                m_pending.erase(it);
                break;
            }
            // a handler the queue never took is not deleted here: its maker owns it
            if (!done && handler) ofLogError("Social") << "a task ended that the queue does not hold";
        }
        if (!m_current && !m_pending.empty()) {
            m_current = std::move(m_pending.front());
            m_pending.pop_front();
            next = m_current.get();
        }
    }
    // The finished handler is deleted before the next executes. With A running and B and C
    // waiting, finish(A) makes B current, deletes A, then executes B.
    done.reset();
    if (next) next->execute();
}

SocialHandler* SocialTaskQueue::current() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_current.get();
}

std::size_t SocialTaskQueue::waitingCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pending.size();
}

void SocialTaskQueue::clear() {
    // Declared outside the locked block so that the handlers are destroyed after the lock is
    // released; a destructor calling back into the queue would otherwise lock the mutex twice.
    std::unique_ptr<SocialHandler> current;
    std::deque<std::unique_ptr<SocialHandler>> pending;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        current = std::move(m_current);
        pending.swap(m_pending);
    }
}

