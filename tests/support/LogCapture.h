#pragma once
// Collects the kit's log lines while it lives, at every level; restores the previous level after.

#include <mutex>
#include <string>
#include <vector>

#include "kit/ofLog.h"

namespace zs::test {

class LogCapture {
public:
    LogCapture() : m_level(ofGetLogLevel()) {
        ofSetLogLevel(OF_LOG_VERBOSE);
        ofSetLogSink([this](int, const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        });
    }
    ~LogCapture() {
        ofSetLogSink({});
        ofSetLogLevel(m_level);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // True when some line holds the text.
    bool contains(const std::string& text) const {
        for (const auto& l : lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    int m_level;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

}  // namespace zs::test
