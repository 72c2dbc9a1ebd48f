#pragma once
// The social login window: a browser window on the network's authorisation page that watches every
// address the browser is about to load (LoginWatch). Facebook's redirect with its code and state
// is refused there and the code goes to the token exchange (FacebookTokenExchange, PKCE); its
// answer comes back to the main thread through GLib, since the game's own main-thread queue waits
// while the game is iconified. A token stored or a verifier found: the handler hears onLoggedIn and
// the window closes. Closed any other way (by the user, a page, an error redirect, a failed
// exchange, a page that could not be loaded or did not finish loading within pageTimeoutSeconds):
// the handler hears onLoginFailed, once; a page that could not be loaded, or not in time, closes
// the window and the game says so (Calls::pageFailed). Either way the
// game window is restored. The
// window never ends the handler's task itself: the handler does. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "online/social/FacebookTokenExchange.h"
#include "online/social/LoginWatch.h"
#include "platform/win/browser/HTMLWindow.h"

class SocialHandler;

class ZibbleHTMLWindow : public HTMLWindow {
public:
    struct Settings {
        LoginWatch::Network network = LoginWatch::Network::Facebook;
        std::string clientId;
        std::string dialogAddress;    // Facebook's OAuth dialog
        std::string graphAddress;     // the Graph API's base, ending in "/"
        std::string redirectAddress;  // the registered redirect, never loaded
        std::string clientSecret;     // "" for none
        std::string twitterAddress;   // Twitter: the handler's "url"
        int pageTimeoutSeconds = 60;  // a page load not finished by then ends the login
    };
    struct Calls {
        std::function<void(const std::string& token)> storeToken;  // the handler's token store
        std::function<void()> restoreGame;                         // the game window comes back
        std::function<void()> pageFailed;                          // after a page failed to load
        std::function<void()> closed;                              // after the result was reported
    };

    // handler: not owned; it lives until it hears onLoggedIn or onLoginFailed.
    ZibbleHTMLWindow(SocialHandler* handler, Settings settings, Calls calls, ofxHttpUtils& http);
    ~ZibbleHTMLWindow() override;

    // Makes the window and loads the start page; false when no window could be made (nothing was
    // reported: the caller reports the failure).
    bool open(const std::string& title);
    // The handler has not heard its result yet.
    bool waiting() const { return m_handler != nullptr; }

    bool beforeNavigate(const std::string& address) override;
    void onWindowDestroyed() override;

protected:
    void navigateError(int code) override;

private:
    void exchangeFinished(std::optional<std::string> token);
    void succeed();
    void closeSoon();

    SocialHandler* m_handler;  // not owned; null once told
    Settings m_settings;
    Calls m_calls;
    ofxHttpUtils& m_http;
    LoginWatch m_watch;
    std::string m_codeVerifier;
    bool m_done = false;
    bool m_pageFailed = false;
    std::unique_ptr<FacebookTokenExchange> m_exchange;
    std::shared_ptr<ZibbleHTMLWindow*> m_self;  // the exchange's answer holds it weakly
};
