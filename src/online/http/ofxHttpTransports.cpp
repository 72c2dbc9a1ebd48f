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
#include <Poco/Net/SSLManager.h>
#include <Poco/URI.h>

#include <iostream>
#include <mutex>
#include <sstream>

#include "kit/ofLog.h"
#include "online/http/ofxHttpUtils.h"

namespace {

// Each transport turns its input into a POCO session and request, lends out the socket while the
// exchange runs, collects the reply in memory and hands the outcome to the listener. All of this
// blocks the calling thread. A reply that was read to its end counts as a response whatever its
// HTTP status, so a 404 reaches newResponse, while newError reports exchanges that failed. Https
// sessions share one TLS context, built on first need and dropped when the extra certificates
// change. The lent socket and the request to cut it are shared with other threads under
// m_queueMutex.
const char* const kModule = "ofxHttpUtils";

std::mutex g_tlsMutex;
std::string g_extraTrusted;          // guarded by g_tlsMutex
Poco::Net::Context::Ptr g_context;   // guarded by g_tlsMutex; rebuilt when g_extraTrusted changes

Poco::Net::Context::Ptr clientContext() {
    static std::once_flag once;
    // POCO's SSL set-up must precede the first Context. Threads that arrive together wait here
    // until the one running it is done.
    std::call_once(once, [] { Poco::Net::initializeSSL(); });
    std::lock_guard<std::mutex> lock(g_tlsMutex);
    if (!g_context) {
        // Peer certificates are checked against the system's authorities (and the extra ones);
        // HTTPSClientSession then checks the host name against the certificate. Strict mode, as
        // the relaxed one skips the name check for local addresses.
        g_context = new Poco::Net::Context(Poco::Net::Context::TLS_CLIENT_USE, g_extraTrusted,
                                           Poco::Net::Context::VERIFY_STRICT, 9, true);
        // The handler refuses a certificate that failed verification instead of asking anyone;
        // false marks it as the client-side handler. No passphrase handler is given.
        Poco::Net::SSLManager::instance().initializeClient(
            nullptr, new Poco::Net::RejectCertificateHandler(false), g_context);
    }
    return g_context;
}

// Opens a session for the address's scheme, host and port; throws Poco exceptions.
std::unique_ptr<Poco::Net::HTTPClientSession> openSession(const Poco::URI& uri, int timeoutSeconds) {
    if (uri.getHost().empty()) throw Poco::Net::HostNotFoundException("no host in address");
    std::unique_ptr<Poco::Net::HTTPClientSession> session;
    if (uri.getScheme() == "https")
        session = std::make_unique<Poco::Net::HTTPSClientSession>(uri.getHost(), uri.getPort(), clientContext());
    else if (uri.getScheme() == "http")
        session = std::make_unique<Poco::Net::HTTPClientSession>(uri.getHost(), uri.getPort());
    else
        throw Poco::UnknownURISchemeException(uri.getScheme());
    // Must be set before sendRequest, which opens the connection. The limit holds for each
    // connect, send or receive by itself, not for the exchange as a whole.
    session->setTimeout(Poco::Timespan(timeoutSeconds, 0));
    session->setKeepAlive(false);
    return session;
}

std::string requestTarget(const Poco::URI& uri) {
    std::string target = uri.getPathEtc();
    std::size_t hash = target.find('#');
    if (hash != std::string::npos) target.erase(hash);
    return target.empty() ? "/" : target;
}

// tooLarge is kept apart from broken because callers report it to the listener with its own
// reason.
enum class ReadResult { whole, tooLarge, broken };

// Reads the stream to its end; what was read is dropped when it is not whole.
ReadResult readWhole(std::istream& in, std::size_t limit, std::string& out) {
    out.clear();
    char chunk[16384];
    while (in) {
        in.read(chunk, sizeof chunk);
        std::streamsize n = in.gcount();
        // The last read usually comes up short and sets eof and fail, yet gcount is still
        // positive, so those bytes are appended before the loop ends.
        if (n <= 0) break;
        // Checked before appending, so out never grows past the limit. With a limit of 20000, a
        // first chunk of 16384 fits and a second full one would make 32768, which is refused;
        // exactly 20000 bytes pass.
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            out.clear();
            return ReadResult::tooLarge;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    // The istream catches what its buffer throws and sets badbit, so a time-out or reset during
    // the body shows up here and not as an exception.
    if (in.bad()) {
        out.clear();
        return ReadResult::broken;
    }
    return ReadResult::whole;
}

// The address as a URI; false for text that is none. The parser's message is not kept: it may
// quote the address, query and all.
bool parseAddress(const std::string& address, Poco::URI& uri) {
    try {
        // The temporary is parsed first, so uri keeps its former value when parsing throws.
        uri = Poco::URI(address);
        return true;
    } catch (const Poco::Exception&) {
        return false;
    }
}

// The listener runs synchronously on the calling thread. The response is a local of the caller, so
// the reference is valid only during the call.
void deliver(ofxHttpEventListener* listener, ofxHttpResponse& response, bool ok) {
    if (!listener) return;
    if (ok)
        listener->newResponse(response);
    else
        listener->newError(response);
}

}  // namespace

// Lends the connected socket of the form in flight to stop and removeListener for as long as it
// lives; declared after the session, so that it gives the socket up before the session closes it.
struct ofxHttpUtils::InFlightSocket {
    InFlightSocket(ofxHttpUtils& utils, Poco::Net::HTTPClientSession& session) : m_utils(utils) {
        std::lock_guard<std::mutex> lock(utils.m_queueMutex);
        // Needs a connected session, hence construction after sendRequest.
        utils.m_inFlightSocket = static_cast<int>(session.socket().impl()->sockfd());
        // A cut requested before the socket was known, or a thread already told to stop, takes
        // effect now; otherwise the request would run on to its end or time-out.
        if (utils.m_cutInFlight || !utils.isThreadRunning()) utils.cutInFlightLocked();
    }
    ~InFlightSocket() {
        // The system may reuse a descriptor number once it is closed, so it is withdrawn under the
        // lock before the session closes it; a later cut then cannot hit an unrelated socket.
        std::lock_guard<std::mutex> lock(m_utils.m_queueMutex);
        m_utils.m_inFlightSocket = -1;
    }
    InFlightSocket(const InFlightSocket&) = delete;
    InFlightSocket& operator=(const InFlightSocket&) = delete;

private:
    ofxHttpUtils& m_utils;
};

void ofxHttpUtils::setExtraTrustedCertificates(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_tlsMutex);
    if (path == g_extraTrusted) return;
    g_extraTrusted = path;
    // Drops only this reference: sessions already open hold their own, and the next https session
    // builds a context with the new path.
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
    try {
        Poco::URI uri;
        if (!parseAddress(form.action, uri)) throw Poco::SyntaxException("not an address");
        auto session = openSession(uri, m_timeoutSeconds);
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_POST, requestTarget(uri),
                                       Poco::Net::HTTPMessage::HTTP_1_1);
        Poco::Net::HTMLForm html(Poco::Net::HTMLForm::ENCODING_URL);
        // ids and values are parallel lists; entries beyond the shorter one are not sent, so three
        // ids and two values give two fields.
        std::size_t n = std::min(form.ids.size(), form.values.size());
        for (std::size_t i = 0; i < n; ++i) html.add(form.ids[i], form.values[i]);
        // Derives the request's body headers from the fields, so it comes after the last add and
        // before the head is sent.
        html.prepareSubmit(request);
        std::ostream& out = session->sendRequest(request);
        InFlightSocket held(*this, *session);
        html.write(out);
        Poco::Net::HTTPResponse reply;
        std::istream& in = session->receiveResponse(reply);
        std::string body;
        ReadResult read = readWhole(in, m_maxReplyBytes, body);
        if (read == ReadResult::tooLarge) {
            tooLarge = true;
        } else if (read == ReadResult::broken) {
            ofLogWarning(kModule) << "POST " << addressForLog(form.action) << ": reply broken off";
        } else {
            response.status = reply.getStatus();
            // The reason is the standard text for the status code, not the server's own wording,
            // which requestXmlHttp passes on.
            response.reason = Poco::Net::HTTPResponse::getReasonForStatus(reply.getStatus());
            response.contentType = reply.getContentType();
            response.body = std::move(body);
            deliver(form.listener, response, true);
            return;
        }
    } catch (const Poco::Exception& e) {
        ofLogWarning(kModule) << "POST " << addressForLog(form.action) << " failed: " << e.displayText();
        if (m_verbose) std::cerr << e.displayText() << std::endl;
    } catch (const std::exception& e) {
        ofLogWarning(kModule) << "POST " << addressForLog(form.action) << " failed: " << e.what();
    }
    // Every failure ends here with the same status, and all but an oversized reply share one
    // reason; the actual cause is only logged. A server's own 400 arrives through newResponse
    // instead.
    response.status = 400;
    response.reason = tooLarge ? kReplyTooLarge : "time out ";
    response.body.clear();
    if (tooLarge)
        ofLogError(kModule) << "POST " << addressForLog(form.action) << ": reply above " << m_maxReplyBytes << " bytes";
    deliver(form.listener, response, false);
}

