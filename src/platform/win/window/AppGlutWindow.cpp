/*
 * Lets the base window change its mode, then reads back the resulting mode, stores it and
 * announces it.
 */
#include "platform/win/window/AppGlutWindow.h"

#include "core/Event.h"
#include "platform/win/ExternalConfig.h"

#include <cstdint>

AppGlutWindow::AppGlutWindow(ExternalConfig& config) : m_config(config) {}

void AppGlutWindow::setFullscreen(bool on) {
    ofAppGlutWindow::setFullscreen(on);
    storeWindowMode();
}

void AppGlutWindow::toggleFullscreen() {
    ofAppGlutWindow::toggleFullscreen();
    storeWindowMode();
}

void AppGlutWindow::storeWindowMode() {
    int mode = getWindowMode();
    // Modes other than OF_WINDOW are stored as false.
    m_config.setBool("Windowed", mode == OF_WINDOW);
    sendNamedEvent("e_change_window_mode", 0, toEventParam(&mode));
}
