#pragma once
// The window interface of the kit. The base answers 0, the origin or nothing; the GLUT window
// implements every operation.

#include "kit/ofTypes.h"

class ofBaseApp;

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1, OF_GAME_MODE = 2 };

class ofAppBaseWindow {
public:
    virtual ~ofAppBaseWindow() = default;

    virtual void setupOpenGL(int /*w*/, int /*h*/, int /*screenMode*/) {}
    virtual void initializeWindow() {}
    virtual void runAppViaInfiniteLoop(ofBaseApp* /*app*/) {}

    virtual void hideCursor() {}
    virtual void showCursor() {}
    virtual void setWindowPosition(int /*x*/, int /*y*/) {}
    virtual void setWindowShape(int /*w*/, int /*h*/) {}

    virtual int getFrameNum() { return 0; }
    virtual float getFrameRate() { return 0; }
    virtual double getLastFrameTime() { return 0; }
    virtual ofPoint getWindowPosition() { return {}; }
    virtual ofPoint getWindowSize() { return {}; }
    virtual ofPoint getScreenSize() { return {}; }

    virtual void setFrameRate(float /*rate*/) {}
    virtual void setWindowTitle(const char* /*title*/) {}
    virtual int getWindowMode() { return 0; }
    virtual void setFullscreen(bool /*on*/) {}
    virtual void toggleFullscreen() {}
    virtual void enableSetupScreen() {}
    virtual void disableSetupScreen() {}
    virtual void iconify() {}
};
