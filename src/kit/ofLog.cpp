/*
 * Filters, stamps and writes log messages. ofLogf and ofLogStream both build their text first and
 * hand it to ofLog, which adds the local time and level prefix and passes the line to the
 * installed sink or to stdout. The level is an atomic that can be read without a lock, while the
 * sink is replaced and called under one mutex, so lines from different threads do not mix.
 */
#include "kit/ofLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/host/Clock.h"

namespace {
std::atomic<int> g_level{OF_LOG_WARNING};
std::mutex g_sinkMutex;
ofLogSink g_sink;  // guarded by g_sinkMutex; empty means stdout
}  // namespace

void ofSetLogLevel(int level) { g_level = level; }
int ofGetLogLevel() { return g_level; }

const char* ofLogLevelPrefix(int level) {
    switch (level) {
    case OF_LOG_VERBOSE: return "OF_VERBOSE: ";
    case OF_LOG_NOTICE: return "OF_NOTICE: ";
    case OF_LOG_WARNING: return "OF_WARNING: ";
    case OF_LOG_ERROR: return "OF_ERROR: ";
    case OF_LOG_FATAL_ERROR: return "OF_FATAL_ERROR: ";
    default: return "";
    }
}

void ofSetLogSink(ofLogSink sink) {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void ofLog(int level, const std::string& message) {
    if (level < g_level.load() || level >= OF_LOG_SILENT) return;
    std::int64_t ms = host::clock().wallMillis();
    host::TimeOfDay t = host::localTimeOf(ms / 1000);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03ld ", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, static_cast<long>(ms % 1000));
    std::string line = std::string(stamp) + ofLogLevelPrefix(level) + message;
    // Held while the sink runs, and std::mutex is not recursive: a sink must not log or install
    // another sink itself.
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    if (g_sink) {
        g_sink(level, line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void ofLogf(int level, const char* format, ...) {
    if (level < g_level.load() || level >= OF_LOG_SILENT) return;
    va_list args;
    va_start(args, format);
    // Measuring the length consumes an argument list, so the first vsnprintf works on a copy and
    // args stays fresh for the second.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // An empty result or a format error leaves the text empty; the line is still logged, with
    // stamp and prefix.
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    ofLog(level, text);
}

ofLogStream::ofLogStream(int level, const std::string& module) : m_level(level) {
    if (!module.empty()) m_text << '[' << module << "] ";
}

// The level is tested here, so values streamed into a dropped message are still formatted.
ofLogStream::~ofLogStream() { ofLog(m_level, m_text.str()); }
