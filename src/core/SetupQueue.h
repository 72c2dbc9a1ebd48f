#pragma once
// Steps of an owner (the class that derives from SetupQueue<itself>) that must run on the main thread (they make textures), queued from any thread
// and worked off by the frame within a time budget. The lock is held only to read, append or
// remove an entry, never while a step runs; a running step stays at the front, so the queue
// reads as not empty until it has finished.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "core/CriticalSection.h"
#include "platform/host/Clock.h"

template <class T>
class SetupQueue {
public:
    using Step = void (T::*)();

    virtual ~SetupQueue() = default;
    SetupQueue(const SetupQueue&) = delete;
    SetupQueue& operator=(const SetupQueue&) = delete;

    // Queued; run at once on the pushing thread while runImmediately is on.
    void push(Step step) {
        push(std::function<void()>([this, step] { (static_cast<T*>(this)->*step)(); }));
    }
    // A step of another object (a feature of the owner); it must outlive the queue's run of it.
    void push(std::function<void()> step) {
        if (!step) return;
        if (m_runImmediately) {
            step();
            return;
        }
        ScopedLock guard(m_lock);
        m_steps.push_back(std::move(step));
    }

    // Runs queued steps until none is left or budgetMs have passed since the call began, checked
    // before each step: the first always runs, 0 means no limit. True while steps remain.
    bool step(std::uint32_t budgetMs) {
        const std::uint32_t start = now();
        for (;;) {
            if (budgetMs != 0 && static_cast<std::uint32_t>(now() - start) >= budgetMs) break;
            std::function<void()> next;
            {
                ScopedLock guard(m_lock);
                if (m_steps.empty()) break;
                next = m_steps.front();
            }
            next();
            ScopedLock guard(m_lock);
            m_steps.pop_front();
        }
        return !isEmpty();
    }

    virtual bool isEmpty() const {
        ScopedLock guard(m_lock);
        return m_steps.empty();
    }

    // Written by the thread that runs the owner's load, around it.
    void setRunImmediately(bool on) { m_runImmediately = on; }
    bool runsImmediately() const { return m_runImmediately; }

protected:
    SetupQueue() = default;

private:
    static std::uint32_t now() { return static_cast<std::uint32_t>(host::clock().monotonicMillis()); }

    mutable CriticalSection m_lock;  // guards m_steps
    std::deque<std::function<void()>> m_steps;
    std::atomic<bool> m_runImmediately{false};
};
