/*
 * Shows the first hint screen from the shipped layout of each aspect and reads back its sentence,
 * element picture, pulsing highlights, turning glow and command handling. An element name travels
 * through the application's message board: show() queues it before willAppear, which takes it and
 * fills the sentence. hide() ends an appearance before the next show(), and the same screen object
 * is kept so that remembered state can be checked. The last test swaps in a small layout of its
 * own.
 */
#include "progress/LayoutHint1.h"

#include <gtest/gtest.h>

#include "HintTestSupport.h"
#include "core/MessageBoard.h"
#include "screens/main/ElementImage.h"
#include "ui/Label.h"

namespace {

using namespace zs::test;

class FirstHintScreen : public HintFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // Must come before the load, because the host builds the layout path from the aspect.
        host.aspect = GetParam();
        screen = loadLayout<LayoutHint1>("hint/hint1.xml");
    }
    std::string sentence() { return dynamic_cast<Label*>(screen->findChild("whatif", true))->getText(); }
    Widget* result() { return screen->findChild("result", true); }
    // An empty name queues nothing, which leaves the screen to what it remembers.
    void show(const std::string& element) {
        if (!element.empty()) app.board.addMessage(LayoutHint1::kElementQueue, element);
        screen->willAppear();
        screen->didAppear();
    }
    void hide() {
        screen->willDisappear();
        screen->didDisappear();
    }

    std::unique_ptr<LayoutHint1> screen;
};

TEST_P(FirstHintScreen, NamesTheQueuedElementAndRemembersIt) {
    show("Steam");
    EXPECT_EQ(screen->getElementName(), "Steam");
    EXPECT_EQ(sentence(), "What if you try to make Steam?");
    ASSERT_NE(screen->getElementPicture(), nullptr);
    EXPECT_EQ(screen->getElementPicture()->getParent(), result());
    EXPECT_EQ(screen->getElementPicture()->getElementName(), "Steam");
    hide();
    EXPECT_EQ(screen->getElementPicture(), nullptr);
    EXPECT_TRUE(result()->getChildren().empty()) << "the picture goes when the screen does";

    // The localized sentence keeps its placeholder: a new element goes into the same sentence.
    show("Lava");
    EXPECT_EQ(sentence(), "What if you try to make Lava?");
    hide();
    show("");  // no new message: the remembered element
    EXPECT_EQ(screen->getElementName(), "Lava");
    EXPECT_EQ(screen->getPropertyOr(LayoutHint1::kLastElementProperty, ""), "Lava");
    EXPECT_EQ(sentence(), "What if you try to make Lava?");
    hide();
}

// With no message and nothing remembered, the placeholder is filled with an empty name, so the
// sentence still appears.
TEST_P(FirstHintScreen, WithoutAnyElementThereIsNoPictureAndAnEmptyName) {
    show("");
    EXPECT_EQ(screen->getElementPicture(), nullptr);
    EXPECT_EQ(sentence(), "What if you try to make ?");
    hide();
}

// The expected scales follow 0.95 + 0.25 * sin(2 * pi * t / 1200), with e2 a quarter period ahead.
// At 300 ms e1 is at its peak, 0.95 + 0.25 = 1.2, while e2 is back at 0.95; at 600 ms e2 reaches
// its low of 0.7.
TEST_P(FirstHintScreen, TheHighlightsPulseAQuarterPeriodApartAndTheGlowTurns) {
    show("Steam");
    Widget* e1 = screen->findChild("e1", true);
    Widget* e2 = screen->findChild("e2", true);
    Widget* glow = screen->findChild("glow", true);
    ASSERT_TRUE(e1 && e2 && glow);
    struct Row {
        double atMs;
        float e1, e2;
    };
    // The scale set by an update is the one of the time before its step is added.
    double elapsed = 0;
    int updates = 0;
    for (const Row& row : {Row{0, 0.95f, 1.2f}, Row{300, 1.2f, 0.95f}, Row{600, 0.95f, 0.7f}, Row{900, 0.7f, 0.95f},
                           Row{1200, 0.95f, 1.2f}}) {
        SCOPED_TRACE(row.atMs);
        while (elapsed < row.atMs) {
            screen->update(50);
            elapsed += 50;
            ++updates;
        }
        // A step of 0 applies the scale of the time reached so far without moving it on. It still
        // counts as an update for the glow.
        screen->update(0);
        ++updates;
        EXPECT_NEAR(e1->getTransform().scale().x, row.e1, 1e-4);
        EXPECT_NEAR(e2->getTransform().scale().x, row.e2, 1e-4);
        EXPECT_NEAR(LayoutHint1::pulseScale(row.atMs, 0), row.e1, 1e-4);
    }
    // The glow turns 0.72 degrees per update, whatever the step length. The rows make 24 steps of
    // 50 ms and 5 of 0, so 29 * 0.72 = 20.88 degrees.
    float expected = 0.72f * static_cast<float>(updates);
    while (expected >= 360) expected -= 360;
    EXPECT_NEAR(glow->getTransform().rotation(), expected, 0.05);
    hide();
    show("Steam");
    screen->update(0);
    EXPECT_NEAR(e1->getTransform().scale().x, 0.95f, 1e-4) << "every appearance starts the pulse anew";
    hide();
}

// The return value tells whether the command was taken: the empty one is not, while "jump" is
// taken without any layout being asked for.
TEST_P(FirstHintScreen, BackLeavesTheScreenAndOtherCommandsAreTakenQuietly) {
    EXPECT_FALSE(screen->handleCommand("", {}));
    EXPECT_TRUE(app.layouts.empty());
    EXPECT_TRUE(screen->handleCommand("jump", {}));
    EXPECT_TRUE(app.layouts.empty());
    EXPECT_TRUE(screen->handleCommand("back", {}));
    EXPECT_EQ(app.layouts, (std::vector<std::string>{"back"}));
}

// Runs on the plain fixture, whose host keeps the 1366x768 aspect that the layout below is stored
// under.
TEST_F(HintFixture, ASentenceFromTheDataFillsOnlyThePlaceholdersItsArgumentFits) {
    // A translator's sentence with one text too many and a "%n": both stay as written.
    device.dataFiles["data/aspect/1366x768/odd_hint1.xml"] =
        R"(<Layout name="Hint1"><Text name="whatif" text="Try %s, %s and %n!"/><Image name="result"/></Layout>)";
    auto screen = loadLayout<LayoutHint1>("odd_hint1.xml");
    app.board.addMessage(LayoutHint1::kElementQueue, "Steam");
    screen->willAppear();
    EXPECT_EQ(dynamic_cast<Label*>(screen->findChild("whatif", true))->getText(), "Try Steam, %s and %n!");
    screen->willDisappear();
    screen->didDisappear();
}

// The values are folder names that SetUp hands to the host, so each TEST_P of this fixture runs
// once per aspect.
INSTANTIATE_TEST_SUITE_P(BothAspects, FirstHintScreen, ::testing::Values("1366x768", "1024x768"));

}  // namespace
