// The two queued transports over POCO's HTTP client: POST forms, and the synchronous request the
// worker uses for every other form. Both honour the address's scheme, host and port, verify https
// certificates and host names, time out, and read a reply whole up to the size limit.

#include <Poco/Exception.h>
#include <Poco/Net/Context.h>
#include <Poco/Net/HTMLForm.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/HTTPSClientSession.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/RejectCertificateHandler.h>
#include <Poco/Net/SecureStreamSocket.h>
#include <Poco/Net/SSLManager.h>
#include <Poco/URI.h>

#include <cctype>
#include <functional>
#include <type_traits>
#include <iostream>
#include <mutex>
#include <sstream>

#include "kit/ofLog.h"
#include "online/http/ofxHttpUtils.h"

namespace {

const char* const kModule = "ofxHttpUtils";

std::mutex g_tlsMutex;
std::string g_extraTrusted;          // guarded by g_tlsMutex
Poco::Net::Context::Ptr g_context;   // guarded by g_tlsMutex; rebuilt when g_extraTrusted changes

Poco::Net::Context::Ptr clientContext() {
    static std::once_flag once;
    std::call_once(once, [] { Poco::Net::initializeSSL(); });
    std::lock_guard<std::mutex> lock(g_tlsMutex);
    if (!g_context) {
        // Peer certificates are checked against the system's authorities (and the extra ones);
        // HTTPSClientSession then checks the host name against the certificate. Strict mode, as
        // the relaxed one skips the name check for local addresses.
        g_context = new Poco::Net::Context(Poco::Net::Context::TLS_CLIENT_USE, g_extraTrusted,
                                           Poco::Net::Context::VERIFY_STRICT, 9, true);
        Poco::Net::SSLManager::instance().initializeClient(
            nullptr, new Poco::Net::RejectCertificateHandler(false), g_context);
    }
    return g_context;
}

// The bytes of a reply past its head, before any decoding of the body: POCO's chunked reader takes
// a connection closed between chunks for the body's end, so chunked bodies are read here.
class RawReplyReader {
public:
    virtual ~RawReplyReader() = default;
    // Up to length bytes; 0 at the end of the stream. Throws Poco exceptions (time-out, reset).
    virtual int readRaw(char* buffer, std::streamsize length) = 0;

