/*
 * Runs one social login from the start page to its result. open() builds the start address and
 * loads it; beforeNavigate() then hands each address to m_watch and acts on the verdict, either
 * finishing at once with a verifier or starting a token exchange whose answer returns through GLib
 * to exchangeFinished(). Both paths end in succeed(). Failures after the start only schedule a
 * close, and onWindowDestroyed() reports them. m_handler ties this together: it is cleared before
 * the handler is told, so its being set there means no result was given yet.
 */
#include "platform/win/browser/ZibbleHTMLWindow.h"

#include <glib.h>

#include <utility>

#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "kit/ofLog.h"
#include "online/social/SocialHandler.h"
#include "platform/win/browser/BrowserModule.h"

namespace {

constexpr char kModule[] = "SocialLogin";

// The exchange's answer on its way from the HTTP worker to the main thread.
struct ExchangeAnswer {
    // Refers to the window's m_self, which holds the window's own address. Once the window has
    // dropped it, lock() gives nothing and the answer is discarded.
    std::weak_ptr<ZibbleHTMLWindow*> window;
    std::optional<std::string> token;
    // Made inside a member function, so it may call the private exchangeFinished(), which the free
    // function deliverAnswer cannot.
    std::function<void(ZibbleHTMLWindow&, std::optional<std::string>)> deliver;
};

gboolean deliverAnswer(gpointer data) {
    auto* answer = static_cast<ExchangeAnswer*>(data);
    if (auto alive = answer->window.lock()) answer->deliver(**alive, std::move(answer->token));
    return G_SOURCE_REMOVE;
}

// Passed to GLib as the destroy notification, so the answer is freed once, whether or not a window
// was there to take it.
void freeAnswer(gpointer data) { delete static_cast<ExchangeAnswer*>(data); }

}  // namespace

// m_watch is built from m_settings, not from the moved-from parameter, so m_settings must stay
// declared before it. Only Facebook gets a random state, and open() refuses to start when that is
// empty.
ZibbleHTMLWindow::ZibbleHTMLWindow(SocialHandler* handler, Settings settings, Calls calls, ofxHttpUtils& http)
    : m_handler(handler),
      m_settings(std::move(settings)),
      m_calls(std::move(calls)),
      m_http(http),
      m_watch(m_settings.network, m_settings.redirectAddress,
              m_settings.network == LoginWatch::Network::Facebook ? LoginWatch::randomState() : std::string()),
      m_self(std::make_shared<ZibbleHTMLWindow*>(this)) {}

ZibbleHTMLWindow::~ZibbleHTMLWindow() {
    m_handler = nullptr;  // a window open at exit closes without telling anybody
    m_exchange.reset();   // waits for an answer in flight
    // From here a queued answer or close finds its weak pointer empty. The base destructor then
    // ends the window without events.
    m_self.reset();
}

bool ZibbleHTMLWindow::open(const std::string& title) {
    std::string address;
    if (m_settings.network == LoginWatch::Network::Facebook) {
        m_codeVerifier = LoginWatch::makeCodeVerifier();
        if (m_codeVerifier.empty() || m_watch.state().empty()) {
            ofLogError(kModule) << "no random source for the login";
            return false;
        }
        // Only the challenge derived from the verifier goes into the address. The verifier itself
        // is kept and sent with the code in the exchange.
        address = LoginWatch::authorizeAddress(m_settings.dialogAddress, m_settings.clientId,
                                               m_settings.redirectAddress, m_watch.state(),
                                               LoginWatch::codeChallenge(m_codeVerifier));
    } else {
        address = m_settings.twitterAddress;
    }
    // Comes before create(), which applies the stored limit to the new view. 60 seconds become
    // 60000 ms.
    setLoadTimeout(m_settings.pageTimeoutSeconds * 1000L);
    if (address.empty() || !create(title)) return false;
    navigate(address);
    return true;
}

