#pragma once
// What the platform application object drives every frame: the application's set-up, update,
// draw and input, in design coordinates. The application object implements it (through an
// adapter in this folder); until one is given, the platform application draws its test pattern.
// Main thread only.

#include <map>
#include <string>

#include "kit/ofTypes.h"

class AppFrame {
public:
    virtual ~AppFrame() = default;

    // Before setup: whether the application's load asks for the remote configuration.
    virtual void setRemoteConfig(bool /*on*/) {}
    virtual void setup() {}
    // ms since the previous update, not clamped
    virtual void update(double /*dtMs*/) {}
    virtual void draw() {}

    virtual void keyPressed(int /*key*/) {}
    virtual void keyReleased(int /*key*/) {}
    // True while a focused text field takes the typed keys, so that the platform's own letter
    // keys ("q" for the invitation) are typed rather than acted on.
    virtual bool typingInField() { return false; }
    // Points in design units.
    virtual void touchBegan(const ofPoint& /*point*/) {}
    virtual void touchMoved(const ofPoint& /*point*/) {}
    virtual void touchDragged(const ofPoint& /*point*/) {}
    virtual void touchEnded(const ofPoint& /*point*/) {}
    virtual void touchesBegan(const std::map<int, ofPoint>& /*touches*/) {}
    // The wheel: x and the step, both converted as one point.
    virtual void scrolled(const ofPoint& /*point*/) {}
    virtual void back() {}
    virtual void handleCommand(const std::string& /*name*/) {}

    // Stops and joins every worker thread the application runs. Called once on the main thread,
    // after the main loop ended and before the application is deleted.
    virtual void stopWorkers() {}

    virtual void focusLost() {}
    virtual void focusGained() {}
};
