#pragma once
// The second half of a Facebook login: the authorisation code and the PKCE verifier are POSTed to
// the Graph API's token endpoint over the HTTP utility, and "access_token" is read by name from the
// reply, a JSON object or a form-encoded text ("access_token=...&expires=..."). No secret goes into an address; the client secret, when one is configured, goes in
// the body only. The reply arrives on the HTTP worker thread; whoever waits for it must move it to
// its own thread.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "online/http/ofxHttpUtils.h"

class FacebookTokenExchange : public ofxHttpEventListener {
public:
    struct Request {
        std::string tokenAddress;  // the Graph API's base address + "oauth/access_token"
        std::string clientId;
        std::string redirect;      // the same redirect address the authorisation named
        std::string code;
        std::string codeVerifier;
        std::string clientSecret;  // "" for none
    };
    // The token, or nothing when the exchange failed. HTTP worker thread.
    using Done = std::function<void(std::optional<std::string> token)>;

    // http: not owned, outlives the exchange.
    FacebookTokenExchange(ofxHttpUtils& http, Done done);
    // Drops a request still queued and waits for one in flight (its answer is not delivered).
    ~FacebookTokenExchange() override;
    FacebookTokenExchange(const FacebookTokenExchange&) = delete;
    FacebookTokenExchange& operator=(const FacebookTokenExchange&) = delete;

    // Queues the POST; at most one per exchange (a second start does nothing).
    void start(const Request& request);

    static ofxHttpForm buildForm(const Request& request);
    // The token of a reply: status 200, a JSON object or a form-encoded text, a non-empty
    // "access_token" text (a JSON member of another type is none).
    static std::optional<std::string> parseReply(const ofxHttpResponse& reply);
    // The members of a form-encoded answer, values percent-decoded; nothing when the text is no
    // such form (an empty text, a member without a name, or characters no form holds).
    static std::optional<std::map<std::string, std::string>> parseFormAnswer(const std::string& body);

    void newResponse(ofxHttpResponse& response) override;
    void newError(ofxHttpResponse& response) override;

private:
    void deliver(std::optional<std::string> token);

    ofxHttpUtils& m_http;
    Done m_done;
    bool m_started = false;
};
