/*
 * Requests pass through one handler in a fixed order: scripted replies, the table's access query,
 * the header rules, then the store. One mutex guards all that the handler shares with the methods
 * a test calls. The encipher helper stands apart and touches none of that state.
 */
#include "FakeTableService.h"

#include <openssl/evp.h>

#include <memory>

namespace zs::test {

// The server is built from the certificate, so m_certificate must stay declared before m_server.
FakeTableService::FakeTableService(const std::string& folder)
    : m_certificate(TestCertificate::make(folder, "127.0.0.1")), m_server(m_certificate) {
    m_server.fallback([this](const RecordedRequest& request) { return answer(request); });
}

void FakeTableService::allow(const std::string& table, const std::string& query) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queries[table] = query;
}

void FakeTableService::answerNext(ScriptedReply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_next.push_back(std::move(reply));
}

std::map<std::string, std::string> FakeTableService::entities() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entities;
}

void FakeTableService::putEntity(const std::string& path, const std::string& entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entities[path] = entry;
}

std::vector<std::string> FakeTableService::faults() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_faults;
}

// The lock is held for the whole answer, so requests are handled one at a time. A scripted reply
// skips the checks, and its request neither adds a fault nor changes an entity.
ScriptedReply FakeTableService::answer(const RecordedRequest& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_next.empty()) {
        ScriptedReply reply = m_next.front();
        m_next.pop_front();
        return reply;
    }
    // For "/saves(x)" the bracket is at 6, so five characters from 1 give "saves". Without a
    // bracket the rest of the path is the table name.
    const std::string table = request.path.substr(1, request.path.find('(') - 1);
    auto granted = m_queries.find(table);
    if (granted == m_queries.end() || "?" + request.query != granted->second)
        return scriptedReply(403, "<error>AuthenticationFailed</error>");
    // A null result means the header is absent, which the checks below must tell from one that is
    // present but empty.
    auto header = [&](const char* name) -> const std::string* {
        auto it = request.headers.find(name);
        return it == request.headers.end() ? nullptr : &it->second;
    };
    std::vector<std::string> faults;
    if (!header("x-ms-version") || *header("x-ms-version") != "2012-02-12") faults.push_back("x-ms-version");
    if (!header("If-None-Match") || !header("If-None-Match")->empty()) faults.push_back("If-None-Match");
    if (header("Authorization")) faults.push_back("Authorization");
    if (!header("x-ms-date")) faults.push_back("x-ms-date");
    const std::string* length = header("Content-Length");
    if (request.method == "PUT" && (!length || *length != std::to_string(request.body.size())))
        faults.push_back("Content-Length");
    if (request.method == "GET" && length) faults.push_back("Content-Length on GET");
    if (!faults.empty()) {
        // The method goes in front, as in "PUT x-ms-date". All faults of a request are kept, not
        // just the first, and it never reaches the store.
        for (const auto& fault : faults) m_faults.push_back(request.method + " " + fault);
        return scriptedReply(400, "<error>InvalidHeaderValue</error>");
    }
    if (request.method == "PUT") {
        // A second PUT to the same path replaces the entry.
        m_entities[request.path] = request.body;
        return scriptedReply(204);
    }
    if (request.method == "GET") {
        auto it = m_entities.find(request.path);
        if (it == m_entities.end()) return scriptedReply(404, "<error>ResourceNotFound</error>");
        ScriptedReply reply = scriptedReply(200, it->second);
        reply.contentType = "application/atom+xml;charset=utf-8";
        return reply;
    }
    return scriptedReply(405);
}

std::string FakeTableService::encipher(const std::string& plain, const std::string& key) {
    std::string padded = plain;
    // At least one zero byte is added: 5 bytes grow to 16, and 16 grow to 32. Empty text becomes
    // one full block.
    padded.resize((plain.size() / 16 + 1) * 16, '\0');
    const EVP_CIPHER* cipher = key.size() == 32 ? EVP_aes_256_cbc() : key.size() == 24 ? EVP_aes_192_cbc()
                                                                                     : EVP_aes_128_cbc();
    unsigned char iv[16] = {};
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()), iv);
    // The text already fills whole blocks; with the library's own padding left on, another block
    // would be added.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    std::string out(padded.size() + 16, '\0');
    int written = 0, last = 0;
    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                      reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
    EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    out.resize(static_cast<std::size_t>(written + last));
    // The extra byte is for the terminator that EVP_EncodeBlock writes. 16 bytes need 4 * 6 = 24
    // characters, so 25 are reserved, and the resize to the returned length drops the terminator.
    std::string base64(4 * ((out.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                            reinterpret_cast<const unsigned char*>(out.data()), static_cast<int>(out.size()));
    base64.resize(static_cast<std::size_t>(n));
    return base64;
}

}  // namespace zs::test
