/*
 * Both servers feed one handler, which splits the query, checks its signature, records the request
 * and picks the scripted reply for its command. The record and the reply table share one mutex,
 * since the handler and the test may use them at the same time.
 */
#include "FakeMakerServer.h"

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>

#include <thread>

namespace zs::test {

FakeMakerServer::FakeMakerServer(std::string key) : m_key(std::move(key)) {
    m_stats.route(kScript, [this](const RecordedRequest& r) { return answer("stats", r); });
    m_config.route(kScript, [this](const RecordedRequest& r) { return answer("config", r); });
}

std::string FakeMakerServer::expectedSignature(const std::string& signedText, const std::string& key) {
    Poco::MD5Engine md5;
    md5.update(signedText + key);
    return Poco::DigestEngine::digestToHex(md5.digest());
}

// The pair "a=b=c" gives "a" the value "b=c", and a pair without "=" gets an empty value. Without
// a cmd, the command is empty.
ScriptedReply FakeMakerServer::answer(const std::string& host, const RecordedRequest& request) {
    Received got;
    got.host = host;
    got.query = request.query;
    std::size_t start = 0;
    while (start <= request.query.size()) {
        std::size_t end = request.query.find('&', start);
        std::string pair = request.query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::size_t eq = pair.find('=');
        if (!pair.empty()) got.params[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    got.command = got.params["cmd"];
    // The last "&sig=" counts, and all that follows it is the given signature. For "cmd=a&sig=f0"
    // the signed text is "?cmd=a". Without this marker the request counts as unsigned.
    std::size_t sig = request.query.rfind("&sig=");
    if (sig != std::string::npos) {
        std::string given = request.query.substr(sig + 5);
        got.signatureValid = given == expectedSignature("?" + request.query.substr(0, sig), m_key);
    }
    ScriptedReply reply;
    {
        // Recording comes before the refusal, so tests also see requests answered 403.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(got);
        if (!got.signatureValid) {
            reply.status = 403;
            reply.reason = "Bad Signature";
            return reply;
        }
        auto it = m_replies.find(got.command);
        if (it != m_replies.end()) reply = it->second;
    }
    return reply;
}

void FakeMakerServer::reply(const std::string& command, ScriptedReply scripted) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[command] = std::move(scripted);
}

std::vector<FakeMakerServer::Received> FakeMakerServer::received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

bool FakeMakerServer::waitForRequests(std::size_t count) const {
    return waitUntil([&] { return received().size() >= count; });
}

}  // namespace zs::test
