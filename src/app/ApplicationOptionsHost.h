#pragma once
// The application's answers to the options, PIN, language and profile screens: the language
// reload, the cheat table, the profile list and the social logins. The application keeps one and
// hands it to the screens as their host's OptionsHost. Main thread only.

#include <string>
#include <vector>

#include "screens/menus/OptionsHost.h"

class Application;

class ApplicationOptionsHost : public OptionsHost {
public:
    // app not owned; it outlives the host.
    explicit ApplicationOptionsHost(Application& app) : m_app(app) {}
    ApplicationOptionsHost(const ApplicationOptionsHost&) = delete;
    ApplicationOptionsHost& operator=(const ApplicationOptionsHost&) = delete;

    void reloadLanguage() override;
    void checkCheat(const std::vector<int>& candidate, const std::vector<int>& confirming) override;
    ProfileManager* getProfiles() override;
    bool isSocialLoggedIn(const std::string& network) override;
    void socialConnect(const std::string& network, SocialDone done) override;
    void socialLogout(const std::string& network) override;
    // The remote notifications' switch; -1 when the device has none.
    int remoteNotificationState() override;

private:
    Application& m_app;
};
