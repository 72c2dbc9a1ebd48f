#pragma once
// The program's one HTTP client. Callers queue an ofxHttpForm with a listener; one worker thread
// sends the forms one at a time, in queue order, and calls the listener's newResponse or newError
// on that worker thread before it takes the next form. Asynchronous requests (makeAsyncRequest)
// are not queued; their completions also run on the worker thread.
//
// Method codes: 1 GET, 2 POST, 8 PUT, 16 DELETE. The queue sends 2 as a POST and any other code
// as a GET with the fields in the query.
//
// Transport statuses when no HTTP status exists: -1 from the GET transport, 400 "time out " from a
// POST that got no reply, 418 from an asynchronous request without a connection.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kit/ofxThread.h"

class ofxHttpEventListener;

using ofxHttpHeaders = std::map<std::string, std::string>;  // ordered by name, case matters

// One request; a plain value copied into and out of the queue.
struct ofxHttpForm {
    std::vector<std::string> ids;     // field names
    std::vector<std::string> values;  // values[i] belongs to ids[i]
    int method = 0;                   // 0 not set, 1 GET, 2 POST, 8 PUT, 16 DELETE
    std::string action;               // the address: scheme, host, port, path and maybe a query
    std::string name;                 // a label; addUrl sets it to the address; sending ignores it
    ofxHttpEventListener* listener = nullptr;  // not owned; may be null
    // Sent with the request ("Authorization" ...); a name or value that could start a header of
    // its own (isPlainHeader) fails the request before it is sent. Never logged.
    ofxHttpHeaders headers;
    // Body bytes above which the reply is cut off as it is read (newError, kReplyTooLarge);
    // 0: the utility's limit. The smaller of the two holds.
    std::size_t maxReplyBytes = 0;

    void addField(const std::string& id, const std::string& value);
};

// One reply; handed by reference to the listener, destroyed after the call.
struct ofxHttpResponse {
    int status = 0;           // HTTP status, or a transport code (-1, 400, 418)
    std::string reason;       // status text or the transport's message
    std::string body;         // bytes as received
    std::string contentType;  // the Content-Type header where the transport reads one
    std::string url;          // the address of the request
};

// Receives replies, on the HTTP worker thread. A listener must outlive every form naming it, or
// call ofxHttpUtils::removeListener before it goes.
class ofxHttpEventListener {
public:
    virtual ~ofxHttpEventListener() = default;
    // A completed request (for queued forms: whatever the status).
    virtual void newResponse(ofxHttpResponse& /*response*/) {}
    // A failed request: no reply, an unreadable reply, or a reply above the size limit.
    virtual void newError(ofxHttpResponse& response) = 0;
};

// An asynchronous request waiting for the worker to start it.
struct HttpAsyncRequest {
    int method = 1;
    std::string scheme;  // "http" or "https"
    std::string host;    // may end in ":port"
    std::string path;
    ofxHttpHeaders headers;
    std::string body;
    ofxHttpEventListener* listener = nullptr;  // not owned; may be null
};

// "GET", "POST", "PUT", "DELETE" for 1, 2, 8, 16; empty for a code that names no method.
std::string methodName(int code);

// Fills the map from a block of header lines: lines end in "\r\n" (a last line without one is
// not read); empty lines and the "HTTP/" status line are skipped; every other line is split at
// its first ":" and the value starts two characters after it; a repeated name keeps its last value.
void parseHeaderLines(const std::string& text, ofxHttpHeaders& headers);

class ofxHttpUtils : public ofxThread {
public:
    static constexpr int kDefaultTimeoutSeconds = 90;
    static constexpr int kAsyncTimeoutSeconds = 5;
    // Longest a request may take, from connecting to the last byte of its reply.
    static constexpr int kDefaultRequestDeadlineMs = 120 * 1000;
    // Replies above this many body bytes end in newError with the reason kReplyTooLarge.
    static constexpr std::size_t kDefaultMaxReplyBytes = 64u * 1024u * 1024u;
    static constexpr const char* kReplyTooLarge = "reply too large";

    ofxHttpUtils();
    ~ofxHttpUtils() override;  // stops and joins the worker; queued forms get no reply

    // The process-wide utility, created on first use.
    static ofxHttpUtils& instance();

    // Any thread. Appends a copy of the form and starts the worker when it is not running.
    void addForm(const ofxHttpForm& form);
    // A GET of the address: method 1, no fields, name = action = address.
    void addUrl(const std::string& address, ofxHttpEventListener* listener);

    void start();  // starts the worker when it is not running
    // Asks the worker to end after its current pass and cuts a queued form in flight short (it
    // ends in newError); does not wait.
    void stop();
    void setVerbose(bool verbose) { m_verbose = verbose; }
    bool isVerbose() const { return m_verbose; }

