#pragma once
// A worker thread with a lock, in the kit's shape: subclass, override threadedFunction, startThread.
// threadedFunction should return once isThreadRunning() turns false.

#include <atomic>
#include <mutex>
#include <thread>

class ofxThread {
public:
    ofxThread() = default;
    virtual ~ofxThread();
    ofxThread(const ofxThread&) = delete;
    ofxThread& operator=(const ofxThread&) = delete;

    // blocking: lock() waits for the lock (else it only tries); verbose is accepted and ignored.
    void startThread(bool blocking = true, bool verbose = false);
    // Asks the thread to stop (isThreadRunning turns false); does not wait.
    void stopThread();
    // Waits until threadedFunction has returned; must not be called from the thread itself.
    void waitForThread();
    bool isThreadRunning() const { return m_running.load(); }
    // Threads of this class whose threadedFunction has not returned yet, in the whole process.
    static int liveThreads();

    // True when the lock was taken (always, in blocking mode).
    bool lock();
    void unlock();

protected:
    virtual void threadedFunction() {}

    std::mutex m_threadMutex;

private:
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    bool m_blocking = true;
};
