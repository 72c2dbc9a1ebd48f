/*
 * Carries the screens' requests to the application, its cheat table and its social services,
 * keeping no state beyond the application reference. The social calls pick their network by name;
 * a connect reports through its done callback, at once or when the queued request answers. Where a
 * hook or service is absent, the queries answer false or -1.
 */
#include "app/ApplicationOptionsHost.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "app/Application.h"
#include "core/Device.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"

void ApplicationOptionsHost::reloadLanguage() {
    m_app.loadFontCharacters();
    m_app.loadQuotesAndMessages();
    m_app.loadCharacterMap();
}

void ApplicationOptionsHost::checkCheat(const std::vector<int>& candidate, const std::vector<int>& confirming) {
    m_app.getCheats().check(candidate, confirming);
}

ProfileManager* ApplicationOptionsHost::getProfiles() { return m_app.getProfileManager(); }

bool ApplicationOptionsHost::isSocialLoggedIn(const std::string& network) {
    const DeviceQueryHooks& hooks = m_app.queryHooks();
    return hooks.isSocialConnected && hooks.isSocialConnected(network);
}

void ApplicationOptionsHost::socialConnect(const std::string& network, SocialDone done) {
    // a network without a handler, or one already connected, answers at once: the switch must not wait
    // for a callback that no request will make
    if (!createSocialHandler(network)) {
        if (done) done(true, "disconnected");
        return;
    }
    if (socialIsConnected(network)) {
        if (done) done(false, "connected");
        return;
    }
    ::socialConnect(network, SocialTaskQueue::instance(),
                    [done = std::move(done)](ShareData* request, std::int32_t result, const std::string* message) {
                        // Connected needs result 0 and a request whose action is not "disconnect".
                        // The first argument of done is the reverse of connected: a null request
                        // gives done(true, ...) with the message, or "disconnected" without one.
                        const bool connected = result == 0 && request && request->action != "disconnect";
                        if (done) done(!connected, connected ? "connected" : (message ? *message : "disconnected"));
                    });
}

void ApplicationOptionsHost::socialLogout(const std::string& network) {
    // The handler lives only for this statement; a network without one is left alone.
    if (std::unique_ptr<SocialHandler> handler = createSocialHandler(network)) handler->disconnect(nullptr);
}

int ApplicationOptionsHost::remoteNotificationState() {
    RemoteNotificationManager* remote = m_app.service<RemoteNotificationManager>();
    return remote ? remote->state() : -1;
}
