// Wait screens: the overlay above everything on the current layout, the presses it takes, and
// the picture references of every show, hide and replacement.
#include <gtest/gtest.h>

#include <functional>

#include "BasicWidgetTestSupport.h"
#include "ui/KButton.h"
#include "ui/WaitScreen.h"

using namespace zs::test;

namespace {

// Gives the wait screens a host whose current layout is a bare screen widget. Design and window
// size are equal, so no scaling enters the expected rectangles. The use counts show how many
// references to each picture are held at the moment.
class WaitScreens : public BasicWidgetFixture {
protected:
    WaitScreens() {
        picture(OverlayWaitScreen::kBackdropImage, 4, 4, 0x000000ffu);
        picture(OverlayWaitScreen::kSpinnerImage, 64, 32, 0xffffffffu);
        ScreenScaler::instance().setDesignSize(1024, 768);
        ScreenScaler::instance().reportWindowSize(1024, 768);
        host.current = &screen;
        screen.setRect({0, 0, 1024, 768});
    }
    // The current wait screen is kept outside the fixture, so it has to end here, while the screen
    // and host it was attached to still exist.
    ~WaitScreens() override { endWait(); }
    std::uint32_t backdropUses() { return images->useCount(OverlayWaitScreen::kBackdropImage); }
    std::uint32_t spinnerUses() { return images->useCount(OverlayWaitScreen::kSpinnerImage); }

    Widget screen{"screen"};
};

TEST_F(WaitScreens, OverlayLiesAboveTheLayoutCentredAndCoversIt) {
    // The dialog's order of 2001 checks that the overlay goes above even high layers.
    screen.addChild(new Widget("dialog"), 2001, true);
    beginWait(std::make_unique<CloudSaveWaitScreen>(&host));
    auto* wait = dynamic_cast<OverlayWaitScreen*>(currentWaitScreen());
    ASSERT_NE(wait, nullptr);
    ASSERT_EQ(screen.getChildren().size(), 3u);
    EXPECT_EQ(screen.getChildren()[1], &wait->getBackdrop());
    EXPECT_EQ(screen.getChildren()[2], &wait->getSpinner());
    EXPECT_EQ(wait->getBackdrop().getRect(), ofRectangle(0, 0, 1024, 768));
    EXPECT_NEAR(wait->getBackdrop().getAlpha(), 0.7f, 0.01f);
    // Centred from the picture's own size: (1024 - 64) / 2 = 480 and (768 - 32) / 2 = 368.
    EXPECT_EQ(wait->getSpinner().getRect(), ofRectangle(480, 368, 64, 32));
    // addChild leaves the dialog with the test, unlike addOwnedChild, so it is deleted by hand.
    delete screen.getChildren()[0];
}

TEST_F(WaitScreens, NoButtonUnderTheOverlayIsPressed) {
    auto* button = new KButton("under");
    button->setRect({0, 0, 200, 200});
    screen.addOwnedChild(std::unique_ptr<Widget>(button));
    struct Clicks : KButtonDelegate {
        int n = 0;
        void buttonClicked(KButton*) override { ++n; }
    } clicks;
    button->setDelegate(&clicks);
    screen.willAppear();
    beginWait(std::make_unique<ChangeLangWaitScreen>(&host));
    screen.mousePressed({50, 50, 0});
    screen.mouseReleased({50, 50, 0});
    EXPECT_EQ(clicks.n, 0);
    // The same press counts once the wait has ended, which proves that the overlay stopped the
    // first one and not the button's own state.
    endWait();
    screen.mousePressed({50, 50, 0});
    screen.mouseReleased({50, 50, 0});
    EXPECT_EQ(clicks.n, 1);
}

TEST_F(WaitScreens, ReferencesBalanceOverShowsHidesAndReplacements) {
    struct Step {
        const char* what;
        std::function<void()> run;
        std::uint32_t uses;
        std::size_t children;
    };
    // The steps run in order on one shared state. Showing again must not take a second reference,
    // and a replacement gives back the old pair as it takes the new one, so both stay at 1 use and
    // 2 children. Ending or showing with none is harmless.
    const Step steps[] = {
        {"begin", [this] { beginWait(std::make_unique<ChangeLangWaitScreen>(&host)); }, 1, 2},
        {"show again", [] { showWaitAgain(); }, 1, 2},
        {"replaced while shown", [this] { beginWait(std::make_unique<CloudSaveWaitScreen>(&host)); }, 1, 2},
        {"end", [] { endWait(); }, 0, 0},
        {"end with none", [] { endWait(); }, 0, 0},
        {"show with none", [] { showWaitAgain(); }, 0, 0},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(backdropUses(), step.uses) << step.what;
        EXPECT_EQ(spinnerUses(), step.uses) << step.what;
        EXPECT_EQ(screen.getChildren().size(), step.children) << step.what;
    }
    EXPECT_EQ(currentWaitScreen(), nullptr);
}

TEST_F(WaitScreens, WithoutALayoutThePicturesAreStillGivenBack) {
    // With no layout there is nothing to attach the overlay to, yet the pictures are taken, so
    // endWait has to give them back without relying on a parent.
    host.current = nullptr;
    beginWait(std::make_unique<CloudSaveWaitScreen>(&host));
    EXPECT_EQ(backdropUses(), 1u);
    endWait();
    EXPECT_EQ(backdropUses(), 0u);
    EXPECT_EQ(spinnerUses(), 0u);
}

}  // namespace