    // Called on the worker with the socket as soon as the connection stands, before any TLS
    // handshake, so that the request's deadline covers the handshake too. May be empty.
    std::function<void(int socket)> onConnected;
};

template <class Session>
class ReplySession : public Session, public RawReplyReader {
public:
    using Session::Session;
    int readRaw(char* buffer, std::streamsize length) override { return this->read(buffer, length); }

protected:
    void connect(const Poco::Net::SocketAddress& address) override {
        if constexpr (std::is_base_of_v<Poco::Net::HTTPSClientSession, Session>) {
            // The handshake then waits for the first write, after the socket was lent out; the
            // peer's certificate and name are checked there as before.
            Poco::Net::SecureStreamSocket secure(this->socket());
            secure.setLazyHandshake(true);
        }
        Session::connect(address);
        if (onConnected) onConnected(static_cast<int>(this->socket().impl()->sockfd()));
    }
};

struct Connection {
    std::unique_ptr<Poco::Net::HTTPClientSession> session;
    RawReplyReader* raw = nullptr;  // the session itself
};

// A host name or address as it may stand in a Host header: letters, digits, ".", "-", "_" and the
// ":" of an IPv6 address.
bool isPlainHost(const std::string& host) {
    if (host.empty()) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_' && c != ':') return false;
    return true;
}

// Opens a session for the address's scheme, host and port; throws Poco exceptions.
Connection openSession(const Poco::URI& uri, int timeoutSeconds) {
    if (uri.getHost().empty()) throw Poco::Net::HostNotFoundException("no host in address");
    if (!isPlainHost(uri.getHost())) throw Poco::Net::HostNotFoundException("host holds a blank, line break or other sign");
    Connection c;
    if (uri.getScheme() == "https") {
        auto session = std::make_unique<ReplySession<Poco::Net::HTTPSClientSession>>(uri.getHost(), uri.getPort(),
                                                                                     clientContext());
        c.raw = session.get();
        c.session = std::move(session);
    } else if (uri.getScheme() == "http") {
        auto session = std::make_unique<ReplySession<Poco::Net::HTTPClientSession>>(uri.getHost(), uri.getPort());
        c.raw = session.get();
        c.session = std::move(session);
    } else {
        throw Poco::UnknownURISchemeException(uri.getScheme());
    }
    c.session->setTimeout(Poco::Timespan(timeoutSeconds, 0));
    c.session->setKeepAlive(false);
    return c;
}

std::string requestTarget(const Poco::URI& uri) {
    // The path comes back encoded; the query as it was given, so blanks and line breaks in it are
    // encoded here before they can end the request line.
    std::string target = uri.getPathEtc();
    std::size_t hash = target.find('#');
    if (hash != std::string::npos) target.erase(hash);
    target = encodeRequestTarget(target);
    return target.empty() ? "/" : target;
}

enum class ReadResult { whole, tooLarge, broken };

// Reads the stream to its end; what was read is dropped when it is not whole.
ReadResult readToEnd(std::istream& in, std::size_t limit, std::string& out) {
    out.clear();
    char chunk[16384];
    while (in) {
        in.read(chunk, sizeof chunk);
        std::streamsize n = in.gcount();
        if (n <= 0) break;
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            out.clear();
            return ReadResult::tooLarge;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    if (in.bad()) {
        out.clear();
        return ReadResult::broken;
    }
    return ReadResult::whole;
}

// One line of a chunked body without its line end; false at the end of the stream or for a line
// longer than any size line or trailer a server sends.
bool readLine(RawReplyReader& raw, std::string& line) {
    line.clear();
    char c = 0;
    while (raw.readRaw(&c, 1) == 1) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        if (line.size() >= 4096) return false;
        line += c;
    }
    return false;
}

// A chunked body up to and including its last (empty) chunk; a stream that ends before it is broken.
ReadResult readChunked(RawReplyReader& raw, std::size_t limit, std::string& out) {
    out.clear();
    std::string line;
    for (;;) {
        if (!readLine(raw, line)) break;
        std::size_t end = line.find_first_of("; \t");
        std::string digits = line.substr(0, end);
        if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            break;
        std::size_t size = std::stoul(digits, nullptr, 16);
        if (size == 0) {
            // Trailer lines up to the blank one; a stream that ends here has given the whole body.
            while (readLine(raw, line) && !line.empty()) {
            }
            return ReadResult::whole;
        }
        if (out.size() + size > limit) {
            out.clear();
            return ReadResult::tooLarge;
        }
        std::size_t start = out.size();
        out.resize(start + size);
        std::size_t got = 0;
        while (got < size) {
            int n = raw.readRaw(out.data() + start + got, static_cast<std::streamsize>(size - got));
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got < size || !readLine(raw, line) || !line.empty()) break;
    }
    out.clear();
    return ReadResult::broken;
}

// The body of a reply: chunked, of its announced length, or up to the end of the stream. A body
// shorter than it should be is broken.
ReadResult readBody(const Poco::Net::HTTPResponse& reply, std::istream& in, RawReplyReader& raw, std::size_t limit,
                    std::string& out) {
    if (reply.getChunkedTransferEncoding()) return readChunked(raw, limit, out);
    ReadResult read = readToEnd(in, limit, out);
    if (read == ReadResult::whole && reply.hasContentLength() &&
        static_cast<Poco::Int64>(out.size()) != reply.getContentLength64()) {
        out.clear();
        return ReadResult::broken;
    }
    return read;
}

// The address as a URI; false for text that is none. The parser's message is not kept: it may
// quote the address, query and all.
bool parseAddress(const std::string& address, Poco::URI& uri) {
    try {
        uri = Poco::URI(address);
        return true;
    } catch (const Poco::Exception&) {
        return false;
    }
}

void deliver(ofxHttpEventListener* listener, ofxHttpResponse& response, bool ok) {
    if (!listener) return;
    if (ok)
        listener->newResponse(response);
    else
        listener->newError(response);
}

}  // namespace

