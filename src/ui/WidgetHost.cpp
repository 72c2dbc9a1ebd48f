#include "ui/WidgetHost.h"

#include "core/Command.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/IApplication.h"
#include "core/Services.h"

std::string widgetLayoutPath(const std::string& fileName) {
    WidgetHost* host = WidgetHost::instance();
    return host ? host->getLayoutPath(fileName) : fileName;
}

ofPoint widgetMousePosition() {
    WidgetHost* host = WidgetHost::instance();
    return host ? host->getMousePosition() : ofPoint();
}

const Services* widgetServices() {
    WidgetHost* host = WidgetHost::instance();
    return host ? host->services() : nullptr;
}

CommandRegistry& widgetCommands() {
    const Services* services = widgetServices();
    return services && services->commands ? *services->commands : CommandRegistry::instance();
}

EventManager& widgetEvents() {
    const Services* services = widgetServices();
    return services && services->events ? *services->events : EventManager::instance();
}

MessageBoard* widgetBoard() {
    if (const Services* services = widgetServices(); services && services->board) return services->board;
    IApplication* app = IApplication::instance();
    return app ? app->getMessageBoard() : nullptr;
}

Config* widgetSettings() {
    if (const Services* services = widgetServices(); services && services->settings) return services->settings();
    IApplication* app = IApplication::instance();
    return app ? app->getConfig() : nullptr;
}

Device* widgetDevice() {
    if (const Services* services = widgetServices(); services && services->device) return services->device();
    return getDevice();
}

std::int64_t widgetClock() {
    if (const Services* services = widgetServices(); services && services->clock) return services->clock();
    IApplication* app = IApplication::instance();
    return app ? app->clock() : 0;
}
