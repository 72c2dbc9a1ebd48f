#pragma once
// A reply listener for tests: records every call (which operation, the reply, the thread).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "online/http/ofxHttpUtils.h"

namespace zs::test {

class RecordingListener : public ofxHttpEventListener {
public:
    struct Call {
        bool error = false;
        ofxHttpResponse response;
        std::thread::id thread;
    };

    // Runs inside newResponse, on the worker thread, before the call is recorded.
    std::function<void(ofxHttpResponse&)> onResponse;

    void newResponse(ofxHttpResponse& response) override {
        if (onResponse) onResponse(response);
        add(false, response);
    }
    void newError(ofxHttpResponse& response) override { add(true, response); }

    std::vector<Call> calls() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    std::size_t count() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls.size();
    }
    // Waits for at least n calls; false after the time-out.
    bool waitFor(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(15)) const {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_calls.size() >= n; });
    }

private:
    void add(bool error, const ofxHttpResponse& response) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_calls.push_back({error, response, std::this_thread::get_id()});
        }
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Call> m_calls;
};

}  // namespace zs::test
