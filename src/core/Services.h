#pragma once
// The shared services of the program, as one plain struct: the application fills it once, before
// it builds its features, and hands it to each feature at construction and to widget trees through
// their host (WidgetHost::services). Nothing here owns anything.
//
// The pointers name objects that outlive every holder of the struct (the application makes its
// own, the main-thread queue, the bus, the command registry and the class factory among them,
// before its features and lets them go after). The settings store and the device are read through
// their functions at each use: set-up makes the store anew, and a test may install another device.
// Main thread only, except mainThread->post and the functions marked otherwise.

#include <cstdint>
#include <functional>
#include <string>

class CommandRegistry;
class Config;
class Device;
class EventManager;
class Factory;
class IAppInterface;
class MainThreadQueue;
class MessageBoard;
class SchedulerTime;

struct Services {
    // The settings store; null before set-up made one.
    std::function<Config*()> settings;
    EventManager* events = nullptr;
    CommandRegistry* commands = nullptr;
    Factory* classes = nullptr;
    MessageBoard* board = nullptr;
    // The frame's timers.
    SchedulerTime* scheduler = nullptr;
    // Work handed to the main thread from any other.
    MainThreadQueue* mainThread = nullptr;
    // The installed device; null when none is. Any thread.
    std::function<Device*()> device;
    // The frame's clock: wall seconds, read once a frame. Any thread.
    std::function<std::int64_t()> clock;
    // A file of the game data ("shop/commodities.xml" -> "<data folder>/data/shop/commodities.xml").
    std::function<std::string(const std::string&)> contentPath;
    // A save file of the current profile.
    std::function<std::string(const std::string&)> savePath;
    // The interface's face (message boxes, layout switches, sounds), for the features to hand to
    // the model objects they make; null for none (their boxes and sounds are then left out).
    IAppInterface* face = nullptr;

    Config* config() const { return settings ? settings() : nullptr; }
    Device* currentDevice() const { return device ? device() : nullptr; }
    std::int64_t now() const { return clock ? clock() : 0; }
};
