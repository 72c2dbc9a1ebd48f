#pragma once
// The kit's log: one line per message on standard output,
// "YYYY-MM-DD hh:mm:ss.mmm OF_ERROR: text". Lines below the current level are dropped.
// Safe to call from any thread.

#include <functional>
#include <sstream>
#include <string>

enum ofLogLevel {
    OF_LOG_VERBOSE = 0,
    OF_LOG_NOTICE = 1,
    OF_LOG_WARNING = 2,
    OF_LOG_ERROR = 3,
    OF_LOG_FATAL_ERROR = 4,
    OF_LOG_SILENT = 5,
};

void ofSetLogLevel(int level);  // starts at OF_LOG_WARNING
int ofGetLogLevel();

void ofLog(int level, const std::string& message);
void ofLogf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// "OF_VERBOSE: ", "OF_NOTICE: " ...; empty for levels outside 0..4.
const char* ofLogLevelPrefix(int level);

// Where finished lines go (level, whole line without the line break); the default writes stdout.
// Tests install their own to read what was logged; pass an empty function to restore the default.
using ofLogSink = std::function<void(int level, const std::string& line)>;
void ofSetLogSink(ofLogSink sink);

// Stream form with a module tag: ofLogError("Config") << "cannot parse " << path;
// writes "[Config] cannot parse ..." at the end of the statement.
class ofLogStream {
public:
    ofLogStream(int level, const std::string& module);
    ~ofLogStream();
    ofLogStream(const ofLogStream&) = delete;
    ofLogStream& operator=(const ofLogStream&) = delete;
    template <class T>
    ofLogStream& operator<<(const T& value) {
        m_text << value;
        return *this;
    }

private:
    int m_level;
    std::ostringstream m_text;
};

inline ofLogStream ofLogVerbose(const std::string& module) { return ofLogStream(OF_LOG_VERBOSE, module); }
inline ofLogStream ofLogNotice(const std::string& module) { return ofLogStream(OF_LOG_NOTICE, module); }
inline ofLogStream ofLogWarning(const std::string& module) { return ofLogStream(OF_LOG_WARNING, module); }
inline ofLogStream ofLogError(const std::string& module) { return ofLogStream(OF_LOG_ERROR, module); }
inline ofLogStream ofLogFatalError(const std::string& module) { return ofLogStream(OF_LOG_FATAL_ERROR, module); }
