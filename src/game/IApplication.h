#pragma once
// The application as the game model sees it. The application layer (above this one) implements
// it and installs its object at start-up; tests install a headless one. Main thread only.
//
// The operations with a body are services of layers that a program may lack; their defaults are
// what such a program does (nothing, or null).

#include <cstdint>
#include <string>

#include "core/Installed.h"

class Config;
class SchedulerTime;
class MessageBoard;
class DialogDelegate;
class ICommodityManager;
class INotificationManager;

class IApplication {
public:
    virtual ~IApplication();

    // The settings store; null before the application has set it up.
    virtual Config* getConfig() = 0;
    // The frame loop's timer scheduler; null when none runs.
    virtual SchedulerTime* getScheduler() = 0;
    // Seconds since 1970, read once at the start of the frame and kept for it.
    virtual std::int64_t clock() = 0;
    // The data folder followed by the name ("/" put in front of a name without one).
    virtual std::string getDataPath(const std::string& name) = 0;
    // The application's named message queues; null when there is none.
    virtual MessageBoard* getMessageBoard() { return nullptr; }

    // A box of the default message-box layout, queued for showing. delegate may be null (nobody
    // hears the box); captions are text keys, an empty second caption gives a one-button box.
    virtual void showMessageBox(DialogDelegate* /*delegate*/, int /*dialogId*/, const std::string& /*textKey*/,
                                const std::string& /*caption1*/, const std::string& /*caption2*/) {}
    // The same with a box built from the layout file, shown on the current layout.
    virtual void showLayoutMessageBox(const std::string& /*layoutPath*/, DialogDelegate* /*delegate*/,
                                      int /*dialogId*/, const std::string& /*textKey*/,
                                      const std::string& /*caption1*/, const std::string& /*caption2*/) {}
    // Hands the layout to the layout switcher; "back" goes back. animation "" for none.
    virtual void switchLayout(const std::string& /*layout*/, const std::string& /*animation*/) {}
    // Moves the episode's "firstShowPlanet" flag into the application's properties.
    virtual void consumeFirstShowPlanet(const std::string& /*gameName*/) {}
    // Plays one variant of the interface sound when sounds are on.
    virtual void playSound(const std::string& /*name*/) {}
    // Starts loading the image in the background (the reaction background).
    virtual void loadImageInBackground(const std::string& /*name*/) {}
    // Deletes the layouts that nothing uses.
    virtual void purgeIdleLayouts() {}
    // Shows the next fullscreen promotion of the playlist, when there is one.
    virtual void showFullscreenPromo() {}
    virtual ICommodityManager* getCommodityManager() { return nullptr; }
    virtual INotificationManager* getNotificationManager() { return nullptr; }
    // The application's sound and voice switches and the music manager's application flag.
    virtual void setSoundSwitches(bool /*sound*/, bool /*voice*/, bool /*music*/) {}
    // The widget name of the layout shown now; "" when there is none (or no layout manager).
    virtual std::string getCurrentLayoutName() { return {}; }
    // The widget name of a layout the layout events carry; "" for null or an unknown one.
    virtual std::string getLayoutName(const void* /*layout*/) { return {}; }
    // Closes every dialog shown, telling their delegates as a normal close does; false when
    // none was shown.
    virtual bool closeAllDialogs() { return false; }

    // The installed application (Installed<IApplication>); null until one is installed. Not
    // owned by the caller.
    static IApplication* instance() { return Installed<IApplication>::get(); }

protected:
    IApplication() = default;
    IApplication(const IApplication&) = default;
    IApplication& operator=(const IApplication&) = default;
};

// The settings store of the installed application, or null.
Config* appConfig();
