#include "online/social/FacebookTokenExchange.h"

#include <utility>

#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "kit/ofLog.h"

FacebookTokenExchange::FacebookTokenExchange(ofxHttpUtils& http, Done done) : m_http(http), m_done(std::move(done)) {}

FacebookTokenExchange::~FacebookTokenExchange() {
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
    if (!request.clientSecret.empty()) form.addField("client_secret", request.clientSecret);
    return form;
}

void FacebookTokenExchange::start(const Request& request) {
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
    JsonDocument json(reply.body);
    JsonNode root = json.rootNode();
    if (json.failed() || !root || root.type() != JSON_OBJECT) {
        ofLogWarning("Social") << "the token exchange's answer is no JSON object";
        return std::nullopt;
    }
    JsonNode token = root.child("access_token");
    if (!token || token.type() != JSON_STRING || token.getString().empty()) {
        ofLogWarning("Social") << "the token exchange's answer holds no token";
        return std::nullopt;
    }
    return token.getString();
}

void FacebookTokenExchange::newResponse(ofxHttpResponse& response) { deliver(parseReply(response)); }

void FacebookTokenExchange::newError(ofxHttpResponse& response) {
    ofLogWarning("Social") << "the token exchange failed: " << response.reason;
    deliver(std::nullopt);
}

void FacebookTokenExchange::deliver(std::optional<std::string> token) {
    if (m_done) m_done(std::move(token));
}
