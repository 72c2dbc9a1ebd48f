// The window's callbacks without a GL context: what reaches the application, and when.

#include "platform/win/window/ofAppGlutWindow.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ofBaseApp.h"

namespace {

// Calls the window's static GLUT callbacks directly, with no main loop running, and has the
// application write each call it receives into one list of texts. Comparing the whole list checks
// arguments, order and the absence of further calls at once. The pointer handlers leave out their
// coordinates, since neither test expects them to be called.
struct RecordingApp : ofBaseApp, ofFocusListener {
    std::vector<std::string> calls;
    void keyPressed(int key) override { calls.push_back("down " + std::to_string(key)); }
    void keyReleased(int key) override { calls.push_back("up " + std::to_string(key)); }
    void mouseScrolled(int x, int step) override { calls.push_back("scroll " + std::to_string(x) + " " + std::to_string(step)); }
    void mouseMoved(int, int) override { calls.push_back("moved"); }
    void mousePressed(int, int, int) override { calls.push_back("pressed"); }
    void mouseReleased(int, int, int) override { calls.push_back("released"); }
    void windowResized(int w, int h) override { calls.push_back("resized " + std::to_string(w) + "x" + std::to_string(h)); }
    void focusLost() override { calls.push_back("lost"); }
    void focusGained() override { calls.push_back("gained"); }
};

}  // namespace

TEST(ofAppGlutWindow, BeforeTheFirstFrameKeysAndTheWheelArriveButPointerEventsDoNot) {
    ofAppGlutWindow window;
    RecordingApp app;
    window.setApp(&app);
    ofAppGlutWindow::onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
    ofAppGlutWindow::onPassiveMotion(10, 10);
    ofAppGlutWindow::onMotion(10, 10);
    ofAppGlutWindow::onKeyboard('a', 0, 0);
    ofAppGlutWindow::onKeyboardUp('a', 0, 0);
    ofAppGlutWindow::onSpecial(GLUT_KEY_F4, 0, 0);
    ofAppGlutWindow::onSpecialUp(GLUT_KEY_ALT_R, 0, 0);
    ofAppGlutWindow::onMouseWheel(0, 1, 30, 40);
    ofAppGlutWindow::onMouseWheel(0, -1, 31, 40);
    ofAppGlutWindow::onReshape(800, 600);
    // Special keys arrive as GLUT's code plus 256: F4 is 4 and gives 260, right Alt is 117 and
    // gives 373. The wheel's direction is turned round and scaled, 1 to -64 and -1 to 64, and only
    // the pointer's x is passed on.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"down 97", "up 97", "down 260", "up 373", "scroll 30 -64",
                                                   "scroll 31 64", "resized 800x600"}));
    // The dropped pointer events must not move the stored position either, and the wheel at x 30
    // leaves it alone too.
    EXPECT_EQ(app.mouseX, 0);
    EXPECT_EQ(window.getWindowSize(), ofPoint(800, 600));
    // The window was declared first and so outlives the application; it must not keep a pointer to
    // it.
    window.setApp(nullptr);
}

TEST(ofAppGlutWindow, EachFocusChangeIsPrintedOnceAndReachesTheFocusListener) {
    ofAppGlutWindow window;
    RecordingApp app;
    window.setApp(&app);
    EXPECT_FALSE(window.hasFocus());  // no frame runs until the window is first seen
    testing::internal::CaptureStdout();
    ofAppGlutWindow::onWindowStatus(GLUT_FULLY_RETAINED);
    ofAppGlutWindow::onWindowStatus(GLUT_PARTIALLY_RETAINED);  // still visible: no change
    ofAppGlutWindow::onWindowStatus(GLUT_FULLY_COVERED);
    ofAppGlutWindow::onWindowStatus(GLUT_HIDDEN);
    ofAppGlutWindow::onWindowStatus(GLUT_FULLY_RETAINED);
    std::string printed = testing::internal::GetCapturedStdout();
    // Five status calls make three changes. The number in brackets goes up with each change and
    // not with each call, so the repeated visible and hidden states leave no gap.
    EXPECT_EQ(printed, "focus: visible [0]\nfocus: lost [1]\nfocus: visible [2]\n");
    EXPECT_EQ(app.calls, (std::vector<std::string>{"gained", "lost", "gained"}));
    EXPECT_TRUE(window.hasFocus());
    window.setApp(nullptr);
}
