#pragma once
// The interface the window drives: set-up once, then update and draw every frame, input as it
// comes. Every operation does nothing by default. Main thread only.

class ofBaseApp {
public:
    virtual ~ofBaseApp() = default;

    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}

    virtual void windowResized(int /*w*/, int /*h*/) {}

    // GLUT key codes; special keys carry 256 on top of their GLUT code (F4 260, left Alt 372).
    virtual void keyPressed(int /*key*/) {}
    virtual void keyReleased(int /*key*/) {}

    // Window pixels. A wheel step away from the user is -64, toward the user +64.
    virtual void mouseScrolled(int /*x*/, int /*step*/) {}
    virtual void mouseMoved(int /*x*/, int /*y*/) {}
    virtual void mouseDragged(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void mousePressed(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void mouseReleased(int /*x*/, int /*y*/, int /*button*/) {}
    // Called right after the positioned release.
    virtual void mouseReleased() {}

    virtual void audioReceived(float* /*input*/, int /*bufferSize*/, int /*channels*/) {}
    virtual void audioRequested(float* /*output*/, int /*bufferSize*/, int /*channels*/) {}

    // Last pointer position in window pixels, kept by the window.
    int mouseX = 0;
    int mouseY = 0;
};

// A second interface an application may have; the window finds it with a dynamic_cast.
class ofFocusListener {
public:
    virtual ~ofFocusListener() = default;
    virtual void focusLost() {}
    virtual void focusGained() {}
};
