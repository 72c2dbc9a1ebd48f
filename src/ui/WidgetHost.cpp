#include "ui/WidgetHost.h"

#include "core/Command.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/IApplication.h"
#include "core/Services.h"
#include "render/FontManager.h"

std::string widgetLayoutPath(WidgetHost* host, const std::string& fileName) {
    return host ? host->getLayoutPath(fileName) : fileName;
}

ofPoint widgetMousePosition(WidgetHost* host) {
    return host ? host->getMousePosition() : ofPoint();
}

const Services* widgetServices(const WidgetHost* host) {
    return host ? host->services() : nullptr;
}

CommandRegistry& widgetCommands(const WidgetHost* host) {
    const Services* services = widgetServices(host);
    return services && services->commands ? *services->commands : CommandRegistry::instance();
}

EventManager& widgetEvents(const WidgetHost* host) {
    const Services* services = widgetServices(host);
    return services && services->events ? *services->events : EventManager::instance();
}

MessageBoard* widgetBoard(const WidgetHost* host) {
    if (const Services* services = widgetServices(host); services && services->board) return services->board;
    IApplication* app = IApplication::instance();
    return app ? app->getMessageBoard() : nullptr;
}

Config* widgetSettings(const WidgetHost* host) {
    if (const Services* services = widgetServices(host); services && services->settings) return services->settings();
    IApplication* app = IApplication::instance();
    return app ? app->getConfig() : nullptr;
}

Device* widgetDevice(const WidgetHost* host) {
    if (const Services* services = widgetServices(host); services && services->device) return services->device();
    return getDevice();
}

std::int64_t widgetClock(const WidgetHost* host) {
    if (const Services* services = widgetServices(host); services && services->clock) return services->clock();
    IApplication* app = IApplication::instance();
    return app ? app->clock() : 0;
}

GameFlow* widgetGameFlow(WidgetHost* host) { return host ? host->gameFlow() : nullptr; }

TextImageSource* widgetTextImages(WidgetHost* host) { return host ? host->getTextImages() : nullptr; }

ScalingFont* widgetFont(WidgetHost* host, const std::string& name) {
    FontManager* fonts = host ? host->getFontManager() : nullptr;
    return fonts ? fonts->getFont(name) : nullptr;
}
