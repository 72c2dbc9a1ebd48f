#pragma once
// The application as the game model needs it: the settings store, the frame's scheduler and
// clock, the data folder, the message board and the goods and notifications of the layers above.
// The application layer (above this one) implements it and installs its object at start-up
// (Installed<IApplication>); tests install zs::test::HeadlessApplication. What the game model asks
// of the interface (boxes, layouts, sounds) is IAppInterface. Main thread only.

#include <cstdint>
#include <string>

#include "core/Installed.h"

class Config;
class SchedulerTime;
class MessageBoard;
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
    virtual MessageBoard* getMessageBoard() = 0;
    // The goods of the economy (the shop's manager); null before the application made it.
    virtual ICommodityManager* getCommodityManager() = 0;
    // The player's notification log; null before the application made it.
    virtual INotificationManager* getNotificationManager() = 0;

    // The installed application; null until one is installed. Not owned by the caller.
    static IApplication* instance() { return Installed<IApplication>::get(); }

protected:
    IApplication() = default;
    IApplication(const IApplication&) = default;
    IApplication& operator=(const IApplication&) = default;
};

// The settings store of the installed application, or null.
Config* appConfig();
