/*
 * Trades an authorisation code for an access token with one POST and hands the outcome to a
 * callback. start queues the form, the reply comes back through newResponse or newError, and both
 * end in deliver with the token or with nothing. The parsing functions are static and touch no
 * state, so they work without an exchange.
 */
#include "online/social/FacebookTokenExchange.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "kit/ofLog.h"

FacebookTokenExchange::FacebookTokenExchange(ofxHttpUtils& http, Done done) : m_http(http), m_done(std::move(done)) {}

FacebookTokenExchange::~FacebookTokenExchange() {
    // The queued form holds a bare pointer to this object, so it has to be taken back; before
    // start there is nothing to remove.
    if (m_started) m_http.removeListener(this);
}

ofxHttpForm FacebookTokenExchange::buildForm(const Request& request) {
    ofxHttpForm form;
    form.method = 2;
    form.action = request.tokenAddress;
    form.name = "facebook token";
    form.addField("client_id", request.clientId);
    form.addField("redirect_uri", request.redirect);
    form.addField("code_verifier", request.codeVerifier);
    form.addField("code", request.code);
    // Without a secret the field is left out altogether, not sent empty.
    if (!request.clientSecret.empty()) form.addField("client_secret", request.clientSecret);
    return form;
}

void FacebookTokenExchange::start(const Request& request) {
    // The flag never goes back, so a new try needs a new object.
    if (m_started) return;
    m_started = true;
    ofxHttpForm form = buildForm(request);
    form.listener = this;
    m_http.addForm(form);
}

std::optional<std::string> FacebookTokenExchange::parseReply(const ofxHttpResponse& reply) {
    if (reply.status != 200) {
        ofLogWarning("Social") << "the token exchange answered " << reply.status;
        return std::nullopt;
    }
    std::optional<std::string> token;
    JsonDocument json(reply.body);
    JsonNode root = json.rootNode();
    // A JSON object is final: if it lacks the token, the form reading is not tried. Any other
    // body, even valid JSON such as a bare number, goes on to parseFormAnswer.
    if (!json.failed() && root && root.type() == JSON_OBJECT) {
        JsonNode member = root.child("access_token");
        if (member && member.type() == JSON_STRING) token = member.getString();
    } else if (std::optional<std::map<std::string, std::string>> form = parseFormAnswer(reply.body)) {
        if (const auto found = form->find("access_token"); found != form->end()) token = found->second;
    } else {
        ofLogWarning("Social") << "the token exchange's answer is neither a JSON object nor a form";
        return std::nullopt;
    }
    if (!token || token->empty()) {
        ofLogWarning("Social") << "the token exchange's answer holds no token";
        return std::nullopt;
    }
    return token;
}

std::optional<std::map<std::string, std::string>> FacebookTokenExchange::parseFormAnswer(const std::string& body) {
    auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; };
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // A line end after the text would otherwise count as a forbidden character and spoil the last
    // value.
    std::string text = body;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return std::nullopt;
    std::map<std::string, std::string> members;
    std::size_t from = 0;
    // The "<=" lets an ending "&" produce one more, empty pair, so "a=1&" is refused for its
    // nameless member.
    while (from <= text.size()) {
        std::size_t end = text.find('&', from);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(from, end - from);
        const std::size_t equals = pair.find('=');
        // Without "=" the position is npos and the whole pair becomes the name, with an empty
        // value.
        const std::string name = pair.substr(0, equals);
        if (name.empty() || !std::all_of(name.begin(), name.end(), nameChar)) return std::nullopt;
        std::string value;
        if (equals != std::string::npos) {
            const std::string raw = pair.substr(equals + 1);
            for (std::size_t i = 0; i < raw.size(); ++i) {
                const char c = raw[i];
                if (c == '+') {
                    value += ' ';
                } else if (c == '%') {
                    // One broken escape, such as "%4" at the end or "%zz", rejects the whole text.
                    // "%41" gives 4 * 16 + 1 = 65, the letter A.
                    if (i + 2 >= raw.size() || hex(raw[i + 1]) < 0 || hex(raw[i + 2]) < 0) return std::nullopt;
                    value += static_cast<char>(hex(raw[i + 1]) * 16 + hex(raw[i + 2]));
                    i += 2;
                } else if (static_cast<unsigned char>(c) <= ' ' || c == '<' || c == '>' || c == '"') {
                    return std::nullopt;  // no form text: a page or a broken answer
                } else {
                    value += c;
                }
            }
        }
        members.emplace(name, value);  // the first of a name counts
        from = end + 1;
    }
    return members;
}

void FacebookTokenExchange::newResponse(ofxHttpResponse& response) { deliver(parseReply(response)); }

void FacebookTokenExchange::newError(ofxHttpResponse& response) {
    ofLogWarning("Social") << "the token exchange failed: " << response.reason;
    deliver(std::nullopt);
}

void FacebookTokenExchange::deliver(std::optional<std::string> token) {
    // Calling an empty std::function would throw, so an exchange without a callback just drops its
    // result.
    if (m_done) m_done(std::move(token));
}
