/*
 * Drives WinZSApp without a real window and checks what comes out of it: calls on its AppFrame,
 * calls on its WindowCalls and the device it installs. The two recorders turn calls into lines of
 * text, so one comparison covers what was called, with which values and in which order. Held keys
 * are remembered by the app between calls, which makes the order of presses and releases part of
 * each key test. The installed device and the ScreenScaler are shared by the whole process, so the
 * tests restore or reset them.
 */
#include "platform/win/window/WinZSApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventRecorder.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Installed.h"
#include "game/Pentagram.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "platform/win/WinDevice.h"
#include "render/ScreenScaler.h"
#include "support/FakeClock.h"
#include "support/MemoryDevice.h"

namespace {

// What the application frame was told, one line each.
struct RecordingFrame : AppFrame {
    // Belongs to the test and has to outlive the frame, whose destructor still writes a line to
    // it.
    std::vector<std::string>* log;
    explicit RecordingFrame(std::vector<std::string>* out) : log(out) {}
    static std::string pt(const ofPoint& p) {
        char text[64];
        // %g drops trailing zeros, so a half-scaled 100,50 reads "50,25" in the expected lines.
        std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
        return text;
    }
    void setup() override { log->push_back("setup"); }
    // The fraction is cut off: 16.7 ms would be logged as "update 16".
    void update(double dt) override { log->push_back("update " + std::to_string(static_cast<int>(dt))); }
    void draw() override { log->push_back("draw"); }
    void keyPressed(int key) override { log->push_back("down " + std::to_string(key)); }
    void keyReleased(int key) override { log->push_back("up " + std::to_string(key)); }
    // Set by a test to play a focused text field. The question itself is not logged, so the
    // expected lines don't depend on how often the app asks.
    bool typing = false;
    bool typingInField() override { return typing; }
    void touchBegan(const ofPoint& p) override { log->push_back("began " + pt(p)); }
    void touchMoved(const ofPoint& p) override { log->push_back("moved " + pt(p)); }
    void touchDragged(const ofPoint& p) override { log->push_back("dragged " + pt(p)); }
    void touchEnded(const ofPoint& p) override { log->push_back("ended " + pt(p)); }
    // One line per touch in rising order of id, as the map is sorted; an empty map leaves no
    // trace.
    void touchesBegan(const std::map<int, ofPoint>& t) override {
        for (const auto& [id, p] : t) log->push_back("touches " + std::to_string(id) + ":" + pt(p));
    }
    void scrolled(const ofPoint& p) override { log->push_back("scrolled " + pt(p)); }
    void back() override { log->push_back("back"); }
    void handleCommand(const std::string& name) override { log->push_back("command " + name); }
    void focusLost() override { log->push_back("lost"); }
    void focusGained() override { log->push_back("gained"); }
    void stopWorkers() override { log->push_back("stop workers"); }
    ~RecordingFrame() override { log->push_back("deleted"); }
};

struct RecordingWindowCalls : WinZSApp::WindowCalls {
    std::vector<std::string> calls;
    void fullScreen() override { calls.push_back("fullscreen"); }
    void leaveFullScreen() override { calls.push_back("leave"); }
    void reshape(int w, int h) override { calls.push_back("reshape " + std::to_string(w) + "x" + std::to_string(h)); }
    void position(int x, int y) override { calls.push_back("position " + std::to_string(x) + "," + std::to_string(y)); }
};

class WinZSAppTest : public ::testing::Test {
protected:
    WinZSAppTest() {
        // A design size set by an earlier test would otherwise change how this one converts
        // positions and leaves full screen.
        ScreenScaler::resetInstance();
        app.setWindowSize(1366, 768);
    }
    ~WinZSAppTest() override { ScreenScaler::resetInstance(); }

    // The log and the window calls are declared before the app and so destroyed after it. The
    // app's end deletes the frame, which still writes to the log, and the app was given a plain
    // pointer to the window calls.
    std::vector<std::string> log;
    RecordingWindowCalls windowCalls;
    zs::test::FakeClock clock;
    WinZSApp app{std::make_unique<RecordingFrame>(&log), &windowCalls};
};

}  // namespace

