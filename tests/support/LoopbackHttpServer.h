#pragma once
// An HTTP server on 127.0.0.1 with a port the system chooses, answering scripted routes and
// recording every request it received. Unknown paths answer 404 "Not Found". Optionally TLS, with
// a certificate made for the test (see TestCertificate).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zs::test {

struct RecordedRequest {
    std::string method;
    std::string target;  // as requested: path and query
    std::string path;    // without the query
    std::string query;   // after "?", raw
    std::map<std::string, std::string> headers;  // names as sent
    std::string body;
};

struct ScriptedReply {
    int status = 200;
    std::string reason;  // empty: the standard phrase of the status
    std::string body;
    std::string contentType = "text/plain";
    std::map<std::string, std::string> headers;
    int delayMs = 0;  // wait before answering (cut short when the server stops)
    bool cutShort = false;  // the head claims a longer body than is sent before the connection closes
};

// A reply with the status and body, answered after delayMs.
inline ScriptedReply scriptedReply(int status, std::string body = {}, int delayMs = 0) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    r.delayMs = delayMs;
    return r;
}

// A self-signed certificate and its key in PEM files under a temporary folder.
struct TestCertificate {
    std::string certificateFile;
    std::string keyFile;
    // subjectAltName: an IP address ("127.0.0.1") or a DNS name ("other.test").
    static TestCertificate make(const std::string& folder, const std::string& altName);
};

class LoopbackHttpServer {
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    LoopbackHttpServer();
    // A TLS server presenting the certificate.
    explicit LoopbackHttpServer(const TestCertificate& certificate);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path (https for a TLS server)
    std::string url(const std::string& path = "") const;
    // "127.0.0.1:<port>"
    std::string hostAndPort() const;

    // Routes match the path exactly (without the query); a later route for a path replaces it.
    void route(const std::string& path, ScriptedReply reply);
    void route(const std::string& path, Handler handler);
    // Answers every path without a route of its own (instead of 404).
    void fallback(Handler handler);

    // Requests answered: recorded once their reply (after its delay) was sent.
    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Requests received, counted before their reply's delay: a slow reply's request counts here
    // at once and in requestCount only when its reply goes out.
    std::size_t receivedCount() const;
    // Waits until at least count requests were answered; false after the time-out.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // A port on 127.0.0.1 where nothing listens (it was free a moment ago).
    static std::uint16_t unusedPort();

    struct Impl;  // POCO side

private:
    void start(bool tls, const TestCertificate* certificate);

    std::unique_ptr<Impl> m_impl;
    std::uint16_t m_port = 0;
    bool m_tls = false;
};

// Polls until the condition holds; false after the time-out. For waiting on worker-thread results.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace zs::test
