#pragma once
// The main menu ("LayoutMainMenu"): its buttons and animations are layout data; the screen is the
// delegate of every button in its tree, asks the server for the player's rewards each time it is
// shown, and turns clicks into bus events (or opens the update page). What follows a click
// (play, share, leave) belongs to the listeners of those events. Main thread only.

#include <string>
#include <vector>

#include "ui/KButton.h"
#include "ui/Layout.h"

class Networking;

class LayoutMainMenu : public Layout, public KButtonDelegate {
public:
    LayoutMainMenu() = default;

    void willAppear() override;
    // Deliberately nothing: neither the appeared flag nor the children's didAppear.
    void didAppear() override {}
    // Handles no command.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void buttonClicked(KButton* button) override;

    // The networking object the reward requests go to: the host's (the application's online
    // feature); not owned, null (or no host) sends none.
    static Networking* networking(WidgetHost* host);
};
