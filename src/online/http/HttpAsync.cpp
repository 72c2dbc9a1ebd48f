// The asynchronous transport over libevent's HTTP client. Requests are handed to the worker
// thread, which alone drives the event base: it starts them at the top of its pass and runs the
// loop until nothing is pending or a completion asks it to stop.

#include <arpa/inet.h>
#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/bufferevent_ssl.h>
#include <event2/event.h>
#include <event2/http.h>
#include <event2/keyvalq_struct.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cctype>
#include <csignal>
#include <string_view>
#include <list>
#include <memory>

#include "kit/ofLog.h"
#include "online/http/ofxHttpUtils.h"

namespace {

const char* const kModule = "ofxHttpUtils";
const char* const kTeapot = "I'm a teapot (RFC 2324)";
const char* const kNoRequestBody = "NULL evhttp_request (maybe that's because of no network connection)";

// Letters, digits, ".", "-", "_", and the ":" and brackets of a port or an IPv6 address: nothing
// that could end the Host header.
bool isPlainHostText(const std::string& text) {
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view(".-_:[]").find(c) == std::string_view::npos)
            return false;
    return true;
}

bool isIpAddress(const std::string& host) {
    unsigned char buf[16];
    return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

// "name:port" or "[v6]:port" into its parts; the scheme's port when none is given.
bool splitHostPort(const std::string& text, bool https, std::string& host, unsigned short& port) {
    port = https ? 443 : 80;
    std::string portText;
    if (!text.empty() && text[0] == '[') {
        std::size_t close = text.find(']');
        if (close == std::string::npos) return false;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') return false;
            portText = text.substr(close + 2);
        }
    } else {
        std::size_t colon = text.rfind(':');
        if (colon != std::string::npos && text.find(':') == colon) {
            host = text.substr(0, colon);
            portText = text.substr(colon + 1);
        } else {
            host = text;
        }
    }
    if (!portText.empty()) {
        unsigned long value = 0;
        for (char c : portText) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<unsigned long>(c - '0');
            if (value > 65535) return false;
        }
        if (value == 0) return false;
        port = static_cast<unsigned short>(value);
    }
    return !host.empty();
}

}  // namespace

struct ofxHttpUtils::Async {
    struct Call {
        Async* owner = nullptr;
        ofxHttpEventListener* listener = nullptr;  // not owned
        std::string path;
        evhttp_connection* connection = nullptr;  // owned; freed after the loop, outside libevent's callbacks
        evhttp_request* request = nullptr;        // owned by the connection; null once answered or cancelled
        event* deadline = nullptr;                // owned; freed with the connection
        bool tooLarge = false;
        bool done = false;
    };

    ofxHttpUtils* utils = nullptr;  // not owned: the utility that holds this
    event_base* base = nullptr;
    SSL_CTX* tls = nullptr;
    std::string tlsTrusted;  // the extra trusted certificates tls was built with
    std::list<std::unique_ptr<Call>> calls;  // started and not yet reaped

    ~Async() {
        // Requests still in flight at exit; their listeners are not called.
        for (auto& call : calls) release(*call);
        if (tls) SSL_CTX_free(tls);
        if (base) event_base_free(base);
    }

    SSL_CTX* tlsContext(const std::string& trusted) {
        if (tls && trusted == tlsTrusted) return tls;
        if (tls) SSL_CTX_free(tls);
        tls = SSL_CTX_new(TLS_client_method());
        tlsTrusted = trusted;
        if (!tls) return nullptr;
        SSL_CTX_set_default_verify_paths(tls);
        if (!trusted.empty() && SSL_CTX_load_verify_locations(tls, trusted.c_str(), nullptr) != 1)
            ofLogError(kModule) << "cannot load trusted certificates " << trusted;
        SSL_CTX_set_verify(tls, SSL_VERIFY_PEER, nullptr);
        return tls;
    }

    bool busy() const {
        for (const auto& call : calls)
            if (!call->done) return true;
        return false;
    }

    // Frees the connections of answered calls; outside libevent's callbacks only.
    static void release(Call& call) {
        if (call.deadline) event_free(call.deadline);
        if (call.connection) evhttp_connection_free(call.connection);
        call.deadline = nullptr;
        call.connection = nullptr;
    }