TEST_F(WinZSAppTest, SetupMakesAndInstallsTheDeviceThenTheFrameTimeIsMeasuredBetweenUpdates) {
    zs::test::EventRecorder resized{kEventScreenResized};
    app.setup();
    ASSERT_NE(app.device(), nullptr);
    EXPECT_EQ(getDevice(), app.device());
    EXPECT_EQ(resized.count(), 1);  // the first size (before set-up) sent nothing, set-up's does
    // The clock has not moved since the fixture was built, so the first update reports the 40 ms
    // after set-up and the second reports 17, not the sum of 57.
    clock.advanceMillis(40);
    app.update();
    clock.advanceMillis(17);
    app.update();
    EXPECT_DOUBLE_EQ(app.lastFrameTime(), 17.0);
    EXPECT_EQ(log, (std::vector<std::string>{"setup", "update 40", "update 17"}));
    app.setWindowSize(800, 600);
    EXPECT_EQ(resized.count(), 2);
    EXPECT_EQ(app.width(), 800);
}

TEST_F(WinZSAppTest, DestroyingTheAppUninstallsItsDevice) {
    zs::test::MemoryDevice earlier;
    Installed<Device>::Scope scope(&earlier);
    {
        WinZSApp other;
        other.setup();
        EXPECT_NE(getDevice(), &earlier);
        other.setup();  // a second set-up replaces its own device
        EXPECT_EQ(getDevice(), other.device());
    }
    // After two set-ups the device from before must be back, not the one from the app's first
    // set-up.
    EXPECT_EQ(getDevice(), &earlier);
}

TEST_F(WinZSAppTest, TheEditionChosenBeforeSetupIsWhatTheDeviceAndTheLightMeterAnswer) {
    const struct {
        int edition;
        int gameType;
        bool light;
    } rows[] = {{0, 4, false}, {4, 4, false}, {16, 16, true}};  // 0: left as it is
    // A new app for each row, since the edition has to be chosen before set-up. The row that
    // chooses none must answer the same as the row for 4.
    for (const auto& r : rows) {
        WinZSApp other;
        if (r.edition != 0) other.setGameType(r.edition);
        other.setup();
        ASSERT_NE(getDevice(), nullptr);
        EXPECT_EQ(getDevice()->getGameType(), r.gameType) << r.edition;
        EXPECT_EQ(getDevice()->getInitialGameType(), r.gameType) << r.edition;
        EXPECT_EQ(Pentagram::isLightSystemOn(), r.light) << r.edition;
    }
}

TEST_F(WinZSAppTest, PointerPositionsReachTheFrameInDesignUnits) {
    ScreenScaler& scaler = ScreenScaler::instance();
    scaler.setDesignSize(683, 384);  // half the window: every window pixel is half a design unit
    scaler.update();
    app.mouseMoved(100, 50);
    app.mouseDragged(200, 100, 2);
    app.mousePressed(10, 20, 0);
    app.mousePressed(10, 20, 2);  // any other button: touch number 1
    app.mouseReleased(30, 40, 2);
    app.mouseScrolled(300, -64);  // the step is converted with x as one point
    // Both axes shrink by the same factor, 1366 / 683 = 768 / 384 = 2, so 100,50 becomes 50,25
    // with no border to subtract. Button 2 goes down as touch 1 but comes up as a plain "ended"
    // without a number.
    EXPECT_EQ(log, (std::vector<std::string>{"moved 50,25", "dragged 100,50", "began 5,10", "touches 1:5,10",
                                             "ended 15,20", "scrolled 150,-32"}));
}

TEST_F(WinZSAppTest, ModifierKeysAlsoArriveAsTheirOwnCodes) {
    // The first column is the code passed in, the second the extra code that follows it. The log
    // shows both in decimal: 368 gives "down 368" and then "down 2305", which is 0x901.
    const int keys[][2] = {{368, 0x901}, {369, 0x902}, {370, 0x301}, {371, 0x302}, {372, 0x501}, {373, 0x502}};
    for (const auto& k : keys) {
        log.clear();
        app.keyPressed(k[0]);
        app.keyReleased(k[0]);
        EXPECT_EQ(log, (std::vector<std::string>{"down " + std::to_string(k[0]), "down " + std::to_string(k[1]),
                                                 "up " + std::to_string(k[0]), "up " + std::to_string(k[1])}));
    }
    log.clear();
    app.keyPressed(3);  // Ctrl+C arrives as its character
    app.keyPressed(356);
    EXPECT_EQ(log, (std::vector<std::string>{"down 3", "down 356"}));
}

TEST_F(WinZSAppTest, LeftAltF4AsksTheDeviceToLeaveTheLoopRightAltDoesNot) {
    zs::test::MemoryDevice device;
    // The app is not set up in this test: set-up would install its own device over this one, and
    // the request to leave would not be seen here.
    Installed<Device>::Scope scope(&device);
    app.keyPressed(373);  // right Alt
    app.keyPressed(260);
    EXPECT_FALSE(device.exitRequested);
    // Right Alt is let go first, so the next F4 meets left Alt alone.
    app.keyReleased(373);
    app.keyPressed(372);  // left Alt
    app.keyPressed(260);
    EXPECT_TRUE(device.exitRequested);
}

