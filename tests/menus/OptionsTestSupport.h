#pragma once
// The options screens' fixture: the standard widgets, the element icons, a host that records the
// language reloads, cheat checks and social connects, and message boxes whose result the test sets.

#include <string>
#include <thread>
#include <vector>

#include "EventRecorder.h"
#include "MenuTestSupport.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "screens/main/ElementIconClasses.h"
#include "screens/menus/MenuClasses.h"
#include "screens/menus/OptionsHost.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/KButton.h"
#include "ui/LayoutManager.h"

namespace zs::test {

class RecordingOptionsHost : public OptionsHost {
public:
    void reloadLanguage() override { ++reloads; }
    void checkCheat(const std::vector<int>& candidate, const std::vector<int>& confirming) override {
        cheats.push_back(join(candidate) + "/" + join(confirming));
    }
    ProfileManager* getProfiles() override { return profiles; }
    int remoteNotificationState() override { return remoteState; }
    bool isSocialLoggedIn(const std::string& network) override { return loggedIn == network; }
    void socialLogout(const std::string& network) override { logouts.push_back(network); }
    // Keeps the callback instead of calling it, so the test decides when, and on which thread, the
    // connect finishes. A second connect replaces a callback still held.
    void socialConnect(const std::string& network, SocialDone done) override {
        connects.push_back(network);
        pending = std::move(done);
    }
    static std::string join(const std::vector<int>& values) {
        std::string out;
        for (int v : values) out += std::to_string(v);
        return out;
    }

    int reloads = 0;
    std::vector<std::string> cheats, logouts, connects;
    SocialDone pending;
    ProfileManager* profiles = nullptr;  // not owned
    int remoteState = -1;
    std::string loggedIn;
};

class OptionsFixture : public BasicWidgetFixture {
protected:
    OptionsFixture() {
        ScreenScaler::instance().setDesignSize(1024, 768);
        registerContainerWidgetClasses();
        registerElementIconClasses(Factory::instance());
        registerMenuWidgetClasses(Factory::instance());
        registerMenuLayoutClasses(Factory::instance());
        host.layouts = &layouts;
        host.options = &options;
        CommandRegistry::instance().registerHandler("", &application);
    }
    // The registry was given the address of a member, so the handler must be unregistered here,
    // before the members are destroyed.
    ~OptionsFixture() override { CommandRegistry::instance().unregisterHandler("", &application); }
    Config& config() { return *app.getConfig(); }
    std::string setting(const char* key) { return config().getString(key); }
    // The layout switches asked for since the last call.
    std::vector<std::string> switches() {
        std::vector<std::string> out;
        out.swap(app.layouts);
        return out;
    }
    std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        // An unused second caption leaves a trailing slash, as in "0 PINCODE_WRONG_CODE DISMISS/".
        for (const auto& b : app.boxes) out.push_back(std::to_string(b.dialogId) + " " + b.textKey + " " + b.caption1 + "/" + b.caption2);
        app.boxes.clear();
        return out;
    }
    // Clicks the button as the player does: its delegate hears it.
    static void clickButton(Widget* root, const std::string& name) {
        auto* button = dynamic_cast<KButton*>(root->findChild(name, true));
        // A failed ASSERT leaves this helper only; the calling test goes on after the failure is
        // recorded.
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    RecordingHandler application;
    RecordingOptionsHost options;
    LayoutManager layouts{&host};
    FakeBoxes boxes;
};

}  // namespace zs::test
