#pragma once
// The program's login windows: what the desktop device's openLoginWindow and hasFacebookSupport
// hooks reach. One window at a time; the settings give the network's addresses and the
// application id. Without an application id (the default: this program has none) no login runs:
// the handler hears onLoginFailed at once and one log line says why. While a window is open the
// game window's hidden passes sleep 10 ms instead of 100, so the browser stays responsive. Main
// thread only.

#include <memory>
#include <string>
#include <vector>

class AppGlutWindow;
class SocialHandler;
class ZibbleHTMLWindow;

class SocialLoginWindows {
public:
    // window: not owned, outlives this. browserShot: a PNG path for the first page shown ("" none).
    SocialLoginWindows(AppGlutWindow& window, std::string browserShot);
    // A window still open closes without telling its handler.
    ~SocialLoginWindows();
    SocialLoginWindows(const SocialLoginWindows&) = delete;
    SocialLoginWindows& operator=(const SocialLoginWindows&) = delete;

    // network: 1 Facebook, 2 Twitter. True when a window opened.
    bool open(SocialHandler* handler, const std::string& title, int network);
    // A Facebook login can run: an application id is set and a browser window can be made here.
    bool canLogInToFacebook() const;
    bool isOpen() const;

private:
    void windowClosed();

    AppGlutWindow& m_window;
    std::string m_browserShot;
    std::unique_ptr<ZibbleHTMLWindow> m_open;
    std::vector<std::unique_ptr<ZibbleHTMLWindow>> m_closed;  // freed at the next open or at the end
    bool m_toldNoApplication = false;
};