// Lends the connected socket of the form in flight to stop, removeListener and the deadline for as
// long as it lives, from the moment the connection stands; declared after the session, so that it
// gives the socket up before the session closes it.
struct ofxHttpUtils::InFlightSocket {
    InFlightSocket(ofxHttpUtils& utils, RawReplyReader& session) : m_utils(utils), m_session(session) {
        m_session.onConnected = [this](int socket) { lend(socket); };
    }
    ~InFlightSocket() {
        m_session.onConnected = nullptr;
        std::lock_guard<std::mutex> lock(m_utils.m_queueMutex);
        m_utils.m_inFlightSocket = -1;
    }
    InFlightSocket(const InFlightSocket&) = delete;
    InFlightSocket& operator=(const InFlightSocket&) = delete;

private:
    void lend(int socket) {
        std::lock_guard<std::mutex> lock(m_utils.m_queueMutex);
        m_utils.m_inFlightSocket = socket;
        if (m_utils.m_cutInFlight || !m_utils.isThreadRunning()) m_utils.cutInFlightLocked();
    }

    ofxHttpUtils& m_utils;
    RawReplyReader& m_session;
};

void ofxHttpUtils::setExtraTrustedCertificates(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_tlsMutex);
    if (path == g_extraTrusted) return;
    g_extraTrusted = path;
    g_context = nullptr;
}

std::string ofxHttpUtils::extraTrustedCertificates() const {
    std::lock_guard<std::mutex> lock(g_tlsMutex);
    return g_extraTrusted;
}

void ofxHttpUtils::postForm(const ofxHttpForm& form) {
    ofxHttpResponse response;
    response.url = form.action;
    bool tooLarge = false;
    for (const auto& [name, value] : form.headers) {
        if (isPlainHeader(name, value)) continue;
        ofLogError(kModule) << "POST " << addressForLog(form.action)
                            << ": a header holds a line break or another control sign; refused";
        response.status = 400;
        response.reason = "header refused";
        deliver(form.listener, response, false);
        return;
    }
    try {
        Poco::URI uri;
        if (!parseAddress(form.action, uri)) throw Poco::SyntaxException("not an address");
        Connection connection = openSession(uri, m_timeoutSeconds);
        auto& session = connection.session;
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_POST, requestTarget(uri),
                                       Poco::Net::HTTPMessage::HTTP_1_1);
        Poco::Net::HTMLForm html(Poco::Net::HTMLForm::ENCODING_URL);
        std::size_t n = std::min(form.ids.size(), form.values.size());
        for (std::size_t i = 0; i < n; ++i) html.add(form.ids[i], form.values[i]);
        html.prepareSubmit(request);
        for (const auto& [name, value] : form.headers) request.set(name, value);
        InFlightSocket held(*this, *connection.raw);
        std::ostream& out = session->sendRequest(request);
        html.write(out);
        Poco::Net::HTTPResponse reply;
        std::istream& in = session->receiveResponse(reply);
        std::string body;
        ReadResult read = readBody(reply, in, *connection.raw, m_maxReplyBytes, body);
        if (read == ReadResult::tooLarge) {
            tooLarge = true;
        } else if (read == ReadResult::broken || cutShort()) {
            ofLogWarning(kModule) << "POST " << addressForLog(form.action) << ": reply broken off" << cutReason();
        } else {
            response.status = reply.getStatus();
            response.reason = Poco::Net::HTTPResponse::getReasonForStatus(reply.getStatus());
            response.contentType = reply.getContentType();
            response.body = std::move(body);
            deliver(form.listener, response, true);
            return;
        }
    } catch (const Poco::Exception& e) {
        ofLogWarning(kModule) << "POST " << addressForLog(form.action) << " failed: " << e.displayText() << cutReason();
        if (m_verbose) std::cerr << e.displayText() << std::endl;
    } catch (const std::exception& e) {
        ofLogWarning(kModule) << "POST " << addressForLog(form.action) << " failed: " << e.what();
    }
    response.status = 400;
    response.reason = tooLarge ? kReplyTooLarge : "time out ";
    response.body.clear();
    if (tooLarge)
        ofLogError(kModule) << "POST " << addressForLog(form.action) << ": reply above " << m_maxReplyBytes << " bytes";
    deliver(form.listener, response, false);
}

