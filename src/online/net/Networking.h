#pragma once
// The client of the maker's request API: signed "?cmd=" GET requests with a common query that
// identifies the device and the copy of the game. Replies arrive on the HTTP worker and are handed
// to the main thread (the queue handed in), where they are dispatched by the command named in the
// request's address: the configuration text and the start_game and make_something_beautiful
// replies go to the delegate, a reward
// reply grants mana and later shows the reward box.
//
// Servers and the signature key are settings (cfg::kNetworking*), with built-in defaults used while
// no settings store is attached or a setting reads empty. Log lines never show a query, a token, a
// key or a signature.

#include <functional>
#include <memory>
#include <string>

#include "core/SchedulerTime.h"
#include "online/http/ofxHttpUtils.h"

class Config;
class MainThreadQueue;

// The application's side of the request API; called on the main thread.
class NetworkingDelegate {
public:
    virtual ~NetworkingDelegate() = default;
    // The body of a get_config reply; "" after a failed get_config request.
    virtual void configReceived(const std::string& text) = 0;
    // The body of a start_game reply (it carries the featured banners).
    virtual void startGameReceived(const std::string& text) = 0;
    // The body of a make_something_beautiful reply; nothing reads it so far.
    virtual void makeSomethingBeautifulReceived(const std::string& text) { (void)text; }
};

// What the request API asks of subsystems above it; the application fills these at set-up.
// An unset hook answers as a program without that subsystem.
struct NetworkingHooks {
    // The current language resolved to a known one, upper case; unset: "EN".
    std::function<std::string()> languageCode;
    // Distinct opened element names across all games; unset: 0.
    std::function<unsigned()> openedElementsCount;
    // Grants earned (not bought) mana; false when there is no mana commodity. Unset: no grant.
    std::function<bool(unsigned amount)> grantMana;
    // Shows the reward box for mana already granted, with the text key; false when there is no
    // bonus checker to show it (the amount then waits). Unset: false.
    std::function<bool(unsigned amount, const std::string& textKey)> showRewardBox;
};

class Networking : public ofxHttpEventListener, public TimerListener {
public:
    static constexpr const char* kRewardBoxTextKey = "SERVER_REWARD_BONUS_MESSAGEBOX";
    static constexpr const char* kRewardPackStat = "serverreward";
    // The largest reward total taken from the server; a larger one is taken for a broken reply.
    static constexpr unsigned kMaxRewardTotal = 100'000'000;

    // mainThread: where replies are handed over. http: the utility requests go through; null for
    // the process-wide one. Neither owned.
    explicit Networking(MainThreadQueue& mainThread, ofxHttpUtils* http = nullptr);
    // Drops requests still queued for this object and replies not yet dispatched.
    ~Networking() override;
    Networking(const Networking&) = delete;
    Networking& operator=(const Networking&) = delete;

    // Not owned; may be null.
    void setDelegate(NetworkingDelegate* delegate) { m_delegate = delegate; }
    NetworkingDelegate* delegate() const { return m_delegate; }
    // The settings store holding the servers, the key and the reward counters; not owned; may be null.
    void setConfig(Config* config) { m_config = config; }
    // The application's scheduler that shows the reward box; not owned; null shows it at once.
    void setScheduler(SchedulerTime* scheduler) { m_scheduler = scheduler; }
    void setHooks(NetworkingHooks hooks) { m_hooks = std::move(hooks); }
    // The utility every request goes through; never null.
    ofxHttpUtils* http() const { return m_http; }
    // Where replies are handed to the main thread; the statistics post there too.
    MainThreadQueue& mainThread() const { return m_mainThread; }

    // "udid=...&version=...&platform=...&store=...&game_type=...&game_id=..." from the device,
    // nothing encoded; "" without a device.
    std::string commonQuery() const;
    // "&sig=" + md5Hex(query + signature key).
    std::string sign(const std::string& query) const;

    void requestStartGame();
    void requestConfig();
    void requestSetToken();
    void requestReward();
    // Asks the statistics server for make_something_beautiful (the common query only); the load
    // sends it once.
    void requestMakeSomethingBeautiful();
    // A statistics form whose action is a complete query starting with "?cmd=stat": a copy gets
    // the statistics server, the query, the form's fields as parameters of their own (for any
    // method but POST, whose fields are its body) and the signature over both as its action.
    void sendSignedForm(const ofxHttpForm& form);

    // Worker thread: copy the reply and hand it to the main thread.
    void newResponse(ofxHttpResponse& response) override;
    void newError(ofxHttpResponse& response) override;
    // Main thread: shows the reward box for the pending amount.
    void onTimer(double elapsedMs) override;

    // Main thread: what the queued replies do once the frame runs them; public for the tests of
    // the dispatch rules.
    void dispatchResponse(const ofxHttpResponse& response);
    void dispatchError(const ofxHttpResponse& response);

    // The configured addresses; "" when none is (then no request goes out, and the first one
    // asked for logs one line).
    std::string statisticsServerAddress() const;
    std::string configServerAddress() const;
    bool hasStatisticsServer() const;

private:
    // False (and one log line per object) for an empty address.
    bool serverConfigured(const std::string& server, const char* command);
    void sendCommand(const std::string& command, const std::string& server, const std::string& parameters);
    void grantReward(const std::string& body);
    std::string signatureKey() const;

    MainThreadQueue& m_mainThread;             // not owned
    ofxHttpUtils* m_http;                      // not owned
    NetworkingDelegate* m_delegate = nullptr;  // not owned
    Config* m_config = nullptr;                // not owned
    SchedulerTime* m_scheduler = nullptr;      // not owned
    NetworkingHooks m_hooks;
    bool m_noServerLogged = false;  // main thread
    // Replies posted to the main thread hold a weak reference: they do nothing once this is gone.
    std::shared_ptr<Networking*> m_self;
};

// A query parameter's name or value with every sign but letters, digits, "-", ".", "_", "~" and
// "%XX" sequences percent-encoded: text that was encoded stays as it is, raw text is encoded.
std::string encodeQueryParameter(const std::string& text);

// A reward reply's total: plain decimal digits, at most kMaxRewardTotal; false for anything else.
bool parseRewardTotal(const std::string& body, unsigned& total);

// The command of a request address ("get_config" for "...?cmd=get_config&..."); "" when none.
std::string requestCommand(const std::string& address);
