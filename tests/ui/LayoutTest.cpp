// The back key of a layout and its frame.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "render/ScreenScaler.h"
#include "ui/Layout.h"

using namespace zs::test;

namespace {

// Checks a layout's default frame, its reaction to the back key and its resume target, which can
// be taken once. ExitHost writes confirmExit to the same probe log as the buttons' presses, so a
// single list shows which reactions came and in what order.
struct ExitHost : TestHost {
    void confirmExit() override { probeLog().push_back("confirmExit"); }
};

class LayoutKeys : public WidgetFixture {};

}  // namespace

TEST(LayoutFrame, CoversTheDesignScreen) {
    ScreenScaler::instance().setDesignSize(1366, 768);
    Layout layout;
    EXPECT_EQ(layout.getRect().width, 1366.0f);
    EXPECT_EQ(layout.getRect().height, 768.0f);
    // The scaler is shared by the whole process, so the 1366 x 768 design size must not reach
    // later tests.
    ScreenScaler::resetInstance();
}

TEST_F(LayoutKeys, BackKeyPressesTheBackButtonOrAsksToLeave) {
    struct Case {
        std::vector<const char*> buttons;
        const char* layoutName;
        std::vector<std::string> expected;
    };
    // With both buttons present back_main wins over back. MainMenu asks to leave first and still
    // presses its back button, while a button named close is ignored.
    const Case cases[] = {
        {{}, "Options", {"confirmExit"}},
        {{"back"}, "Options", {"back:press", "back:release"}},
        {{"back", "back_main"}, "Options", {"back_main:press", "back_main:release"}},
        {{"back"}, "MainMenu", {"confirmExit", "back:press", "back:release"}},
        {{"close"}, "Options", {"confirmExit"}},
    };
    for (const Case& c : cases) {
        ExitHost exitHost;
        Layout layout;
        layout.setHost(&exitHost);
        layout.setLayoutName(c.layoutName);
        layout.setRect(ofRectangle(0, 0, 400, 300));
        float x = 0;
        for (const char* name : c.buttons) {
            auto button = std::make_unique<ProbeWidget>(name);
            button->setRect(ofRectangle(x, 0, 50, 50));
            button->takesPress = true;
            layout.addOwnedChild(std::move(button));
            // Buttons are 50 wide and start 100 apart, so they never overlap and a press cannot
            // reach two.
            x += 100;
        }
        exitHost.current = &layout;
        exitHost.root = &layout;
        probeLog().clear();
        layout.onBackPressed();
        EXPECT_EQ(probeLog(), c.expected) << c.layoutName << " " << c.buttons.size();
    }
}

TEST_F(LayoutKeys, ResumeTargetIsHandedOutOnce) {
    Layout layout;
    layout.setResumeTarget("shop");
    std::string out;
    layout.takeResumeTarget(out);
    EXPECT_EQ(out, "shop");
    layout.takeResumeTarget(out);
    EXPECT_EQ(out, "");
}