void ofxHttpUtils::requestXmlHttp(int method, const std::string& address, const ofxHttpHeaders& headers,
                                  const std::string& body, ofxHttpEventListener* listener, std::size_t maxBytes) {
    const std::size_t utilityLimit = m_maxReplyBytes;
    const std::size_t limit = maxBytes > 0 && maxBytes < utilityLimit ? maxBytes : utilityLimit;
    ofxHttpResponse response;
    response.url = address;
    auto fail = [&](const std::string& message, const std::string& detail) {
        ofLogWarning(kModule) << "request " << addressForLog(address) << ": " << message
                              << (detail.empty() ? "" : " (" + detail + ")");
        response.status = -1;
        response.reason = message;
        response.body.clear();
        deliver(listener, response, false);
    };

    std::string verb = methodName(method);
    if (verb.empty()) return fail("Unsupported method", std::to_string(method));

    for (const auto& [name, value] : headers) {
        if (!isPlainHeader(name, value)) {
            ofLogError(kModule) << "request " << addressForLog(address)
                                << ": a header holds a line break or another control sign; refused";
            return fail("Can't Connect", "header refused");
        }
    }

    Poco::URI uri;
    Connection connection;
    if (!parseAddress(address, uri)) return fail("Can't Connect", "not an address");
    try {
        connection = openSession(uri, m_timeoutSeconds);
    } catch (const Poco::Exception& e) {
        return fail("Can't Connect", e.displayText());
    }
    auto& session = connection.session;

    Poco::Net::HTTPRequest request(verb, requestTarget(uri), Poco::Net::HTTPMessage::HTTP_1_1);
    for (const auto& [name, value] : headers) request.set(name, value);
    if (!body.empty()) {
        if (headers.count("Content-Type") == 0) request.set("Content-Type", "application/octet_stream");
        request.setContentLength(static_cast<std::streamsize>(body.size()));
    }

    Poco::Net::HTTPResponse reply;
    std::istream* in = nullptr;
    InFlightSocket held(*this, *connection.raw);
    try {
        std::ostream& out = session->sendRequest(request);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        in = &session->receiveResponse(reply);
    } catch (const Poco::Exception& e) {
        return fail("Can't connect", e.displayText() + cutReason());
    }

    response.status = reply.getStatus();
    response.reason = reply.getReason();
    std::ostringstream headerBlock;
    reply.write(headerBlock);
    ofxHttpHeaders replyHeaders;
    parseHeaderLines(headerBlock.str(), replyHeaders);
    auto type = replyHeaders.find("Content-Type");
    if (type != replyHeaders.end()) response.contentType = type->second;

    ReadResult read = ReadResult::broken;
    try {
        read = readBody(reply, *in, *connection.raw, limit, response.body);
    } catch (const Poco::Exception& e) {
        return fail("Can't receive data", e.displayText() + cutReason());
    }
    if (read == ReadResult::broken || cutShort()) return fail("Can't receive data", "reply broken off" + cutReason());
    if (read == ReadResult::tooLarge) {
        ofLogError(kModule) << "request " << addressForLog(address) << ": reply above " << limit << " bytes";
        return fail(kReplyTooLarge, {});
    }
    deliver(listener, response, true);
}
