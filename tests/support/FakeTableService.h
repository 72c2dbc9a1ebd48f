#pragma once
// A table service of our own for the cloud-save tests: a TLS server on 127.0.0.1 that keeps
// entities by their path, answers GET with the stored entry (404 when none) and stores the body of
// a PUT. Each request must carry its table's access query (403 otherwise) and the table headers:
// x-ms-version 2012-02-12, an empty If-None-Match, no Authorization, Content-Length on a PUT only
// (400 otherwise, and the fault is kept). Scripted replies answer before the store.

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackHttpServer.h"

namespace zs::test {

class FakeTableService {
public:
    // folder: where the certificate files go.
    explicit FakeTableService(const std::string& folder);

    // "127.0.0.1:<port>"
    std::string hostAndPort() const { return m_server.hostAndPort(); }
    const TestCertificate& certificate() const { return m_certificate; }
    // The query (with its leading "?") that grants the table.
    void allow(const std::string& table, const std::string& query);
    // The next requests are answered with these, in order, before anything is stored or read.
    void answerNext(ScriptedReply reply);

    // Stored bodies by entity path (as requested, without the query).
    std::map<std::string, std::string> entities() const;
    void putEntity(const std::string& path, const std::string& entry);
    std::vector<RecordedRequest> requests() const { return m_server.requests(); }
    std::size_t requestCount() const { return m_server.requestCount(); }
    std::size_t receivedCount() const { return m_server.receivedCount(); }
    std::vector<std::string> faults() const;

    // The Base64 of AES-CBC (zero vector) of the text padded with zero bytes, as the settings keep
    // enciphered values; key of 16, 24 or 32 bytes.
    static std::string encipher(const std::string& plain, const std::string& key);

private:
    ScriptedReply answer(const RecordedRequest& request);

    TestCertificate m_certificate;
    LoopbackHttpServer m_server;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_queries;   // table -> query; guarded
    std::map<std::string, std::string> m_entities;  // guarded
    std::deque<ScriptedReply> m_next;               // guarded
    std::vector<std::string> m_faults;              // guarded
};

}  // namespace zs::test
