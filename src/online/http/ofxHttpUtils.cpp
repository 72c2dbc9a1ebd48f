#include "online/http/ofxHttpUtils.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>

void ofxHttpForm::addField(const std::string& id, const std::string& value) {
    ids.push_back(id);
    values.push_back(value);
}

std::string methodName(int code) {
    switch (code) {
    case 1: return "GET";
    case 2: return "POST";
    case 8: return "PUT";
    case 16: return "DELETE";
    default: return {};
    }
}

void parseHeaderLines(const std::string& text, ofxHttpHeaders& headers) {
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        std::string line = text.substr(start, end - start);
        start = end + 2;
        if (line.empty() || line.compare(0, 5, "HTTP/") == 0) continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
        headers[line.substr(0, colon)] = value;
    }
}

namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

void appendEncoded(std::string& out, unsigned char c) {
    const char* const hex = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 15];
}

}  // namespace

std::string addressForLog(const std::string& address) {
    std::size_t cut = address.find_first_of("?#");
    std::string shown;
    for (char ch : address.substr(0, cut)) {
        auto c = static_cast<unsigned char>(ch);
        if (isControl(c))
            appendEncoded(shown, c);
        else
            shown += ch;
    }
    return shown;
}

std::string encodeRequestTarget(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f)
            appendEncoded(out, c);
        else
            out += ch;
    }
    return out;
}

bool isPlainHeader(const std::string& name, const std::string& value) {
    if (name.empty() || name.find_first_of(" :") != std::string::npos) return false;
    for (char c : name)
        if (isControl(static_cast<unsigned char>(c))) return false;
    for (char c : value)
        if (isControl(static_cast<unsigned char>(c)) && c != '\t') return false;
    return true;
}

ofxHttpUtils& ofxHttpUtils::instance() {
    static ofxHttpUtils utils;
    return utils;
}

void ofxHttpUtils::addForm(const ofxHttpForm& form) {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back(form);
    }
    m_wake.notify_all();
    start();
}

void ofxHttpUtils::addUrl(const std::string& address, ofxHttpEventListener* listener) {
    ofxHttpForm form;
    form.action = address;
    form.name = address;
    form.method = 1;
    form.listener = listener;
    addForm(form);
}

void ofxHttpUtils::start() {
    std::lock_guard<std::mutex> guard(m_startMutex);
    if (isThreadRunning()) return;
    {
        // A worker that was told to stop cannot restart itself: it would wait for its own end.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_workerId == std::this_thread::get_id()) return;
    }
    startThread(true, m_verbose);
}

void ofxHttpUtils::stop() {
    stopThread();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_headInFlight) cutInFlightLocked();
    }
    m_wake.notify_all();
}

void ofxHttpUtils::cutInFlightLocked() {
    m_cutInFlight = true;
    // The peer may take as long as it likes; a shut-down socket ends the wait for it at once.
    if (m_inFlightSocket >= 0) ::shutdown(m_inFlightSocket, SHUT_RDWR);
}

void ofxHttpUtils::removeListener(ofxHttpEventListener* listener) {
    if (!listener) return;
    std::unique_lock<std::mutex> lock(m_queueMutex);
    auto named = [listener](const ofxHttpForm& f) { return f.listener == listener; };
    auto first = m_queue.begin();
    if (m_headInFlight && first != m_queue.end()) ++first;  // the head is being sent
    m_queue.erase(std::remove_if(first, m_queue.end(), named), m_queue.end());
    m_asyncJobs.erase(std::remove_if(m_asyncJobs.begin(), m_asyncJobs.end(),
                                     [listener](const HttpAsyncRequest& r) { return r.listener == listener; }),
                      m_asyncJobs.end());
    if (m_workerId == std::this_thread::get_id()) return;
    if (m_headInFlight && !m_queue.empty() && m_queue.front().listener == listener) cutInFlightLocked();
    m_answered.wait(lock, [&] {
        bool headIsIts = m_headInFlight && !m_queue.empty() && m_queue.front().listener == listener;
        return !headIsIts && m_asyncInFlight.count(listener) == 0;
    });
}

std::size_t ofxHttpUtils::queuedCount() const {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

std::string ofxHttpUtils::buildGetAddress(const ofxHttpForm& form) {
    std::string address = form.action;
    std::size_t n = std::min(form.ids.size(), form.values.size());
    if (n > 0) address += "?";
    for (std::size_t i = 0; i < n; ++i) {
        address += form.ids[i];
        address += "=";
        address += form.values[i];
        if (i + 1 < n) address += "&";
    }
    return address;
}

bool ofxHttpUtils::takeHead(ofxHttpForm& form) {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_queue.empty()) return false;
        form = m_queue.front();
        m_headInFlight = true;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_deadlineMs.load());
        m_deadlineArmed = ++m_formNumber;
        m_deadlinePassed = false;
    }
    m_watchdogWake.notify_all();
    return true;
}

void ofxHttpUtils::finishHead() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_queue.empty()) m_queue.pop_front();
        m_headInFlight = false;
        m_cutInFlight = false;
        m_deadlineArmed = 0;
        m_deadlinePassed = false;
    }
    m_answered.notify_all();
    m_watchdogWake.notify_all();
}

bool ofxHttpUtils::cutShort() const {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_cutInFlight;
}

std::string ofxHttpUtils::cutReason() const {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_deadlinePassed ? " (deadline of " + std::to_string(m_deadlineMs.load()) + " ms passed)" : std::string();
}

void ofxHttpUtils::watchdogLoop() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    while (!m_watchdogQuit) {
        if (m_deadlineArmed == 0) {
            m_watchdogWake.wait(lock);
            continue;
        }
        std::uint64_t armed = m_deadlineArmed;
        auto deadline = m_deadline;
        if (m_watchdogWake.wait_until(lock, deadline, [&] { return m_watchdogQuit || m_deadlineArmed != armed; }))
            continue;
        // The form is still in flight at its deadline: end the wait for its server.
        m_deadlinePassed = true;
        m_deadlineArmed = 0;
        cutInFlightLocked();
    }
}

void ofxHttpUtils::threadedFunction() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_workerId = std::this_thread::get_id();
    }
    while (isThreadRunning()) {
        runAsyncPass();
        ofxHttpForm form;
        if (!takeHead(form)) {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(5),
                            [this] { return !m_queue.empty() || !m_asyncJobs.empty() || !isThreadRunning(); });
            continue;
        }
        if (form.method == 2)
            postForm(form);
        else
            requestXmlHttp(1, buildGetAddress(form), form.headers, {}, form.listener, form.maxReplyBytes);
        finishHead();
    }
    finishAsyncInFlight();
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_workerId = std::thread::id();
}
