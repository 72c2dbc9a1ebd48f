/*
 * Serves scripted replies from a POCO HTTP server on the loopback address and makes the
 * certificates for its TLS form. For each request ScriptFactory creates a ScriptHandler, which
 * reads the request, asks Impl::answer for the reply, waits out its delay, records the request and
 * then sends. Impl is shared by the test's thread and the server's threads: one mutex guards the
 * routes, records and counters, and one condition variable wakes both waitForRequests and delayed
 * replies. Shutdown has to end those threads before Impl goes, since handlers hold a bare pointer
 * to it.
 */
#include "LoopbackHttpServer.h"

#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/SSLManager.h>
#include <Poco/Net/SecureServerSocket.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/StreamCopier.h>
#include <Poco/ThreadPool.h>
#include <Poco/URI.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace zs::test {

struct LoopbackHttpServer::Impl {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Handler> routes;  // guarded by mutex
    Handler fallback;                       // guarded by mutex
    std::vector<RecordedRequest> requests;  // guarded by mutex
    std::size_t received = 0;               // guarded by mutex
    bool stopping = false;                  // guarded by mutex
    // A pool of the server's own: its threads end with the server, and with them the TLS library's
    // per-thread state, which threads parked in the process-wide pool kept past the leak check.
    std::unique_ptr<Poco::ThreadPool> pool;
    std::unique_ptr<Poco::Net::HTTPServer> server;

    // The handler is copied under the lock but run outside it. A handler may thus call route() or
    // requests() on the server without deadlocking on the non-recursive mutex, and replacing its
    // route meanwhile does not disturb it.
    ScriptedReply answer(const RecordedRequest& request) {
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++received;
            auto it = routes.find(request.path);
            if (it != routes.end()) handler = it->second;
            else handler = fallback;
        }
        // Reached when the path has no route and no fallback is set, but also when an empty
        // Handler was routed: the fallback is not tried then. Calling an empty std::function would
        // throw.
        if (!handler) {
            ScriptedReply notFound;
            notFound.status = 404;
            notFound.reason = "Not Found";
            return notFound;
        }
        return handler(request);
    }

    void record(RecordedRequest request) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back(std::move(request));
        }
        changed.notify_all();
    }

    // Sleeps the reply's delay; returns early when the server stops.
    void delay(int ms) {
        std::unique_lock<std::mutex> lock(mutex);
        // record() notifies the same condition variable, so the predicate sends a delayed reply
        // back to waiting when another request was merely recorded.
        changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }
};

namespace {

class ScriptHandler : public Poco::Net::HTTPRequestHandler {
public:
    explicit ScriptHandler(LoopbackHttpServer::Impl* impl) : m_impl(impl) {}

    void handleRequest(Poco::Net::HTTPServerRequest& in, Poco::Net::HTTPServerResponse& out) override {
        RecordedRequest request;
        request.method = in.getMethod();
        request.target = in.getURI();
        // "/a?x=1" splits into path "/a" and query "x=1"; without a "?" the path is the whole
        // target and the query is empty.
        std::size_t q = request.target.find('?');
        request.path = q == std::string::npos ? request.target : request.target.substr(0, q);
        request.query = q == std::string::npos ? std::string() : request.target.substr(q + 1);
        for (const auto& [name, value] : in) request.headers[name] = value;
        // The body is read before answer() runs, so a handler can base its reply on it.
        Poco::StreamCopier::copyToString(in.stream(), request.body);

        ScriptedReply reply = m_impl->answer(request);
        if (reply.delayMs > 0) m_impl->delay(reply.delayMs);
        out.setStatus(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(reply.status));
        out.setReason(reply.reason.empty() ? Poco::Net::HTTPResponse::getReasonForStatus(out.getStatus())
                                           : reply.reason);
        if (!reply.contentType.empty()) out.setContentType(reply.contentType);
        // Set after the content type, so a scripted Content-Type header wins over contentType. The
        // Connection header is the exception, as setKeepAlive below overwrites it.
        for (const auto& [name, value] : reply.headers) out.set(name, value);
        out.setKeepAlive(false);
        // Recorded before the first byte goes out, so a client that has its reply will find its
        // request in requests(). The request is moved away here and must not be used below.
        m_impl->record(std::move(request));
        if (reply.cutShort) {
            // the head promises more than the body that follows; the connection then closes
            out.setContentLength(static_cast<std::streamsize>(reply.body.size() * 2 + 64));
            std::ostream& stream = out.send();
            stream.write(reply.body.data(), static_cast<std::streamsize>(reply.body.size()));
            stream.flush();
            return;
        }
        out.sendBuffer(reply.body.data(), reply.body.size());
    }

private:
    LoopbackHttpServer::Impl* m_impl;  // not owned
};

class ScriptFactory : public Poco::Net::HTTPRequestHandlerFactory {
public:
    explicit ScriptFactory(LoopbackHttpServer::Impl* impl) : m_impl(impl) {}
    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
        // The server takes ownership of the handler and deletes it after the request.
        return new ScriptHandler(m_impl);
    }

private:
    LoopbackHttpServer::Impl* m_impl;  // not owned
};

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() { start(false, nullptr); }

LoopbackHttpServer::LoopbackHttpServer(const TestCertificate& certificate) { start(true, &certificate); }

