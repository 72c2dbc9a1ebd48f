/*
 * Translates button names into bus events and leaves the reaction to the listeners; the update
 * page is the exception and is opened directly. Showing the menu makes it the delegate of its
 * buttons, which is what brings the clicks to buttonClicked, where a name that matches no branch
 * does nothing.
 */
#include "screens/menus/LayoutMainMenu.h"

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/Installed.h"
#include "ui/WidgetHost.h"
#include "online/net/Networking.h"

Networking* LayoutMainMenu::networking(WidgetHost* host) {
    return widgetService<Networking>(host);
}

void LayoutMainMenu::willAppear() {
    Layout::willAppear();
    setButtonDelegate(this, true);
    if (Networking* net = networking(host())) net->requestReward();
}

bool LayoutMainMenu::handleCommand(const std::string& /*name*/, const std::vector<std::string>& /*params*/) {
    return false;
}

void LayoutMainMenu::buttonClicked(KButton* button) {
    if (!button) return;
    const std::string& name = button->getName();
    // The cast fixes which base address is sent. With two bases, a Layout pointer and a
    // KButtonDelegate pointer to this object can differ, so a listener must turn the value back
    // into a Layout pointer.
    const EventParam self = toEventParam(static_cast<Layout*>(this));
    if (name == "play") {
        // An animation controller listening to "collapse" runs the command named in the list.
        const std::vector<std::string> command{"play"};
        sendTextListEvent(widgetEvents(), "collapse", self, command);
    } else if (name == "update") {
        Config* config = widgetSettings();
        const std::string url = config ? config->getString(cfg::kSocialNetUpdateUrl) : std::string();
        // Without settings or a stored address the click has no effect.
        if (url.empty()) return;
        if (Device* device = widgetDevice()) device->openUrl(url);
    } else if (name == "facebook") {
        sendNamedEvent(widgetEvents(), kEventFacebookClick, self, 0);
    } else if (name == "twitter") {
        sendNamedEvent(widgetEvents(), kEventTwitterClick, self, 0);
    } else if (name == "googleplus") {
        sendNamedEvent(widgetEvents(), kEventGoogleplusClick, self, 0);
    } else if (name == "exit") {
        sendNamedEvent(widgetEvents(), kEventApplicationExit, self, 0);
    }
}