bool ZibbleHTMLWindow::beforeNavigate(const std::string& address) {
    LoginWatch::Decision d = m_watch.decide(address);
    switch (d.verdict) {
        case LoginWatch::Verdict::Load:
            return true;
        case LoginWatch::Verdict::Block:
            ofLogWarning(kModule) << "a page of another kind than http(s) was refused";
            return false;
        case LoginWatch::Verdict::Failed:
            ofLogWarning(kModule) << "login failed: " << d.reason;
            // m_handler stays set, so the window's end reports the failure.
            closeSoon();
            return false;
        case LoginWatch::Verdict::Verified:
            if (m_handler) {
                // The verifier has to be in the login data before succeed() tells the handler. An
                // existing member is overwritten instead of added a second time.
                JsonDocument& data = m_handler->loginData();
                JsonNode member = data.child("oauth_verifier");
                if (!member) member = data.addChild("oauth_verifier", JSON_STRING);
                member.setString(d.verifier);
            }
            succeed();
            return false;
        case LoginWatch::Verdict::Exchange: {
            FacebookTokenExchange::Request request;
            request.tokenAddress = m_settings.graphAddress + "oauth/access_token";
            request.clientId = m_settings.clientId;
            request.redirect = m_settings.redirectAddress;
            request.code = d.code;
            request.codeVerifier = m_codeVerifier;
            request.clientSecret = m_settings.clientSecret;
            // The callback holds a weak pointer and not this, because the window can be gone when
            // the answer is handled.
            std::weak_ptr<ZibbleHTMLWindow*> self = m_self;
            // worker thread: the answer travels to the main thread through GLib
            m_exchange = std::make_unique<FacebookTokenExchange>(m_http, [self](std::optional<std::string> token) {
                auto* answer = new ExchangeAnswer{
                    self, std::move(token),
                    [](ZibbleHTMLWindow& w, std::optional<std::string> t) { w.exchangeFinished(std::move(t)); }};
                g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, deliverAnswer, answer, freeAnswer);
            });
            m_exchange->start(request);
            // The redirect is refused, yet the window stays open while the exchange runs.
            return false;
        }
    }
    return false;
}

void ZibbleHTMLWindow::exchangeFinished(std::optional<std::string> token) {
    if (!token) {
        ofLogWarning(kModule) << "login failed: no token from the exchange";
        closeSoon();
        return;
    }
    // The token is handed to the store before succeed() tells the handler about the login.
    if (m_calls.storeToken) m_calls.storeToken(*token);
    succeed();
}

void ZibbleHTMLWindow::succeed() {
    // Both fields change before the call out, so a window that ends during onLoggedIn() reports no
    // failure.
    m_done = true;
    SocialHandler* handler = m_handler;
    m_handler = nullptr;
    ofLogNotice(kModule) << "logged in";
    // the handler may end its task (and go) from here
    if (handler) handler->onLoggedIn();
    closeSoon();
}

void ZibbleHTMLWindow::closeSoon() {
    // not from inside the browser's own signal: the window goes on the next pass of the loop
    auto* self = new std::weak_ptr<ZibbleHTMLWindow*>(m_self);
    // Several closes may be queued: a later one finds no window and does nothing. The last
    // argument frees the weak pointer whether or not the callback ran.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            if (auto alive = static_cast<std::weak_ptr<ZibbleHTMLWindow*>*>(data)->lock()) (*alive)->close();
            return G_SOURCE_REMOVE;
        },
        self, [](gpointer data) { delete static_cast<std::weak_ptr<ZibbleHTMLWindow*>*>(data); });
}

void ZibbleHTMLWindow::navigateError(int code) {
    // After a login or a first failure the outcome is fixed, so further errors are dropped without
    // a log line.
    if (m_done || m_pageFailed) return;
    if (code == kZsBrowserLoadTimedOut)
        ofLogWarning(kModule) << "login failed: the page did not finish loading in " << m_settings.pageTimeoutSeconds
                              << " s";
    else
        ofLogWarning(kModule) << "login failed: the page could not be loaded (error " << code << ")";
    // Read in onWindowDestroyed(), where it makes the pageFailed call run.
    m_pageFailed = true;
    closeSoon();
}

void ZibbleHTMLWindow::onWindowDestroyed() {
    // The order is the handler's result, the game window, the page failure and last closed, so
    // pageFailed runs after restoreGame. Calls that were not set are skipped.
    SocialHandler* handler = m_handler;
    m_handler = nullptr;
    if (!m_done && handler) {
        ofLogNotice(kModule) << "the login window closed without a login";
        handler->onLoginFailed();
    }
    if (m_calls.restoreGame) m_calls.restoreGame();
    if (m_pageFailed && m_calls.pageFailed) m_calls.pageFailed();
    if (m_calls.closed) m_calls.closed();
}
