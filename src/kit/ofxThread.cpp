/*
 * Runs a subclass's threadedFunction on a std::thread and tracks it with an atomic running flag
 * and a process-wide count. Stopping just lowers the flag, so the function has to poll it and
 * return by itself.
 */
#include "kit/ofxThread.h"

namespace {
std::atomic<int> g_live{0};
}

int ofxThread::liveThreads() { return g_live.load(); }

ofxThread::~ofxThread() {
    // A subclass must stop and join its thread in its own destructor; this is the last safety net.
    stopThread();
    if (m_thread.joinable()) {
        // A thread cannot join itself, so it is detached when the object is destroyed from its own
        // thread.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

void ofxThread::startThread(bool blocking, bool /*verbose*/) {
    if (m_running.load()) return;
    // A finished thread stays joinable, and assigning over a joinable std::thread would end the
    // program.
    if (m_thread.joinable()) m_thread.join();
    m_blocking = blocking;
    // Set before the thread exists, so threadedFunction never finds the flag still false from
    // before the start.
    m_running = true;
    ++g_live;
    m_thread = std::thread([this] {
        threadedFunction();
        m_running = false;
        --g_live;
    });
}

void ofxThread::stopThread() { m_running = false; }

void ofxThread::waitForThread() {
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

bool ofxThread::lock() {
    if (m_blocking) {
        m_threadMutex.lock();
        return true;
    }
    // May return false; call unlock only after lock returned true.
    return m_threadMutex.try_lock();
}

void ofxThread::unlock() { m_threadMutex.unlock(); }
