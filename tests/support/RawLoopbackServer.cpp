/*
 * Runs one thread that accepts connections and one more for each connection, which reads a
 * request, records it and then plays the script back. m_mutex guards the stop flag, the recorded
 * requests and the connection threads. m_changed announces both a new request and the stop, so it
 * wakes waitForRequests() as well as a running pause(). The destructor sets the flag first and
 * closes the listener only after every thread has been joined.
 */
#include "RawLoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace zs::test {

namespace {

// The Content-Length of a request head; 0 when it has none.
std::size_t contentLength(const std::string& head) {
    std::string lower;
    for (char c : head) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading line break ties the match to the start of a header line, so "X-Content-Length:"
    // is not taken for it. The pattern is 17 characters long, and lowering keeps every offset, so
    // the number can be read from the original head.
    std::size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    return static_cast<std::size_t>(std::strtoul(head.c_str() + at + 17, nullptr, 10));
}

}  // namespace

RawLoopbackServer::RawLoopbackServer(std::vector<Step> script, Start start)
    : m_script(std::move(script)), m_start(start) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname() below writes the chosen port back into address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_listener);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

RawLoopbackServer::~RawLoopbackServer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // The acceptor goes first: once it has ended, nothing can add to m_connections behind the swap
    // below.
    m_acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapped out under the lock but joined without it, since serve() needs m_mutex to finish.
        connections.swap(m_connections);
    }
    for (auto& t : connections) t.join();
    ::close(m_listener);
}

std::string RawLoopbackServer::url(const std::string& path) const { return "http://" + hostAndPort() + path; }

std::string RawLoopbackServer::hostAndPort() const { return "127.0.0.1:" + std::to_string(m_port); }

std::vector<std::string> RawLoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool RawLoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

std::vector<RawLoopbackServer::Step> RawLoopbackServer::trickle(const std::string& head, std::size_t count,
                                                                int intervalMs) {
    std::vector<Step> steps{{head, intervalMs}};
    // trickle(head, 3, 50) gives four steps, each followed by 50 ms, so the connection also stays
    // open 50 ms after the last byte.
    for (std::size_t i = 0; i < count; ++i) steps.push_back({"x", intervalMs});
    return steps;
}

bool RawLoopbackServer::pause(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for returns the predicate's value, so a notify for a new request does not cut the pause
    // short; only m_stopping does.
    return !m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}

void RawLoopbackServer::acceptLoop() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
        }
        pollfd p{m_listener, POLLIN, 0};
        // The stop does not wake poll(), so the 20 ms limit is what brings the loop back to the
        // flag.
        if (::poll(&p, 1, 20) <= 0) continue;
        int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0) continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connections.emplace_back([this, socket] { serve(socket); });
    }
}

void RawLoopbackServer::serve(int socket) {
    // The request: read until its head and body are in, for at most five seconds.
    std::string request;
    std::size_t headEnd = std::string::npos;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // With Start::atOnce the loop is skipped and an empty request is recorded, so requests() still
    // counts the connection.
    while (m_start == Start::afterTheRequest && std::chrono::steady_clock::now() < until) {
        // With the blank line at offset 60 and a Content-Length of 5, the request is complete at
        // 60 + 4 + 5 = 69 bytes. Only the head is searched, so body text cannot pass for a header.
        if (headEnd != std::string::npos && request.size() >= headEnd + 4 + contentLength(request.substr(0, headEnd + 4)))
            break;
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) break;
            continue;
        }
        char chunk[4096];
        ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, static_cast<std::size_t>(n));
        // Searches all bytes so far, as the blank line may be split between two reads.
        if (headEnd == std::string::npos) headEnd = request.find("\r\n\r\n");
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the first scripted byte goes out, so a client that has seen a reply
        // finds its request here. A request cut short is recorded too.
        m_requests.push_back(request);
    }
    m_changed.notify_all();
    for (const Step& step : m_script) {
        // MSG_NOSIGNAL turns a write to a client that has gone into an error that ends the script,
        // instead of a SIGPIPE that would end the test process.
        if (!step.bytes.empty() && ::send(socket, step.bytes.data(), step.bytes.size(), MSG_NOSIGNAL) < 0) break;
        if (step.pauseMs > 0 && !pause(step.pauseMs)) break;
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

}  // namespace zs::test
