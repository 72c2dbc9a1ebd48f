#pragma once
// A TCP server on 127.0.0.1 with a port the system chooses that answers every connection with the
// same scripted bytes, for replies a real HTTP server never sends: bodies cut short, bytes that
// trickle in. It records each request as it arrived, head and body, bytes untouched. Pauses end
// early when the server goes, so a test never waits for a script it no longer needs.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zs::test {

class RawLoopbackServer {
public:
    struct Step {
        std::string bytes;  // written as they are
        int pauseMs = 0;    // then a wait before the next step
    };

    // When the script starts on a connection: after the request came in (up to five seconds), or
    // at once, as a TLS server speaks before any HTTP request can arrive.
    enum class Start { afterTheRequest, atOnce };

    // After the last step the connection is closed.
    explicit RawLoopbackServer(std::vector<Step> script, Start start = Start::afterTheRequest);
    ~RawLoopbackServer();
    RawLoopbackServer(const RawLoopbackServer&) = delete;
    RawLoopbackServer& operator=(const RawLoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path = "") const;
    // "127.0.0.1:<port>"
    std::string hostAndPort() const;

    // Each request as received: the head up to and including its blank line, then the body
    // (as long as its Content-Length says).
    std::vector<std::string> requests() const;
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // A head, then count bytes of body one at a time, intervalMs apart.
    static std::vector<Step> trickle(const std::string& head, std::size_t count, int intervalMs);

private:
    void acceptLoop();
    void serve(int socket);
    bool pause(int ms);  // false when the server stops meanwhile

    std::vector<Step> m_script;
    Start m_start;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;              // guarded by m_mutex
    std::vector<std::string> m_requests;  // guarded by m_mutex
    std::vector<std::thread> m_connections;  // guarded by m_mutex
    std::thread m_acceptor;
};

}  // namespace zs::test
