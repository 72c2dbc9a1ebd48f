#include "app/ApplicationOptionsHost.h"

#include <utility>

#include "app/Application.h"
#include "core/Device.h"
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
    DeviceQueryHooks* hooks = Installed<DeviceQueryHooks>::get();
    return hooks && hooks->isSocialConnected && hooks->isSocialConnected(network);
}

void ApplicationOptionsHost::socialConnect(const std::string& network, SocialDone done) {
    ::socialConnect(SocialTaskQueue::instance(), network, [done = std::move(done)](bool connected) {
        if (done) done(!connected, connected ? "connected" : "disconnected");
    });
}

int ApplicationOptionsHost::remoteNotificationState() {
    RemoteNotificationManager* remote = m_app.getRemoteNotifications();
    return remote ? remote->state() : -1;
}
