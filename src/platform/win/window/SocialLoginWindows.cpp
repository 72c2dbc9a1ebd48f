/*
 * Runs browser logins for a handler, one window at a time. open() collects the settings, turns
 * away a login that cannot run by telling the handler at once, and otherwise keeps the new window
 * in m_open. When that window ends it calls windowClosed(), which parks it in m_closed until the
 * next open() or the destructor frees it. The game window's hidden sleep and its drawing while
 * hidden follow the same course: changed once a login window is up, put back when it ends.
 */
#include "platform/win/window/SocialLoginWindows.h"

#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "kit/ofLog.h"
#include "online/http/ofxHttpUtils.h"
#include "online/social/FacebookToken.h"
#include "online/social/SocialHandler.h"
#include "platform/win/WinDevice.h"
#include "platform/win/browser/PageLoadDeadline.h"
#include "platform/win/browser/ZibbleHTMLWindow.h"
#include "platform/win/window/AppGlutWindow.h"

namespace {

constexpr char kModule[] = "SocialLogin";
constexpr int kHiddenSleepWhileOpenMs = 10;
constexpr int kHiddenSleepMs = 100;

// Without a Config every setting reads as empty, so a missing configuration acts like a missing
// application id.
std::string setting(const char* key) {
    Config* config = appConfig();
    return config ? config->getString(key) : std::string();
}

}  // namespace

SocialLoginWindows::SocialLoginWindows(AppGlutWindow& window, std::string browserShot)
    : m_window(window), m_browserShot(std::move(browserShot)) {}

SocialLoginWindows::~SocialLoginWindows() {
    // reset() empties m_open before it deletes the window, so a windowClosed() call arriving
    // during that deletion finds nothing to park. The game window's settings are put back last,
    // after both groups of windows are freed.
    m_open.reset();
    m_closed.clear();
    m_window.setHiddenSleepMs(kHiddenSleepMs);
    m_window.setDrawWhileHidden(false);
}

bool SocialLoginWindows::canLogInToFacebook() const {
    return !setting(cfg::kSocialNetFacebookAccountId).empty() && HTMLWindow::available();
}

bool SocialLoginWindows::isOpen() const { return m_open && m_open->isOpen(); }

bool SocialLoginWindows::open(SocialHandler* handler, const std::string& title, int network) {
    if (!handler) return false;
    // Windows that ended earlier are freed before the checks below, so a refused login releases
    // them too.
    m_closed.clear();
    ZibbleHTMLWindow::Settings settings;
    settings.network = network == 2 ? LoginWatch::Network::Twitter : LoginWatch::Network::Facebook;
    settings.clientId = setting(cfg::kSocialNetFacebookAccountId);
    settings.dialogAddress = setting(cfg::kSocialNetFacebookDialogUrl);
    settings.graphAddress = setting(cfg::kSocialNetFacebookGraphUrl);
    if (!settings.graphAddress.empty() && settings.graphAddress.back() != '/') settings.graphAddress += '/';
    settings.redirectAddress = setting(cfg::kSocialNetFacebookRedirectUrl);
    settings.clientSecret = setting(cfg::kSocialNetFacebookClientSecret);
    bool adjusted = false;
    const std::string timeout = setting(cfg::kSocialNetLoginPageTimeout);
    // The setting is read twice: as a number for the limit, and as text so that the warning can
    // quote what was written.
    settings.pageTimeoutSeconds = PageLoadDeadline::boundedSeconds(
        appConfig() ? appConfig()->getUInt(cfg::kSocialNetLoginPageTimeout) : 0, &adjusted);
    if (adjusted)
        ofLogWarning(kModule) << cfg::kSocialNetLoginPageTimeout << " \"" << timeout << "\" is outside 5..600: using "
                              << settings.pageTimeoutSeconds << " s";
    if (settings.network == LoginWatch::Network::Twitter)
        settings.twitterAddress = handler->loginData().child("url").getString();

    const char* refusal = nullptr;
    if (isOpen()) {
        refusal = "a login window is open already";
    } else if (settings.network == LoginWatch::Network::Facebook && settings.clientId.empty()) {
        if (!m_toldNoApplication)
            ofLogNotice(kModule) << "no Facebook application id is set (" << cfg::kSocialNetFacebookAccountId
                                 << "): Facebook logins fail at once";
        // This case leaves refusal null so that its notice appears once per object and not at each
        // attempt. The test below therefore asks for the empty id again: a second Facebook attempt
        // logs nothing, yet its handler still hears onLoginFailed.
        m_toldNoApplication = true;
    } else if (!HTMLWindow::available()) {
        refusal = "no display for the login window";
    }
    if (refusal || (settings.network == LoginWatch::Network::Facebook && settings.clientId.empty())) {
        if (refusal) ofLogWarning(kModule) << refusal;
        handler->onLoginFailed();
        return false;
    }

    ZibbleHTMLWindow::Calls calls;
    calls.storeToken = [](const std::string& token) { writeFacebookToken(getDevice(), token); };
    calls.restoreGame = [] {
        if (auto* device = dynamic_cast<WinDevice*>(getDevice())) device->maximizeWindow();
    };
    calls.pageFailed = [] {
        if (IAppInterface* ui = IAppInterface::instance())
            ui->showMessageBox(nullptr, 0, "FACEBOOK_LOGIN_PAGE_FAILED", "DISMISS", "");
    };
    // The call may hold this because the window that keeps it is owned by this object, in m_open
    // or m_closed.
    calls.closed = [this] { windowClosed(); };
    auto window = std::make_unique<ZibbleHTMLWindow>(handler, std::move(settings), std::move(calls),
                                                     ofxHttpUtils::instance());
    if (!window->open(title)) {
        ofLogWarning(kModule) << "the login window could not be made";
        // The window is freed before the handler is told, so no half-made window still refers to
        // the handler while it reacts.
        window.reset();
        handler->onLoginFailed();
        return false;
    }
    if (!m_browserShot.empty()) {
        window->snapshotTo(m_browserShot);
        m_browserShot.clear();  // the first page only
    }
    m_open = std::move(window);
    // Changed only after the window is made, so the early returns above have nothing to put back.
    m_window.setHiddenSleepMs(kHiddenSleepWhileOpenMs);
    m_window.setDrawWhileHidden(true);
    return true;
}

// Moving the pointer empties m_open, so isOpen() is false from here on and another login can start
// while this window's own code is still finishing. The null test covers a call that comes before
// open() has stored the window.
void SocialLoginWindows::windowClosed() {
    m_window.setHiddenSleepMs(kHiddenSleepMs);
    m_window.setDrawWhileHidden(false);
    // called from the window's own end: it is freed later, not here
    if (m_open) m_closed.push_back(std::move(m_open));
}
