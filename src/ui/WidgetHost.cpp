#include "ui/WidgetHost.h"

#include "core/Command.h"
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