    // Time-out of connecting, sending and each read of the two queued transports, in seconds.
    void setTimeoutSeconds(int seconds) { m_timeoutSeconds = seconds > 0 ? seconds : 1; }
    int timeoutSeconds() const { return m_timeoutSeconds; }
    // The overall deadline of a request, queued or asynchronous, in milliseconds (the time-outs
    // bound only each wait); a server that trickles its reply is cut off there and the request
    // ends in newError.
    void setRequestDeadlineMs(int ms) { m_deadlineMs = ms > 0 ? ms : 1; }
    int requestDeadlineMs() const { return m_deadlineMs; }
    void setMaxReplyBytes(std::size_t bytes) { m_maxReplyBytes = bytes; }
    std::size_t maxReplyBytes() const { return m_maxReplyBytes; }
    // A file of PEM certificates trusted for https besides the system's; empty for none. Applies
    // to every instance of the utility (one TLS set-up per process).
    void setExtraTrustedCertificates(const std::string& path);
    std::string extraTrustedCertificates() const;

    // Drops the queued forms and asynchronous requests that name the listener and waits until a
    // request in flight for it has been answered (unless called on the worker thread itself); a
    // queued form in flight for it is cut short and ends in newError.
    void removeListener(ofxHttpEventListener* listener);
    // Forms waiting or in flight.
    std::size_t queuedCount() const;

    // The address a GET of the form requests: action, then "?" and id=value pairs joined by "&",
    // nothing encoded.
    static std::string buildGetAddress(const ofxHttpForm& form);

    // Transports; worker thread. Each returns after the listener (when set) was called.
    void postForm(const ofxHttpForm& form);
    // maxBytes: a tighter limit of the reply's body for this request; 0 for the utility's.
    void requestXmlHttp(int method, const std::string& address, const ofxHttpHeaders& headers,
                        const std::string& body, ofxHttpEventListener* listener, std::size_t maxBytes = 0);

    // Any thread; returns at once. host may carry a port ("name:8080"); scheme "http" (also when
    // empty) or "https". The worker starts the request on its next pass; the reply reaches
    // newResponse for a 2xx status and newError otherwise, on the worker thread.
    void makeAsyncRequest(int method, const std::string& host, const std::string& path,
                          const ofxHttpHeaders& headers, const std::string& body,
                          ofxHttpEventListener* listener, const std::string& scheme = "http");

protected:
    void threadedFunction() override;

private:
    struct Async;  // the libevent side, used by the worker thread only
    struct InFlightSocket;  // the worker's hold on the socket of the form in flight

    // Under m_queueMutex: shuts the socket of the form in flight down, or has it shut down as
    // soon as the worker holds one.
    void cutInFlightLocked();
    // The form in flight was cut short (stop, removeListener or its deadline): what it read is no
    // reply, even where the stream seemed to end in order.
    bool cutShort() const;
    // " (deadline passed)" when the deadline cut the form in flight, for log lines; "" otherwise.
    std::string cutReason() const;
    // Cuts the form in flight short when its deadline passes.
    void watchdogLoop();

    void runAsyncPass();
    // Worker thread, as it ends: runs the event loop until every started asynchronous request
    // was answered (each has its own time-out).
    void finishAsyncInFlight();
    bool takeHead(ofxHttpForm& form);
    void finishHead();

    std::mutex m_startMutex;  // serialises start()
    mutable std::mutex m_queueMutex;
    std::condition_variable m_wake;      // a form or an asynchronous job arrived
    std::condition_variable m_answered;  // a form was answered
    std::deque<ofxHttpForm> m_queue;     // guarded by m_queueMutex; the head is the one in flight
    bool m_headInFlight = false;         // guarded by m_queueMutex
    std::deque<HttpAsyncRequest> m_asyncJobs;    // guarded by m_queueMutex; not started yet
    std::thread::id m_workerId;          // guarded by m_queueMutex
    std::multiset<ofxHttpEventListener*> m_asyncInFlight;  // guarded by m_queueMutex
    // The connected socket of the form in flight, -1 while none; the worker closes it only after
    // giving it up here. Both guarded by m_queueMutex.
    int m_inFlightSocket = -1;
    bool m_cutInFlight = false;  // the form in flight is to end as soon as it has a socket
    // The deadline of the form in flight; the watchdog cuts it there. Guarded by m_queueMutex.
    std::chrono::steady_clock::time_point m_deadline;
    std::uint64_t m_deadlineArmed = 0;  // the number of the form it belongs to; 0 while none
    std::uint64_t m_formNumber = 0;
    bool m_deadlinePassed = false;
    bool m_watchdogQuit = false;
    std::condition_variable m_watchdogWake;
    std::thread m_watchdog;

    std::atomic<int> m_timeoutSeconds{kDefaultTimeoutSeconds};
    std::atomic<int> m_deadlineMs{kDefaultRequestDeadlineMs};
    std::atomic<std::size_t> m_maxReplyBytes{kDefaultMaxReplyBytes};
    std::atomic<bool> m_verbose{false};
    std::unique_ptr<Async> m_async;
};

// The address without its query and fragment, for log lines: queries carry tokens and signatures.
// Control signs are shown percent-encoded, so an address cannot break a log line.
std::string addressForLog(const std::string& address);

// The text with every blank, control sign and byte above 127 percent-encoded; "%" and every other
// sign stay, so text already encoded keeps its meaning. For request lines.
std::string encodeRequestTarget(const std::string& text);

// False for a header name that is empty or holds a blank, ":" or a control sign, and for a value
// holding a control sign other than a tab: either would start a header of its own.
bool isPlainHeader(const std::string& name, const std::string& value);