void LoopbackHttpServer::start(bool tls, const TestCertificate* certificate) {
    // The setting is process-wide and stays in force after this server is gone.
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up early must not end the test run
    m_impl = std::make_unique<Impl>();
    m_tls = tls;
    // Port 0 lets the system pick a free port; m_port is read back from the bound socket below.
    Poco::Net::SocketAddress address("127.0.0.1", 0);
    Poco::Net::ServerSocket socket;
    if (tls) {
        Poco::Net::initializeSSL();
        // VERIFY_NONE on the server side means clients are not asked for a certificate.
        Poco::Net::Context::Ptr context = new Poco::Net::Context(
            Poco::Net::Context::TLS_SERVER_USE, certificate->keyFile, certificate->certificateFile, "",
            Poco::Net::Context::VERIFY_NONE);
        // Assigning to a plain ServerSocket loses nothing: POCO sockets are handles to a shared
        // implementation, and the TLS one comes along.
        socket = Poco::Net::SecureServerSocket(address, 64, context);
    } else {
        socket = Poco::Net::ServerSocket(address, 64);
    }
    m_port = socket.address().port();
    auto* params = new Poco::Net::HTTPServerParams;
    // Delayed replies hold their thread while they wait. With eight of them under way, a ninth
    // request is not even counted as received until one finishes.
    params->setMaxThreads(8);
    params->setKeepAlive(false);
    params->setTimeout(Poco::Timespan(10, 0));
    m_impl->pool = std::make_unique<Poco::ThreadPool>(1, 16);
    // The server takes over the factory and the params, but merely refers to the pool, which must
    // outlive it.
    m_impl->server = std::make_unique<Poco::Net::HTTPServer>(new ScriptFactory(m_impl.get()), *m_impl->pool, socket, params);
    m_impl->server->start();
}

// The order matters. Setting stopping first releases handlers sleeping in delay(), so the joins
// need not sit through long delays. The server goes before its pool, and joinAll waits for
// handlers still using Impl, which is freed after this body.
LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    m_impl->changed.notify_all();
    m_impl->server->stopAll(true);
    m_impl->server.reset();
    m_impl->pool->joinAll();
    m_impl->pool->stopAll();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    // The path is appended as it is, so it should begin with "/".
    return std::string(m_tls ? "https://" : "http://") + hostAndPort() + path;
}

std::string LoopbackHttpServer::hostAndPort() const { return "127.0.0.1:" + std::to_string(m_port); }

void LoopbackHttpServer::route(const std::string& path, ScriptedReply reply) {
    // The reply is captured by value and copied for each request. Naming Handler picks the other
    // overload.
    route(path, Handler([reply](const RecordedRequest&) { return reply; }));
}

void LoopbackHttpServer::fallback(Handler handler) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->fallback = std::move(handler);
}

void LoopbackHttpServer::route(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->routes[path] = std::move(handler);
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Returns a copy, because server threads may append as soon as the lock is released.
    return m_impl->requests;
}

std::size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->requests.size();
}

std::size_t LoopbackHttpServer::receivedCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->received;
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    // The count is checked before waiting, so requests already recorded satisfy it at once.
    // Records are never removed, so count is a total since the start, not a number of new
    // requests.
    return m_impl->changed.wait_for(lock, timeout, [&] { return m_impl->requests.size() >= count; });
}

std::uint16_t LoopbackHttpServer::unusedPort() {
    Poco::Net::ServerSocket socket(Poco::Net::SocketAddress("127.0.0.1", 0));
    // The number has to be read while the socket is still bound.
    std::uint16_t port = socket.address().port();
    socket.close();
    return port;
}

// The condition is tested before the clock, so it runs at least once even with a zero time-out,
// and once more after the last sleep. A slow condition can overrun the time-out.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Builds the certificate in memory, signs it with its own key and writes both as PEM. The folder
// must exist, and a second call with the same altName there overwrites the first pair.
TestCertificate TestCertificate::make(const std::string& folder, const std::string& altName) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("cannot make a test key");
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago, which tolerates small clock differences, until a day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    // A subject of its own per certificate: a trust store finds issuers by subject name.
    std::string common = "loopback test " + altName;
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common.c_str()), -1,
                               -1, 0);
    // Copies the name, so it must follow the CN entry; issuer equal to subject makes the
    // certificate self-issued.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    bool ip = altName.find_first_not_of("0123456789.") == std::string::npos;
    std::string san = (ip ? "IP:" : "DNS:") + altName;
    for (auto [nid, value] : {std::pair<int, std::string>{NID_subject_alt_name, san},
                              {NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (!ext) throw std::runtime_error("cannot make a test certificate extension");
        // The certificate stores its own copy, so ext is still ours to free.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last, since the signature covers the names, dates, key and extensions set
    // above.
    X509_sign(cert, key, EVP_sha256());

    TestCertificate result;
    result.certificateFile = folder + "/cert-" + altName + ".pem";
    result.keyFile = folder + "/key-" + altName + ".pem";
    FILE* f = std::fopen(result.certificateFile.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write the test certificate");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen(result.keyFile.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write the test key");
    // No cipher is given, so the key file needs no pass phrase when the server loads it.
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    // The certificate holds its own reference to the key, so both are released here.
    X509_free(cert);
    EVP_PKEY_free(key);
    return result;
}

}  // namespace zs::test