    // The request's overall deadline passed: libevent's own time-out only bounds each wait, so a
    // server that trickles its reply is cut off here and the request ends as one without a reply.
    static void onDeadline(evutil_socket_t, short, void* arg) {
        auto* call = static_cast<Call*>(arg);
        if (call->done || !call->request) return;
        ofLogWarning(kModule) << "asynchronous " << addressForLog(call->path) << ": deadline of "
                              << call->owner->utils->requestDeadlineMs() << " ms passed";
        evhttp_cancel_request(call->request);
        call->request = nullptr;
        onDone(nullptr, call);
    }

    void reap() {
        for (auto it = calls.begin(); it != calls.end();) {
            if ((*it)->done) {
                release(**it);
                it = calls.erase(it);
            } else {
                ++it;
            }
        }
    }

    void finish(Call* call) {
        call->done = true;
        {
            std::lock_guard<std::mutex> lock(utils->m_queueMutex);
            auto it = utils->m_asyncInFlight.find(call->listener);
            if (it != utils->m_asyncInFlight.end()) utils->m_asyncInFlight.erase(it);
        }
        utils->m_answered.notify_all();
    }

    static void onError(evhttp_request_error error, void* arg) {
        if (error == EVREQ_HTTP_DATA_TOO_LONG) static_cast<Call*>(arg)->tooLarge = true;
    }

    static void onDone(evhttp_request* request, void* arg) {
        auto* call = static_cast<Call*>(arg);
        Async* self = call->owner;
        event_base_loopbreak(self->base);
        call->request = nullptr;
        if (call->deadline) evtimer_del(call->deadline);
        ofxHttpResponse response;
        bool ok = false;
        // libevent reports a failed connection without a request, or with one that holds no status.
        if (!request || evhttp_request_get_response_code(request) == 0) {
            response.status = 418;
            response.url = "127.0.0.1";
            if (call->tooLarge) {
                ofLogError(kModule) << "asynchronous " << addressForLog(call->path) << ": reply above "
                                    << self->utils->maxReplyBytes() << " bytes";
                response.reason = kReplyTooLarge;
            } else {
                response.reason = kTeapot;
                response.body = kNoRequestBody;
            }
        } else {
            response.status = evhttp_request_get_response_code(request);
            const char* line = evhttp_request_get_response_code_line(request);
            response.reason = line ? line : "";
            response.url = call->path;
            if (const char* type = evhttp_find_header(evhttp_request_get_input_headers(request), "Content-Type"))
                response.contentType = type;
            evbuffer* input = evhttp_request_get_input_buffer(request);
            std::size_t length = evbuffer_get_length(input);
            response.body.resize(length);
            if (length > 0) evbuffer_remove(input, response.body.data(), length);
            ok = response.status / 100 == 2;
        }
        if (call->listener) {
            if (ok)
                call->listener->newResponse(response);
            else
                call->listener->newError(response);
        }
        self->finish(call);
    }

    // Worker thread. Reports a request that could not be started as one without a connection.
    void begin(const HttpAsyncRequest& job, const std::string& trusted, std::size_t limit) {
        auto owned = std::make_unique<Call>();
        Call* call = owned.get();
        call->owner = this;
        call->listener = job.listener;
        call->path = job.path;
        calls.push_back(std::move(owned));

        bool https = job.scheme == "https";
        std::string host;
        unsigned short port = 0;
        evhttp_connection* connection = nullptr;
        bool plainHeaders = true;
        for (const auto& [name, value] : job.headers) plainHeaders = plainHeaders && isPlainHeader(name, value);
        if (!plainHeaders || !isPlainHostText(job.host)) {
            ofLogError(kModule) << "asynchronous request to " << addressForLog(job.path)
                                << ": its host or a header holds a line break or another control sign; refused";
        } else if (!base || (job.scheme != "http" && !https) || !splitHostPort(job.host, https, host, port)) {
            ofLogError(kModule) << "asynchronous request to " << job.scheme << "://" << job.host << " cannot start";
        } else if (https) {
            SSL_CTX* context = tlsContext(trusted);
            SSL* ssl = context ? SSL_new(context) : nullptr;
            if (ssl) {
                if (isIpAddress(host)) {
                    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str());
                } else {
                    SSL_set_tlsext_host_name(ssl, host.c_str());
                    SSL_set1_host(ssl, host.c_str());
                }
                bufferevent* bev = bufferevent_openssl_socket_new(base, -1, ssl, BUFFEREVENT_SSL_CONNECTING,
                                                                  BEV_OPT_CLOSE_ON_FREE | BEV_OPT_DEFER_CALLBACKS);
                if (bev) {
                    bufferevent_openssl_set_allow_dirty_shutdown(bev, 1);
                    connection = evhttp_connection_base_bufferevent_new(base, nullptr, bev, host.c_str(), port);
                    if (!connection) bufferevent_free(bev);
                } else {
                    SSL_free(ssl);
                }
            }
        } else {
            connection = evhttp_connection_base_new(base, nullptr, host.c_str(), port);
        }
        call->connection = connection;
        evhttp_request* request = connection ? evhttp_request_new(&Async::onDone, call) : nullptr;
        if (!request) {
            onDone(nullptr, call);
            return;
        }
        evhttp_connection_set_timeout(connection, kAsyncTimeoutSeconds);
        evhttp_connection_set_max_body_size(connection, static_cast<ev_ssize_t>(limit));
        evhttp_request_set_error_cb(request, &Async::onError);