TEST_F(WinZSAppTest, RightAltEnterTogglesFullScreenThroughTheWindowCalls) {
    ScreenScaler::instance().setDesignSize(1366, 768);
    app.setFullScreenState(0);
    app.keyPressed(372);  // left Alt + Enter: nothing
    app.keyPressed(13);
    app.keyReleased(13);
    app.keyReleased(372);
    EXPECT_TRUE(windowCalls.calls.empty());
    // The toggle goes by which keys are held when a key goes down, not by the key that arrives, so
    // even x sets it off while right Alt and Enter are down.
    app.keyPressed(373);
    app.keyPressed(13);  // to full screen
    app.keyPressed('x');  // both still held: toggles again, back to the design size
    EXPECT_EQ(windowCalls.calls, (std::vector<std::string>{"fullscreen", "leave", "reshape 1366x768", "position 0,0"}));
    EXPECT_EQ(app.fullScreenState(), 0);
    // Letting go of Enter ends the combination although right Alt is still down: y adds no fifth
    // call.
    app.keyReleased(13);
    app.keyPressed('y');
    EXPECT_EQ(windowCalls.calls.size(), 4u);
}

TEST_F(WinZSAppTest, LeavingFullScreenBeforeADesignSizeIsKnownKeepsTheWindowsOwnSize) {
    // The fixture's reset left the scaler without a design size, so no reshape may be asked for;
    // the move to 0,0 still happens.
    app.setFullScreenState(1);
    app.keyPressed(373);
    app.keyPressed(13);
    EXPECT_EQ(windowCalls.calls, (std::vector<std::string>{"leave", "position 0,0"}));
    EXPECT_EQ(app.fullScreenState(), 0);
}

TEST_F(WinZSAppTest, ReleasesOfQAndEscapeRunTheInviteCommandAndBack) {
    app.keyReleased('q');
    app.keyReleased('Q');
    app.keyReleased(27);
    // The frame hears the release itself before the command or step back that follows from it.
    EXPECT_EQ(log, (std::vector<std::string>{"up 113", "command invite", "up 81", "command invite", "up 27", "back"}));
}

TEST_F(WinZSAppTest, WhileAFieldTakesTheKeysQIsTypedNotAnInvitationAndEscapeStillGoesBack) {
    // The cast is unchecked and relies on the fixture having built the app with a RecordingFrame.
    auto* frame = static_cast<RecordingFrame*>(app.frame());
    frame->typing = true;
    app.keyPressed('q');
    app.keyReleased('q');
    app.keyReleased('Q');
    app.keyReleased(27);
    // The field holds back the invite command, but the presses and releases still reach the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"down 113", "up 113", "up 81", "up 27", "back"}));
    frame->typing = false;
    log.clear();
    app.keyReleased('q');
    EXPECT_EQ(log, (std::vector<std::string>{"up 113", "command invite"}));
}

TEST(WinZSApp, TheApplicationStopsItsWorkersBeforeItIsDeletedThenTheDeviceGoes) {
    std::vector<std::string> log;
    {
        // An app local to the inner block, because its log is read after its destruction. Clearing
        // the log removes the "setup" line first.
        WinZSApp app(std::make_unique<RecordingFrame>(&log));
        app.setup();
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"stop workers", "deleted"}));
    EXPECT_EQ(getDevice(), nullptr);
}

TEST(WinZSApp, WithoutAFrameItDrawsTheTestPattern) {
    // This test runs without the fixture, so it resets the shared scaler itself, before and after.
    ScreenScaler::resetInstance();
    RecordingGraphics g(1366, 768);
    ScopedGraphics scope(&g);
    WinZSApp app;
    app.keyPressed('a');  // no frame: input goes nowhere and nothing breaks
    app.mousePressed(1, 1, 0);
    app.draw();
    auto quads = g.callsOf(GraphicsCall::Texture);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].rect, ofRectangle(0, 0, 1366, 768));
    auto rects = g.callsOf(GraphicsCall::Polygon);
    ASSERT_EQ(rects.size(), 1u);
    // The clip is a 192-unit square in the middle of the screen: (1366 - 192) / 2 = 587 and (768 -
    // 192) / 2 = 288.
    EXPECT_EQ(rects[0].clip, ofRectangle(587, 288, 192, 192));
    // A clip left set would also cut whatever is drawn next.
    EXPECT_FALSE(hasClip());
    ScreenScaler::resetInstance();
}
