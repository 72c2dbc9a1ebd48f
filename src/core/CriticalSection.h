#pragma once
// The lock a class owns to guard state shared with worker threads, and the scoped guard that
// enters it. Like the platform's critical sections it is recursive: the thread that holds it may
// enter it again (and must leave it as often).

#include <mutex>

class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void enter() { m_mutex.lock(); }
    void leave() { m_mutex.unlock(); }
    // True when entered; never waits.
    bool tryEnter() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

// Enters the section for its own lifetime, so every exit (an exception included) leaves it.
class ScopedLock {
public:
    explicit ScopedLock(CriticalSection& section) : m_section(section) { m_section.enter(); }
    ~ScopedLock() { m_section.leave(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection& m_section;  // not owned; outlives the guard
};
