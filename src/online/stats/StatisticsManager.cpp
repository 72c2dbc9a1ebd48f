/*
 * Keeps a queue of statistics requests, sends them one at a time and carries the unsent ones
 * between runs in an XML file. queueEvent turns an event into a complete request text; update
 * later hands a copy of the queue's head to the networking. The head leaves when newResponse gets
 * status 200, while another status or newError keeps it for a retry after a growing delay. m_lock
 * guards the queue and its flags, since replies may come on other threads. Between onAppPause and
 * onAppResume changes are written out at once, or by the next update when they happen off the main
 * thread.
 */
#include "online/stats/StatisticsManager.h"

#include <algorithm>

#include <tinyxml.h>

#include <cstdint>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/MainThreadQueue.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "online/net/Networking.h"
#include "online/stats/StatisticsEventListener.h"
#include "platform/host/Clock.h"

namespace {

const char* const kModule = "StatisticsManager";

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// What urlEncode can produce: unreserved bytes and "%XX".
bool isPercentEncoded(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isUnreserved(text[i])) continue;
        // Both digits must lie inside the text: "a%2Fb" passes, "a%2" fails because the escape is
        // cut short, and "a b" fails on the space.
        if (text[i] == '%' && i + 2 < text.size() && isHexDigit(text[i + 1]) && isHexDigit(text[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

// The thread that constructs the manager counts as the main thread from then on. m_self holds a
// pointer to this manager; tasks posted from other threads keep a weak reference to it, so they
// can tell whether the manager still exists.
StatisticsManager::StatisticsManager(Networking& networking, std::string saveFolder, Config* config,
                                     StatisticsSources sources)
    : m_networking(networking),
      m_http(networking.http()),
      m_saveFolder(std::move(saveFolder)),
      m_config(config),
      m_sources(std::move(sources)),
      m_mainThread(std::this_thread::get_id()),
      m_self(std::make_shared<StatisticsManager*>(this)) {
    load();
}

StatisticsManager::~StatisticsManager() {
    // Dropped first, so that posted tasks that have not run yet find nothing to lock and do
    // nothing. The event and HTTP listeners are detached before the final save, so the queue is
    // not fed while it is written.
    m_self.reset();
    StatisticsEventListener::instance().release(this);
    m_http->removeListener(this);
    if (getDevice()) save();
}

std::string StatisticsManager::getFilePath() const {
    return m_saveFolder.empty() ? std::string(kFileName) : joinPath(m_saveFolder, kFileName);
}

std::string StatisticsManager::buildGameTypeParam() const {
    Device* device = getDevice();
    if (!device) return {};
    std::string current = gameTypeWord(device->getGameType());
    int initial = device->getInitialGameType();
    // When the type differs from the initial one, both are sent, the initial first: words "a" then
    // "b" give "a_b". An unchanged type is sent as one word.
    if (initial != device->getGameType()) return gameTypeWord(initial) + "_" + current;
    return current;
}

// Every part begins with "&", so the text can follow the request prefix directly, and
// isStatisticsRequest relies on that "&". Without a device its parameters are left out except for
// an empty timezone; missing sources and a missing config give 0 or empty values.
std::string StatisticsManager::buildCommonParams() const {
    Device* device = getDevice();
    std::string out;
    if (device) {
        out += "&udid=" + device->getUDID();
        out += "&version=" + device->getVersion();
        out += "&platform=" + device->getPlatform();
        out += "&store=" + device->getStore();
        out += "&game_type=" + buildGameTypeParam();
        out += "&game_id=" + device->getGameID() + device->getServerGameID();
    }
    if (m_sources.languageCode) out += "&lang=" + m_sources.languageCode();
    out += "&timestamp=" + std::to_string(static_cast<std::uint32_t>(host::clock().wallSeconds()));
    out += "&timezone=" + (device ? device->getTimezone() : std::string());
    auto setting = [this](const char* key) { return std::to_string(m_config ? m_config->getUInt(key) : 0u); };
    out += "&mana=" + setting(cfg::kInitgameParamsMana);
    out += "&mana_buy=" + setting(cfg::kInitgameParamsManaBuy);
    out += "&elements=" + std::to_string(m_sources.visibleOpenedElements ? m_sources.visibleOpenedElements() : 0u);
    out += "&episode=" + urlEncode(m_sources.currentGameName ? m_sources.currentGameName() : std::string());
    out += "&session=" + setting(cfg::kSocialNetSessionNumber);
    if (device) {
        std::string extra = device->getStatisticsExtraParams();
        // The device's extra text comes without a leading "&", which is added only when there is
        // some text.
        if (!extra.empty()) out += "&" + extra;
    }
    return out;
}

std::string StatisticsManager::buildAction(const std::string& name, const std::string& value) const {
    // The value is encoded, so a "&" in it becomes "%26" and cannot start another parameter. The
    // name is added as it is and must already be fit for a URL.
    return std::string(kRequestPrefix) + buildCommonParams() + "&event=" + name + "&amount=" + urlEncode(value);
}

void StatisticsManager::sendEvent(const std::string& name, const std::string& value) {
    queueEvent(name, value, ofxHttpForm());
}

void StatisticsManager::queueEvent(const std::string& name, const std::string& value, ofxHttpForm form) {
    if (std::this_thread::get_id() != m_mainThread) {
        // The common parameters read main-thread state: take them there, at the next frame.
        std::weak_ptr<StatisticsManager*> self = m_self;
        // Everything is captured by value, as the caller's strings may be gone by then. The weak
        // reference is locked when the task runs, so a manager destroyed in between is skipped.
        m_networking.mainThread().post([self, name, value, form] {
            if (auto alive = self.lock()) (*alive)->queueEvent(name, value, form);
        });
        return;
    }
    // The parameters are fixed here, so the timestamp and mana are those of the event and stay the
    // same through waiting, retries and a restart.
    std::string action = buildAction(name, value);
    if (form.method == 0) form.method = 1;
    form.action = std::move(action);
    form.listener = this;
    bool persist = false;
    {
        ScopedLock guard(m_lock);
        appendLocked(std::move(form));
        persist = m_persistMode == 1;
    }
    // Called after the guard has ended, because the save takes m_lock itself.
    if (persist) saveFromCaller();
}

// The caller must hold m_lock. At the limit the oldest entry that is not in flight makes room for
// the new one.
void StatisticsManager::appendLocked(ofxHttpForm form) {
    if (m_queue.size() >= kQueueLimit) {
        // The entry in flight stays: its reply removes the head, which must still be that entry.
        if (!m_requestInFlight)
            m_queue.pop_front();
        else if (m_queue.size() > 1)
            m_queue.erase(m_queue.begin() + 1);
    }
    m_queue.push_back(std::move(form));
}

void StatisticsManager::update(double& dt) {
    // Counted before the lock is tried, so a frame that finds it busy still shortens the wait.
    m_sendDelay.fetch_sub(dt);
    // The frame does not wait for another thread; sending and writing are simply left to a later
    // update.
    if (!m_lock.tryEnter()) return;
    bool send = false;
    ofxHttpForm head;
    // Without a statistics server the events wait in the queue (and its file) for one.
    if (!m_requestInFlight && m_sendDelay.load() <= 0.0 && !m_queue.empty() && m_networking.hasStatisticsServer()) {
        // A copy is sent and the original stays queued, so a failed request can be repeated and a
        // save in the meantime still contains it.
        head = m_queue.front();
        m_requestInFlight = true;
        send = true;
    }
    // Taken and cleared under the lock, but acted on after leave, since save locks again. A
    // request made after this point sets the flag anew for the next update.
    bool write = m_saveWanted;
    m_saveWanted = false;
    // Queued while the lock is held, so a reply cannot be handled before the flag is set.
    if (send) m_networking.sendSignedForm(head);
    m_lock.leave();
    if (write) save();
}

void StatisticsManager::newResponse(ofxHttpResponse& response) {
    bool persist = false;
    {
        ScopedLock guard(m_lock);
        if (response.status == 200) {
            m_sendDelay = kSuccessDelayMs;
            m_failures = 0;
            // The flag is checked so that a reply with no request outstanding does not remove an
            // entry that was never sent.
            if (m_requestInFlight && !m_queue.empty()) m_queue.pop_front();
        } else {
            m_sendDelay = retryDelayLocked();
            ofLogWarning(kModule) << "statistics request answered " << response.status << "; retried in "
                                  << m_sendDelay.load() / 1000 << " s";
        }
        m_requestInFlight = false;
        persist = m_persistMode == 1;
    }
    if (persist) saveFromCaller();
}

double StatisticsManager::retryDelayLocked() {
    // 15 s, 30 s, 1 min ... up to an hour: a server that keeps failing is asked ever more rarely.
    double delay = kRetryDelayMs;
    // The wait doubles once per earlier failure in the row. Starting from 15 s, the ninth failure
    // reaches 3840 s, which the min below cuts to the hour.
    for (int i = 0; i < m_failures && delay < kMaxRetryDelayMs; ++i) delay *= 2;
    // The count stops at 64, so it cannot overflow; by then the delay has long been at its
    // maximum.
    if (m_failures < 64) ++m_failures;
    return std::min(delay, kMaxRetryDelayMs);
}

void StatisticsManager::newError(ofxHttpResponse& response) {
    bool persist = false;
    double delay = 0;
    {
        ScopedLock guard(m_lock);
        m_requestInFlight = false;
        // The delay is also kept in a local, because the log line runs outside the lock and update
        // may already be counting m_sendDelay down.
        delay = m_sendDelay = retryDelayLocked();
        persist = m_persistMode == 1;
    }
    ofLogWarning(kModule) << "statistics request failed: " << response.status << " " << response.reason
                          << "; retried in " << delay / 1000 << " s";
    if (persist) saveFromCaller();
}

void StatisticsManager::onAppPause() {
    {
        ScopedLock guard(m_lock);
        // Set before the closing event is built, so a reply arriving meanwhile is also written
        // out.
        m_persistMode = 1;
    }
    std::string counts = m_sources.commodityCountsJson ? m_sources.commodityCountsJson() : std::string("{}");
    // Appended without its own write: the one below covers it.
    ofxHttpForm form;
    form.method = 1;
    form.action = buildAction(kApplicationCloseEvent, urlEncode(counts));
    form.listener = this;
    {
        ScopedLock guard(m_lock);
        // Goes past queueEvent, which would save on its own now that the mode is 1.
        appendLocked(std::move(form));
    }
    save();
}

void StatisticsManager::onAppResume() {
    ScopedLock guard(m_lock);
    m_persistMode = 0;
}

// Must be called without m_lock. Only the main thread writes the file directly; others leave a
// flag that the next update picks up.
void StatisticsManager::saveFromCaller() {
    if (std::this_thread::get_id() == m_mainThread) {
        save();
        return;
    }
    ScopedLock guard(m_lock);
    m_saveWanted = true;
}

void StatisticsManager::save() {
    Device* device = getDevice();
    if (!device) {
        ofLogError(kModule) << "no device: " << kFileName << " not written";
        return;
    }
    TiXmlDocument document;
    TiXmlElement* root = xmlAddElement(&document, "Queue");
    {
        ScopedLock guard(m_lock);
        for (const ofxHttpForm& form : m_queue) writeForm(form, xmlAddElement(root, "Form"));
        // Cleared together with the copying of the queue: what was asked for up to here is in the
        // document, and a later request will set the flag again. The slower file write happens
        // outside the lock.
        m_saveWanted = false;
    }
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    document.Accept(&printer);
    if (!device->writeDocumentFile(getFilePath(), printer.CStr()))
        ofLogError(kModule) << "cannot write " << getFilePath();
}

void StatisticsManager::load() {
    Device* device = getDevice();
    if (!device) return;
    std::string path = getFilePath();
    std::string text;
    // A missing or empty file is the normal first run and is passed over without a log entry.
    if (!device->readDocumentFile(path, text) || text.empty()) return;
    TiXmlDocument document;
    if (!xmlParseText(text, &document) || !document.RootElement()) {
        ofLogError(kModule) << path << ": not XML; no statistics taken from it";
        return;
    }
    std::deque<ofxHttpForm> loaded;
    for (const TiXmlElement* element = document.RootElement()->FirstChildElement("Form"); element;
         element = element->NextSiblingElement("Form")) {
        ofxHttpForm form;
        readForm(element, form);
        // The file's content is checked before it can be sent: an entry that does not look like a
        // request built here is logged and dropped, and the rest are still read.
        if (!isStatisticsRequest(form)) {
            ofLogError(kModule) << path << ":" << element->Row() << ": not a statistics request; dropped";
            continue;
        }
        // The listener is not part of the file and has to be set again, so that replies reach this
        // manager.
        form.name.clear();
        form.listener = this;
        loaded.push_back(std::move(form));
    }
    if (loaded.size() > kQueueLimit) {
        ofLogWarning(kModule) << path << ": " << loaded.size() << " requests; the oldest "
                              << loaded.size() - kQueueLimit << " dropped";
        // The newest kQueueLimit entries are kept, as the file lists the oldest first: with 3 too
        // many, the first 3 go.
        loaded.erase(loaded.begin(), loaded.end() - static_cast<std::ptrdiff_t>(kQueueLimit));
    }
    ScopedLock guard(m_lock);
    for (ofxHttpForm& form : loaded) m_queue.push_back(std::move(form));
}

void StatisticsManager::writeForm(const ofxHttpForm& form, TiXmlElement* element) {
    if (!element) return;
    element->SetAttribute("name", form.name.c_str());
    element->SetAttribute("method", form.method);
    TiXmlElement* ids = xmlAddElement(element, "IDs");
    // IDs and values are written as two lists paired by position, so their order must match what
    // readForm appends.
    for (const std::string& id : form.ids) xmlAddText(xmlAddElement(ids, "ID"), id);
    TiXmlElement* values = xmlAddElement(element, "Values");
    for (const std::string& value : form.values) xmlAddText(xmlAddElement(values, "Val"), value);
    xmlAddText(xmlAddElement(element, "Action"), form.action);
}

bool StatisticsManager::readForm(const TiXmlElement* element, ofxHttpForm& form) {
    if (!element) return false;
    form.name = xmlAttrString(element, "name", "");
    // Missing parts get defaults instead of failing. A form without a method reads 0, which
    // isStatisticsRequest then refuses.
    form.method = xmlAttrInt(element, "method", 0);
    form.action = xmlText(element->FirstChildElement("Action"), "");
    if (const TiXmlElement* ids = element->FirstChildElement("IDs"))
        for (const TiXmlElement* id = ids->FirstChildElement("ID"); id; id = id->NextSiblingElement("ID"))
            form.ids.push_back(xmlText(id, ""));
    if (const TiXmlElement* values = element->FirstChildElement("Values"))
        for (const TiXmlElement* value = values->FirstChildElement("Val"); value; value = value->NextSiblingElement("Val"))
            form.values.push_back(xmlText(value, ""));
    return true;
}

bool StatisticsManager::isStatisticsRequest(const ofxHttpForm& form) {
    if (form.method != 1) return false;
    const std::string& action = form.action;
    // The "&" is part of the match, so a longer word that merely begins with the prefix does not
    // pass.
    const std::string prefix = std::string(kRequestPrefix) + "&";
    if (action.compare(0, prefix.size(), prefix) != 0) return false;
    if (action.find("&event=") == std::string::npos) return false;
    if (action.find("&cmd=") != std::string::npos || action.find("&sig=") != std::string::npos) return false;
    // Starts at 1 because the first character belongs to the prefix, which has already been
    // compared. Control characters, a second "?" and "#" are refused, as they would alter the
    // request's shape.
    for (std::size_t i = 1; i < action.size(); ++i) {
        auto c = static_cast<unsigned char>(action[i]);
        if (c < 0x20 || c == 0x7f || c == '#' || c == '?') return false;
    }
    // Values are found by their index in ids, so unequal lists cannot be paired and the loop below
    // could read past the end.
    if (form.ids.size() != form.values.size()) return false;
    for (std::size_t i = 0; i < form.ids.size(); ++i) {
        const std::string& id = form.ids[i];
        if (id != "ticket" && id != "price" && id != "currency") return false;
        if (!isPercentEncoded(form.values[i])) return false;
    }
    return true;
}

std::vector<ofxHttpForm> StatisticsManager::pendingForms() const {
    ScopedLock guard(m_lock);
    // A copy taken under the lock; it includes the entry in flight and does not follow later
    // changes.
    return {m_queue.begin(), m_queue.end()};
}

std::size_t StatisticsManager::pendingCount() const {
    ScopedLock guard(m_lock);
    return m_queue.size();
}

bool StatisticsManager::isRequestInFlight() const {
    ScopedLock guard(m_lock);
    return m_requestInFlight;
}

bool StatisticsManager::isPersisting() const {
    ScopedLock guard(m_lock);
    return m_persistMode == 1;
}