void ofxHttpUtils::requestXmlHttp(int method, const std::string& address, const ofxHttpHeaders& headers,
                                  const std::string& body, ofxHttpEventListener* listener) {
    ofxHttpResponse response;
    response.url = address;
    // Every failure below leaves through this lambda, so the listener is told once. The detail
    // goes only to the log, and -1 cannot be mistaken for an HTTP status.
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

    Poco::URI uri;
    std::unique_ptr<Poco::Net::HTTPClientSession> session;
    if (!parseAddress(address, uri)) return fail("Can't Connect", "not an address");
    try {
        session = openSession(uri, m_timeoutSeconds);
    } catch (const Poco::Exception& e) {
        return fail("Can't Connect", e.displayText());
    }

    Poco::Net::HTTPRequest request(verb, requestTarget(uri), Poco::Net::HTTPMessage::HTTP_1_1);
    for (const auto& [name, value] : headers) request.set(name, value);
    if (!body.empty()) {
        if (headers.count("Content-Type") == 0) request.set("Content-Type", "application/octet_stream");
        // The length belongs to the head, so it is set before sendRequest; a body of 5 bytes
        // announces 5.
        request.setContentLength(static_cast<std::streamsize>(body.size()));
    }

    Poco::Net::HTTPResponse reply;
    std::istream* in = nullptr;
    // Declared outside the try block so that the socket stays lent while the body is read, and
    // after session so that it is destroyed first.
    std::unique_ptr<InFlightSocket> held;
    try {
        std::ostream& out = session->sendRequest(request);
        held = std::make_unique<InFlightSocket>(*this, *session);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        in = &session->receiveResponse(reply);
    } catch (const Poco::Exception& e) {
        return fail("Can't connect", e.displayText());
    }

    response.status = reply.getStatus();
    response.reason = reply.getReason();
    std::ostringstream headerBlock;
    // Writes the reply's head back out as text, the form parseHeaderLines takes.
    reply.write(headerBlock);
    ofxHttpHeaders replyHeaders;
    parseHeaderLines(headerBlock.str(), replyHeaders);
    auto type = replyHeaders.find("Content-Type");
    if (type != replyHeaders.end()) response.contentType = type->second;

    ReadResult read = ReadResult::broken;
    try {
        // Reads straight into response.body, which readWhole empties unless the reply is whole.
        // Status, reason and body set so far are overwritten by fail if this goes wrong.
        read = readWhole(*in, m_maxReplyBytes, response.body);
    } catch (const Poco::Exception& e) {
        return fail("Can't receive data", e.displayText());
    }
    if (read == ReadResult::broken) return fail("Can't receive data", {});
    if (read == ReadResult::tooLarge) {
        ofLogError(kModule) << "request " << addressForLog(address) << ": reply above " << m_maxReplyBytes << " bytes";
        return fail(kReplyTooLarge, {});
    }
    deliver(listener, response, true);
}
