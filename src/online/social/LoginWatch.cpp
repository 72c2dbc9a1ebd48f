/*
 * Judges the addresses a login window moves to and makes the values an authorisation request
 * needs. decide splits an address with parseAddress, compares it with the redirect and reads the
 * outcome from its query, changing nothing but m_stateUsed. The state put into authorizeAddress
 * must be the one given to the constructor, or decide refuses the redirect. The verifier has to be
 * kept by the caller until the exchange, as only its challenge goes into the address.
 */
#include "online/social/LoginWatch.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cctype>
#include <utility>

#include "core/StringUtils.h"

namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lenient with broken escapes: "%41" becomes "A" and "+" a space, but "%4" or "%zz" stays as
// written.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool randomBytes(unsigned char* out, int count) { return RAND_bytes(out, count) == 1; }

// Base64 with "-" and "_" and no "=" padding, so the result needs no escaping in an address. Three
// bytes give four characters, a remainder of one gives two and of two gives three: 32 bytes make
// 40 + 3 = 43.
std::string base64Url(const unsigned char* data, std::size_t size) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for sizes below two.
    for (; i + 2 < size; i += 3) {
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (size - i == 1) {
        const unsigned v = data[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (size - i == 2) {
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

}  // namespace

LoginWatch::LoginWatch(Network network, std::string redirect, std::string state)
    : m_network(network), m_redirect(std::move(redirect)), m_state(std::move(state)) {}

// Returns true with only the scheme filled for addresses without "://", so callers must check the
// scheme before relying on the host. On false, out may be partly filled.
bool LoginWatch::parseAddress(const std::string& text, Address& out) {
    out = Address{};
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    out.scheme = lowered(text.substr(0, colon));
    for (char c : out.scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    if (text.compare(colon, 3, "://") != 0) return true;  // "about:blank", "data:..."
    std::size_t start = colon + 3;
    std::size_t end = text.find_first_of("/?#", start);
    std::string authority = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // a user part before "@" is not the host
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    const std::size_t portColon = authority.rfind(':');
    // The colons inside a bracketed IPv6 host are not port separators, so such an authority is
    // kept whole.
    if (portColon != std::string::npos && authority.find(']') == std::string::npos) {
        const std::string port = authority.substr(portColon + 1);
        authority = authority.substr(0, portColon);
        // Five digits at most keep stoi within the range of int.
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out.port = std::stoi(port);
    }
    out.host = lowered(authority);
    if (out.port == 0) out.port = out.scheme == "https" ? 443 : out.scheme == "http" ? 80 : 0;
    std::string rest = end == std::string::npos ? std::string() : text.substr(end);
    // The fragment is cut before the query is looked for, since a "?" behind "#" belongs to the
    // fragment: "/p#x?y" has no query.
    const std::size_t hash = rest.find('#');
    if (hash != std::string::npos) {
        out.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    const std::size_t question = rest.find('?');
    if (question != std::string::npos) {
        out.query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    out.path = rest.empty() ? "/" : rest;
    return !out.host.empty();
}

// The first match counts. A name without "=" is found with an empty value, so callers that need
// content check for that too; when nothing matches, value is left untouched.
bool LoginWatch::queryParameter(const std::string& query, const std::string& name, std::string& value) {
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        const std::string key = percentDecode(pair.substr(0, eq));
        if (key == name) {
            value = eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1));
            return true;
        }
        start = end + 1;
    }
    return false;
}

LoginWatch::Decision LoginWatch::decide(const std::string& address) {
    Decision d;
    if (address == "about:blank") return d;
    Address a;
    if (!parseAddress(address, a) || (a.scheme != "http" && a.scheme != "https")) {
        d.verdict = Verdict::Block;
        return d;
    }
    Address r;
    // Every part must be equal, not just the beginning, so a longer host or path that starts like
    // the redirect does not match. Anything else on the web gets the default Decision.
    if (!parseAddress(m_redirect, r) || a.scheme != r.scheme || a.host != r.host || a.port != r.port ||
        a.path != r.path)
        return d;
    // From here the address is the redirect, and failure is the verdict until a branch proves
    // otherwise; the early returns only add a reason.
    d.verdict = Verdict::Failed;
    std::string value;
    if (m_network == Network::Twitter) {
        if (queryParameter(a.query, "oauth_verifier", value) && !value.empty()) {
            d.verdict = Verdict::Verified;
            d.verifier = value;
        } else {
            d.reason = "the redirect brought no verifier";
        }
        return d;
    }
    // Looked at before the state, so a refusal that comes back without one is still named as a
    // refusal.
    if (queryParameter(a.query, "error", value) || queryParameter(a.query, "error_reason", value)) {
        d.reason = "the network refused the login";
        return d;
    }
    std::string state;
    // An empty m_state is refused because randomState returns "" when it gets no random bytes, and
    // a redirect with an empty state would then match.
    if (!queryParameter(a.query, "state", state) || state != m_state || m_state.empty()) {
        d.reason = "the redirect's state is not the login's";
        return d;
    }
    if (m_stateUsed) {
        d.reason = "the redirect came again";
        return d;
    }
    std::string code;
    if (!queryParameter(a.query, "code", code) || code.empty()) {
        d.reason = "the redirect brought no code";
        return d;
    }
    // Used up only when a code was found, so a redirect without a code does not spend the state,
    // while a repeated one is turned down above.
    m_stateUsed = true;
    d.verdict = Verdict::Exchange;
    d.code = code;
    return d;
}

std::string LoginWatch::authorizeAddress(const std::string& dialog, const std::string& clientId,
                                         const std::string& redirect, const std::string& state,
                                         const std::string& challenge) {
    const char* join = dialog.find('?') == std::string::npos ? "?" : "&";
    return dialog + join + "client_id=" + urlEncode(clientId) + "&redirect_uri=" + urlEncode(redirect) +
           "&state=" + urlEncode(state) + "&response_type=code&code_challenge=" + urlEncode(challenge) +
           "&code_challenge_method=S256";
}

// Sixteen random bytes become 32 hex digits, high half first: 0x5f gives "5f".
std::string LoginWatch::randomState() {
    unsigned char bytes[16];
    if (!randomBytes(bytes, sizeof bytes)) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// 32 bytes give 43 characters, the shortest length PKCE allows for a verifier. Empty when no
// random bytes could be had, so the caller must check.
std::string LoginWatch::makeCodeVerifier() {
    unsigned char bytes[32];
    if (!randomBytes(bytes, sizeof bytes)) return {};
    return base64Url(bytes, sizeof bytes);
}

// Hashes the verifier's text, not the bytes it was made from, as S256 demands; the server repeats
// this on the verifier sent with the code.
std::string LoginWatch::codeChallenge(const std::string& verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return base64Url(digest, sizeof digest);
}
