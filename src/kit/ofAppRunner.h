#pragma once
// The kit's runner: remembers the one window and the one application, and forwards the kit's
// window calls to the window. Main thread only.

#include "kit/ofTypes.h"
#include "kit/ofUtils.h"  // ofGetElapsedTimeMillis, ofGetElapsedTimef

class ofAppBaseWindow;
class ofBaseApp;

// Remembers the window (not owned; it outlives the run) and asks it for its GL context.
void ofSetupOpenGL(ofAppBaseWindow* window, int w, int h, int screenMode);
// Remembers the application (owned from here: the exit step deletes it), zeroes its pointer
// position, registers the exit step, opens the window's callbacks, seeds the random generator,
// restarts the kit clock and runs the window's loop.
void ofRunApp(ofBaseApp* app);
// The exit step: runs the exit hooks (newest first), the application's exit, deletes the
// application. Runs once; later calls do nothing. Registered with atexit by ofRunApp.
void ofExitApp();
// A hook of the exit step, run before the application is deleted (for example: stop and join
// worker threads, close the sound system).
void ofAddExitHook(void (*hook)());

ofAppBaseWindow* ofGetWindowPtr();
ofBaseApp* ofGetAppPtr();
// For tests and embedders: forget the window (the kit then answers sizes from the backend).
void ofSetWindowPtr(ofAppBaseWindow* window);

int ofGetFrameNum();
float ofGetFrameRate();
double ofGetLastFrameTime();
void ofSetFrameRate(float rate);
void ofSetWindowPosition(int x, int y);
void ofSetWindowShape(int w, int h);
void ofSetWindowTitle(const char* title);
ofPoint ofGetWindowSize();
int ofGetScreenWidth();
int ofGetScreenHeight();
int ofGetWindowMode();
void ofSetFullscreen(bool on);
void ofToggleFullscreen();
void ofHideCursor();
void ofShowCursor();
