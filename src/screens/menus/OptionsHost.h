#pragma once
// What the options, PIN, language and profile screens ask of the application above them: the
// language reload, the debug cheat table, the profile list, the remote-notification state and
// the social-network logins. The application implements it and hands its object to the screens
// through their host (WidgetHost::service<OptionsHost>); without one, each call answers as a program
// without that part. Main thread only, except where a call says otherwise.

#include <functional>
#include <string>
#include <vector>

#include "ui/WidgetHost.h"

class ProfileManager;

class OptionsHost {
public:
    // The selection that packs to the cheat table's trigger code: what the options screen hands
    // the checker as confirmation.
    static std::vector<int> cheatTriggerSelection() { return {3, 3, 3, 3}; }

    // Finishes a social connect: failed, and the connection's status text ("disconnected" ...).
    // May be called on the thread that ran the request.
    using SocialDone = std::function<void(bool failed, const std::string& status)>;

    virtual ~OptionsHost() = default;

    // Reloads the texts and substitutions of the language the setting "options_language" names,
    // the quotes and messages, then the glyph map and the fonts.
    virtual void reloadLanguage() = 0;
    // The debug cheat table's check: runs the candidate's action when the confirming selection
    // packs to the trigger code.
    virtual void checkCheat(const std::vector<int>& candidate, const std::vector<int>& confirming) = 0;
    // The profile list; null before the application made it.
    virtual ProfileManager* getProfiles() = 0;
    // The remote-notification manager's state (2 on, 0 off); -1 when there is no manager.
    virtual int remoteNotificationState() { return -1; }
    // The network ("facebook", "twitter", "googleplus") has a stored login.
    virtual bool isSocialLoggedIn(const std::string& /*network*/) { return false; }
    virtual void socialLogout(const std::string& /*network*/) {}
    // Starts a connect; done runs once it finishes, perhaps on another thread.
    virtual void socialConnect(const std::string& /*network*/, SocialDone done) {
        if (done) done(true, "disconnected");
    }

protected:
    OptionsHost() = default;
    OptionsHost(const OptionsHost&) = default;
    OptionsHost& operator=(const OptionsHost&) = default;
};

// The options host of a widget host; null without either. Not owned by the caller.
inline OptionsHost* optionsHost(WidgetHost* host) {
    return widgetService<OptionsHost>(host);
}
