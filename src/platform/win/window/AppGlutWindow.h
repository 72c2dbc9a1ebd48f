#pragma once
// The program's window: every change of the window mode is stored as "Windowed" and announced
// with "e_change_window_mode" (first parameter 0, second a pointer to the int mode, valid only
// during delivery).

#include "platform/win/window/ofAppGlutWindow.h"

class ExternalConfig;

class AppGlutWindow : public ofAppGlutWindow {
public:
    // config: where "Windowed" is kept (not owned).
    explicit AppGlutWindow(ExternalConfig& config);

    void setFullscreen(bool on) override;
    void toggleFullscreen() override;
    void storeWindowMode();

private:
    ExternalConfig& m_config;
};
