#pragma once
// The application as the game model sees it. The application layer (above this one) implements
// it and installs its object at start-up; tests install a headless one. Main thread only.

#include <cstdint>

class Config;
class SchedulerTime;

class IApplication {
public:
    virtual ~IApplication();

    // The settings store; null before the application has set it up.
    virtual Config* getConfig() = 0;
    // The frame loop's timer scheduler; null when none runs.
    virtual SchedulerTime* getScheduler() = 0;
    // Seconds since 1970, read once at the start of the frame and kept for it.
    virtual std::int64_t clock() = 0;

    // The installed application; null until one is installed. Not owned by the caller.
    static IApplication* instance();
    // Installs the application (not taking ownership; null removes it); returns the previous one.
    static IApplication* install(IApplication* application);

protected:
    IApplication() = default;
    IApplication(const IApplication&) = default;
    IApplication& operator=(const IApplication&) = default;
};

// The settings store of the installed application, or null.
Config* appConfig();
