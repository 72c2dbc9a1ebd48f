/*
 * Gives widgets one way to reach the application, in two layers. The member functions forward to
 * the interface in m_face and do nothing, or return an empty name, while it is null. The free
 * functions accept a null host: most look in the host's Services first, and several then fall back
 * on a process-wide object. Nothing is cached here, so a changed face or service counts from the
 * next call.
 */
#include "ui/WidgetHost.h"

#include "core/Command.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/Services.h"
#include "render/FontManager.h"

void WidgetHost::switchLayout(const std::string& layout, const std::string& animation) {
    if (IAppInterface* ui = m_face) ui->switchLayout(layout, animation);
}

void WidgetHost::showMessageBox(DialogDelegate* delegate, int dialogId, const std::string& textKey,
                                const std::string& caption1, const std::string& caption2) {
    if (IAppInterface* ui = m_face) ui->showMessageBox(delegate, dialogId, textKey, caption1, caption2);
}

void WidgetHost::showLayoutMessageBox(const std::string& layoutPath, DialogDelegate* delegate, int dialogId,
                                      const std::string& textKey, const std::string& caption1,
                                      const std::string& caption2) {
    if (IAppInterface* ui = m_face)
        ui->showLayoutMessageBox(layoutPath, delegate, dialogId, textKey, caption1, caption2);
}

void WidgetHost::playSound(const std::string& name) {
    if (IAppInterface* ui = m_face) ui->playSound(name);
}

std::string WidgetHost::getCurrentLayoutName() {
    return m_face ? m_face->getCurrentLayoutName() : std::string();
}

// Without a host the name passes through unchanged and is used as the path itself.
std::string widgetLayoutPath(WidgetHost* host, const std::string& fileName) {
    return host ? host->getLayoutPath(fileName) : fileName;
}

ofPoint widgetMousePosition(WidgetHost* host) {
    return host ? host->getMousePosition() : ofPoint();
}

const Services* widgetServices(const WidgetHost* host) {
    return host ? host->services() : nullptr;
}

// Returns a reference, so there must be a registry in every case: a missing host, missing services
// or an empty commands entry all lead to the process's instance. widgetEvents follows the same
// pattern.
CommandRegistry& widgetCommands(const WidgetHost* host) {
    const Services* services = widgetServices(host);
    return services && services->commands ? *services->commands : CommandRegistry::instance();
}

EventManager& widgetEvents(const WidgetHost* host) {
    const Services* services = widgetServices(host);
    return services && services->events ? *services->events : EventManager::instance();
}

// Services that exist but hold no board are treated like no services, and the installed
// application is asked next.
MessageBoard* widgetBoard(const WidgetHost* host) {
    if (const Services* services = widgetServices(host); services && services->board) return services->board;
    IApplication* app = IApplication::instance();
    return app ? app->getMessageBoard() : nullptr;
}

// Has no process-wide fallback, so callers must be ready for null even while an application is
// installed.
SchedulerTime* widgetScheduler(const WidgetHost* host) {
    const Services* services = widgetServices(host);
    return services ? services->scheduler : nullptr;
}

Config* widgetSettings(const WidgetHost* host) {
    // The settings entry is something to call, not the object itself. The test only asks whether
    // it is set; once it is, its answer is returned even when null, without trying the
    // application. The device and the clock below work the same way.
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
    // Zero can mean that no clock was found, so it is not proof of a real time.
    return app ? app->clock() : 0;
}

// This and the next two lookups go through the registry of offered services, not through Services.
GameFlow* widgetGameFlow(WidgetHost* host) { return widgetService<GameFlow>(host); }

TextImageSource* widgetTextImages(WidgetHost* host) { return widgetService<TextImageSource>(host); }

ScalingFont* widgetFont(WidgetHost* host, const std::string& name) {
    FontManager* fonts = widgetService<FontManager>(host);
    return fonts ? fonts->getFont(name) : nullptr;
}
