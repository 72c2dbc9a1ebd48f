#pragma once
// Reports statistics events ("STAT_SHOP_OPEN" and a value text) to the maker's statistics service.
// Each event becomes one GET request, relative to the statistics server ("?cmd=stat&..."), kept in a
// first-in, first-out queue of at most kQueueLimit entries. The frame update sends the head entry
// through Networking, which signs it; only a 200 reply removes it, anything else retries it after
// kRetryDelayMs, twice that after a second failure in a row and so on up to kMaxRetryDelayMs, and a
// success lets the next one go after kSuccessDelayMs. Without a statistics server nothing is sent. One request is in flight
// at a time, so the service sees the reports strictly in order.
//
// The queue is kept in statistics.xml of the save folder: rewritten on every change while the
// application is in the background, when it goes there, and when the manager is destroyed. The file
// can be replaced from outside (a cloud save brings its own), so only entries that are statistics
// requests are taken back from it, and they are signed when sent, like every other entry.
//
// Threads: the main thread is the one that created the manager. sendEvent and queueEvent may be
// called on any thread; off the main thread the event is handed to the request API's main-thread
// queue and queued at the next frame, since its request parameters read main-thread state.
// newResponse and newError run
// on the HTTP worker and only change the queue under the lock; statistics.xml is written on the main
// thread alone, so a reply that arrives in the background is written at the next update.

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/CriticalSection.h"
#include "online/http/ofxHttpUtils.h"
#include "online/stats/StatisticsSources.h"

class Config;
class Networking;
class TiXmlElement;

class StatisticsManager : public ofxHttpEventListener {
public:
    static constexpr std::size_t kQueueLimit = 100;
    static constexpr double kSuccessDelayMs = 300.0;
    static constexpr double kRetryDelayMs = 15000.0;
    static constexpr double kMaxRetryDelayMs = 3'600'000.0;
    static constexpr const char* kFileName = "statistics.xml";
    static constexpr const char* kRequestPrefix = "?cmd=stat";
    static constexpr const char* kApplicationCloseEvent = "STAT_APPLICATION_CLOSE";

    // networking signs and queues the requests and must outlive the manager (not owned).
    // saveFolder holds statistics.xml ("" for the working folder). config gives the mana and
    // session counters (not owned, may be null: they read 0). Loads statistics.xml.
    StatisticsManager(Networking& networking, std::string saveFolder, Config* config = nullptr,
                      StatisticsSources sources = {});
    // Leaves the HTTP utility (waiting for a reply in flight), then writes statistics.xml while a
    // device is installed.
    ~StatisticsManager() override;
    StatisticsManager(const StatisticsManager&) = delete;
    StatisticsManager& operator=(const StatisticsManager&) = delete;

    // HTTP worker thread: the reply to the head entry.
    void newResponse(ofxHttpResponse& response) override;
    void newError(ofxHttpResponse& response) override;

    // Main thread, once after creation; nothing to do.
    virtual void init() {}
    // Main thread, once per frame; dt in milliseconds. Never waits for the other threads: when
    // they hold the lock the frame is skipped.
    virtual void update(double& dt);
    // Any thread (see above). Completes the form into the statistics request for the event (method 1 when it
    // is 0, the action, the listener; its fields travel with it) and appends it. value is
    // percent-encoded here, whatever the caller did to it; name is used as it is.
    virtual void queueEvent(const std::string& name, const std::string& value, ofxHttpForm form);
    // Any thread (see above). queueEvent with an empty form.
    virtual void sendEvent(const std::string& name, const std::string& value);
    // Main thread: the window got the focus back or was restored.
    virtual void onAppResume();
    // Main thread: the window lost the focus or was minimised. Reports STAT_APPLICATION_CLOSE with
    // the commodity counts and writes statistics.xml.
    virtual void onAppPause();

    // The request text of an event: kRequestPrefix, the common parameters, "&event=" + name,
    // "&amount=" + urlEncode(value).
    std::string buildAction(const std::string& name, const std::string& value) const;
    // "&udid=...&version=...&...&session=..." and the device's extra parameters; taken when an
    // event is queued.
    std::string buildCommonParams() const;
    // The current game type's word, after the initial type's word and "_" when the two differ.
    std::string buildGameTypeParam() const;
    std::string getFilePath() const;
    const StatisticsSources& sources() const { return m_sources; }

    // Whether a form read back from statistics.xml is a statistics request this manager could have
    // made: a GET whose action starts with "?cmd=stat&", names an event, carries no other command
    // and no signature, and holds no control character or fragment; fields only "ticket", "price"
    // and "currency" with percent-encoded values.
    static bool isStatisticsRequest(const ofxHttpForm& form);

    // Copies of the state, for the application's diagnostics and the tests.
    std::vector<ofxHttpForm> pendingForms() const;
    std::size_t pendingCount() const;
    bool isRequestInFlight() const;
    double sendDelay() const { return m_sendDelay.load(); }
    bool isPersisting() const;

private:
    void load();
    void save();
    // Main thread: writes at once; other threads: at the next update.
    void saveFromCaller();
    // Under m_lock: appends, first dropping the oldest entry not in flight when the queue is full.
    void appendLocked(ofxHttpForm form);
    // Under m_lock: the pause after one more failure in a row.
    double retryDelayLocked();
    static void writeForm(const ofxHttpForm& form, TiXmlElement* element);
    static bool readForm(const TiXmlElement* element, ofxHttpForm& form);

    Networking& m_networking;  // not owned
    ofxHttpUtils* m_http;      // not owned; the utility Networking queues with
    std::string m_saveFolder;
    Config* m_config;  // not owned; may be null
    StatisticsSources m_sources;
    std::thread::id m_mainThread;
    // Events posted from other threads hold a weak reference: they do nothing once this is gone.
    std::shared_ptr<StatisticsManager*> m_self;

    // Guarded by m_lock.
    std::deque<ofxHttpForm> m_queue;  // oldest first; the head is the one sent
    bool m_requestInFlight = false;
    int m_failures = 0;  // failed replies in a row
    int m_persistMode = 0;     // 1 while the application is in the background
    bool m_saveWanted = false;  // a change made off the main thread waits for update to write it
    // ms before the next send may start; decremented by update outside the lock.
    std::atomic<double> m_sendDelay{0.0};
    mutable CriticalSection m_lock;
};