        evkeyvalq* out = evhttp_request_get_output_headers(request);
        if (job.headers.count("Host") == 0) evhttp_add_header(out, "Host", job.host.c_str());
        if (job.headers.count("Content-Type") == 0) evhttp_add_header(out, "Content-Type", "text/plain");
        for (const auto& [name, value] : job.headers) evhttp_add_header(out, name.c_str(), value.c_str());
        evbuffer_add(evhttp_request_get_output_buffer(request), job.body.data(), job.body.size());

        // Blanks and line breaks in the path would end the request line.
        std::string target = encodeRequestTarget(job.path);
        if (evhttp_make_request(connection, request, static_cast<evhttp_cmd_type>(job.method), target.c_str()) != 0) {
            onDone(nullptr, call);
            return;
        }
        if (call->done) return;
        call->request = request;
        int ms = utils->requestDeadlineMs();
        call->deadline = evtimer_new(base, &Async::onDeadline, call);
        timeval after{ms / 1000, (ms % 1000) * 1000};
        if (call->deadline) evtimer_add(call->deadline, &after);
    }
};

ofxHttpUtils::ofxHttpUtils() : m_async(std::make_unique<Async>()) {
    // A peer that closes its end must not end the program: writes then fail with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    m_async->utils = this;
    m_async->base = event_base_new();
    if (!m_async->base) ofLogError(kModule) << "cannot create the event base; asynchronous requests will fail";
    m_watchdog = std::thread([this] { watchdogLoop(); });
}

ofxHttpUtils::~ofxHttpUtils() {
    stop();
    waitForThread();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_watchdogQuit = true;
    }
    m_watchdogWake.notify_all();
    m_watchdog.join();
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
    m_asyncJobs.clear();
}

void ofxHttpUtils::makeAsyncRequest(int method, const std::string& host, const std::string& path,
                                    const ofxHttpHeaders& headers, const std::string& body,
                                    ofxHttpEventListener* listener, const std::string& scheme) {
    HttpAsyncRequest job;
    job.method = method;
    job.scheme = scheme.empty() ? "http" : scheme;
    job.host = host;
    job.path = path;
    job.headers = headers;
    job.body = body;
    job.listener = listener;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_asyncJobs.push_back(std::move(job));
    }
    m_wake.notify_all();
    start();
}

void ofxHttpUtils::runAsyncPass() {
    std::deque<HttpAsyncRequest> jobs;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        jobs.swap(m_asyncJobs);
        for (const auto& job : jobs) m_asyncInFlight.insert(job.listener);
    }
    std::string trusted = extraTrustedCertificates();
    for (const auto& job : jobs) m_async->begin(job, trusted, m_maxReplyBytes);
    if (m_async->base && m_async->busy()) event_base_loop(m_async->base, 0);
    m_async->reap();
}

void ofxHttpUtils::finishAsyncInFlight() {
    // A request left unanswered would keep its listener waiting in removeListener for ever.
    while (m_async->base && m_async->busy()) {
        if (event_base_loop(m_async->base, 0) != 0) break;  // nothing pending or a loop failure
    }
    m_async->reap();
}
