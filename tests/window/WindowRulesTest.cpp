#include "platform/win/window/WindowRules.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/win/Win32ExternalCfg.h"
#include "support/TempDir.h"

TEST(WindowRules, WindowSizeFromTheScreen) {
    const struct {
        unsigned screenW, screenH;
        int width, height;  // truncated, as the window is made
    } rows[] = {
        {1920, 1080, 1366, 768},  // 16:9
        {1366, 768, 1366, 768},
        {1600, 1200, 1024, 768},  // 4:3
        {1280, 1024, 1024, 768},  // 5:4 is nearer 4:3
        {1024, 600, 921, 518},    // 1366 chosen, then shrunk to 921.6 x 518.1
        {1280, 720, 1152, 647},   // 1366 chosen, screen too narrow
        {1024, 768, 1024, 768},   // exactly fits
        {1195, 768, 1024, 768},   // equally far from both ratios (as floats): the narrow width
        {2390, 1536, 1024, 768},  // the same tie at twice the size
        {1194, 768, 1024, 768},   // just nearer 4:3
        {1196, 768, 1076, 605},   // just nearer 16:9, then too narrow for 1366
        {800, 600, 720, 540},     // too small for 1024 too
        {1920, 700, 1120, 630},   // wide but low: 0.9 of the width would give 1728 x 971, past the screen
        {800, 400, 640, 360},     // 720 x 404.8 would be higher than the screen
        {2560, 1080, 1366, 768},  // wide and high enough: the chosen size
    };
    for (const auto& r : rows) {
        float w = 1024, h = 768;
        chooseWindowSize(w, h, r.screenW, r.screenH);
        EXPECT_EQ(static_cast<int>(w), r.width) << r.screenW << "x" << r.screenH;
        EXPECT_EQ(static_cast<int>(h), r.height) << r.screenW << "x" << r.screenH;
    }
}

TEST(WindowRules, SizingMinimumKeepsTheAspect) {
    const struct {
        int w, h;
        int minW, minH;
    } rows[] = {
        {1366, 768, 640, 359},  // 640 / 1.7786 = 359.8
        {1024, 768, 640, 480},
        {921, 518, 640, 359},
        {1920, 1080, 640, 360},
        {0, 768, 0, 0},  // no size yet: no hints
    };
    for (const auto& r : rows) {
        SizingHints hints = sizingHints(r.w, r.h);
        EXPECT_EQ(hints.minWidth, r.minW) << r.w << "x" << r.h;
        EXPECT_EQ(hints.minHeight, r.minH) << r.w << "x" << r.h;
        if (r.w > 0) {
            EXPECT_EQ(hints.aspectWidth, r.w);
            EXPECT_EQ(hints.aspectHeight, r.h);
        }
    }
}

TEST(WindowRules, SpecialKeyAndWheelCodes) {
    const int keys[][2] = {
        {GLUT_KEY_F1, 257}, {GLUT_KEY_F4, 260}, {GLUT_KEY_ALT_L, 372}, {GLUT_KEY_ALT_R, 373},
        {GLUT_KEY_LEFT, 356}, {GLUT_KEY_UP, 357},
    };
    for (const auto& k : keys) EXPECT_EQ(specialKeyCode(k[0]), k[1]) << k[0];
    const int wheel[][2] = {{1, -64}, {5, -64}, {0, 64}, {-1, 64}};
    for (const auto& w : wheel) EXPECT_EQ(wheelStep(w[0]), w[1]) << w[0];
}

TEST(WindowRules, WindowStatusGivesFocus) {
    const int rows[][2] = {
        {GLUT_HIDDEN, 0}, {GLUT_FULLY_COVERED, 0}, {GLUT_FULLY_RETAINED, 1}, {GLUT_PARTIALLY_RETAINED, 1},
    };
    for (const auto& r : rows) EXPECT_EQ(focusForWindowStatus(r[0]), r[1]) << r[0];
}

TEST(WindowRules, StoredWindowModeChoosesFullScreenOrWindow) {
    zs::test::TempDir dir;
    const struct {
        std::string file;  // "-": no file
        bool fullScreen;
    } rows[] = {
        {"Windowed=1\n", false},
        {"Windowed=2\n", false},
        {"Windowed=0\n", true},
        {"Windowed=\n", true},
        {"Windowed=abc\n", true},
        {"Other=1\n", true},      // no value: the first start is full screen
        {"-", true},              // no file either
        {"", true},               // an empty file holds no value
        {"\x01\x02 not settings\n", false},  // broken: a window, where the player can fix it
        {std::string("Windowed=0\n\0junk", 16), false},
    };
    int i = 0;
    for (const auto& r : rows) {
        std::string name = "zs" + std::to_string(i++) + ".cfg";
        if (r.file != "-") dir.write(name, r.file);
        Win32ExternalCfg config(dir.file(name));
        EXPECT_EQ(isFullscreenRequested(config), r.fullScreen) << r.file;
    }
}
