#pragma once
// The maker's request API as the tests need it: a statistics host and a configuration host (two
// loopback servers), each serving "/zibblesky/stats.php". Every "?cmd=" request is checked against
// its "&sig=" with an MD5 computed here, independently of the program's own code: a request with a
// wrong signature is answered 403 "Bad Signature". Replies per command are scripted.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackHttpServer.h"

namespace zs::test {

class FakeMakerServer {
public:
    static constexpr const char* kScript = "/zibblesky/stats.php";

    struct Received {
        std::string host;     // "stats" or "config"
        std::string command;  // the cmd value
        std::string query;    // everything after "?", the signature included
        std::map<std::string, std::string> params;  // raw (still percent-encoded) values
        bool signatureValid = false;
    };

    explicit FakeMakerServer(std::string key);

    std::string statisticsAddress() const { return m_stats.url(kScript); }
    std::string configAddress() const { return m_config.url(kScript); }

    // The reply to a command with a valid signature; unscripted commands answer 200 with "".
    void reply(const std::string& command, ScriptedReply scripted);

    std::vector<Received> received() const;
    bool waitForRequests(std::size_t count) const;

    // "?" + query up to "&sig=", followed by the key, through MD5, as lower-case hexadecimal.
    static std::string expectedSignature(const std::string& signedText, const std::string& key);

private:
    ScriptedReply answer(const std::string& host, const RecordedRequest& request);

    std::string m_key;
    mutable std::mutex m_mutex;
    std::map<std::string, ScriptedReply> m_replies;  // guarded by m_mutex
    std::vector<Received> m_received;                // guarded by m_mutex
    LoopbackHttpServer m_stats;
    LoopbackHttpServer m_config;
};

}  // namespace zs::test
