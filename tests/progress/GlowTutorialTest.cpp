/*
 * Checks the tutorials around the light running out, from the counter that triggers them to the
 * arrow the player sees. Emptying the pentagram raises a stored count; the shop's tutorial reads
 * that count when it appears, points an arrow at the light item and moves the count on, so that it
 * shows just once. GlowShop builds a minimal shop around a bare Widget and drives the tutorial
 * through willAppear, didAppear, update and didDisappear as a screen would. Config, device and
 * event listeners are shared state, so the tests set the values they depend on before each
 * showing.
 */
#include "progress/GlowTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "GameTestSupport.h"
#include "TutorialTestSupport.h"
#include "core/EventNames.h"
#include "game/Pentagram.h"
#include "kit/GraphicsBackend.h"
#include "kit/RecordingGraphics.h"
#include "progress/TutorialArrow.h"
#include "ui/BasicWidgetClasses.h"

TEST(GlowTutorial, EveryEmptyingOfThePentagramIsCounted) {
    zs::test::MemoryDevice device;
    device.gameType = Pentagram::kLightGameType;
    zs::test::ScopedDevice scoped(&device);
    zs::test::HeadlessApplication app;
    for (int i = 0; i < 2; ++i) {
        // The power is put back to 10 before each round, so both calls of setPower(0) go from some
        // light to none; the count is of such changes.
        app.config().setUInt(cfg::kInitgameParamsLightPower, 10);
        Pentagram::setPower(0);
    }
    EXPECT_EQ(app.config().getUInt(cfg::kGlowEndCount), 2u);
}

namespace {

// The shop of the portrait or landscape form as far as the shop's glow tutorial looks at it.
class GlowShop : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: shop, declared near the end, goes before the host,
    // application and device it works with, and scoped goes before the device it points to.
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    zs::test::HeadlessApplication app;
    zs::test::TutorialHost host;
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};

    void SetUp() override {
        zs::test::loadShippedData(device);
        device.shortGameId = "zs";
        device.gameType = Pentagram::kLightGameType;
        registerBasicWidgetClasses(Factory::instance());
    }
    // A shop with the light item (or without), shown with its glow tutorial; the arrows under it.
    int arrowsShown(bool withItem, bool landscape, Widget** itemOut = nullptr) {
        // The form is chosen before the tutorial appears, because the arrow's layout and parent
        // depend on it. Each call replaces the shop, so item and arrow pointers from an earlier
        // call must not be used again.
        host.setLandscape(landscape);
        shop = std::make_unique<Widget>("Shop");
        if (withItem) {
            auto item = std::make_unique<Widget>("light1");
            item->setRect(ofRectangle(200, 300, 600, 110));
            // Ownership moves to the shop; the raw pointer handed out through itemOut is valid as
            // long as that shop.
            Widget* added = shop->addOwnedChild(std::move(item), 10, true);
            if (itemOut) *itemOut = added;
        }
        host.current = shop.get();
        shop->setHost(&host);
        addGlowTutorialToShop(shop.get());
        tutorial = dynamic_cast<GlowTutorialTwoAHalf*>(shop->findChild("GlowTutorialTwoAHalf", false));
        // An ASSERT macro returns without a value and so cannot stand in a function returning int.
        // EXPECT plus -1 does the job, as no caller expects a negative count.
        EXPECT_NE(tutorial, nullptr);
        if (!tutorial) return -1;
        tutorial->willAppear();
        tutorial->didAppear();
        return count(*shop);
    }
    // Walks the whole tree below root, leaving root itself out, so count(*item) tells whether the
    // arrow hangs under the item. Arrows that are hidden or already marked for delete may still be
    // in the child list and are not counted.
    static int count(Widget& root) {
        int n = 0;
        for (Widget* child : root.getChildren()) {
            if (auto* arrow = dynamic_cast<TutorialArrow*>(child))
                n += arrow->isVisible() && !arrow->isMarkedForDelete() && arrow->getName() == "arrow_goal";
            n += count(*child);
        }
        return n;
    }
    std::unique_ptr<Widget> shop;
    GlowTutorialTwoAHalf* tutorial = nullptr;
};

}  // namespace

TEST_F(GlowShop, TheLightItemIsPointedAtOnceAfterTheFirstRunOut) {
    struct Case {
        int gameType;
        const char* doneKey;  // "glow_tutorial_two_a_half", null for none
        unsigned endCount;
        bool withItem;
        bool arrow;
        unsigned countAfter;
    };
    // The arrow needs all four at once: game type 16, a done key other than "1", an end count of
    // exactly 1 and an item to point at. "true" and "0" do not count as done. Showing it raises
    // the count from 1 to 2, which shuts out the next showing; where no arrow appears the count
    // stays as it was.
    const Case cases[] = {
        {16, nullptr, 1, true, true, 2},   {4, nullptr, 1, true, false, 1},   {16, "1", 1, true, false, 1},
        {16, "true", 1, true, true, 2},    {16, "0", 1, true, true, 2},       {16, nullptr, 0, true, false, 0},
        {16, nullptr, 2, true, false, 2},  {16, nullptr, 1, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameType) + " " + (c.doneKey ? c.doneKey : "-") + " " +
                     std::to_string(c.endCount) + (c.withItem ? " item" : " no item"));
        device.gameType = c.gameType;
        // All cases run on one application, so the key is written in both branches; otherwise a
        // value from the case before would decide the next one.
        if (c.doneKey) app.config().setString("glow_tutorial_two_a_half", c.doneKey);
        else app.config().setString("glow_tutorial_two_a_half", "");
        app.config().setUInt(cfg::kGlowEndCount, c.endCount);
        EXPECT_EQ(arrowsShown(c.withItem, false), c.arrow ? 1 : 0);
        EXPECT_EQ(app.config().getUInt(cfg::kGlowEndCount), c.countAfter);
    }
}

TEST_F(GlowShop, PortraitAttachesToTheItemLandscapePointsFromTheSideAndATouchTakesItAway) {
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        // The showing in the first round left the count at 2, so it goes back to 1 before the
        // landscape round.
        app.config().setUInt(cfg::kGlowEndCount, 1);
        Widget* item = nullptr;
        ASSERT_EQ(arrowsShown(true, landscape, &item), 1);
        EXPECT_EQ(count(*item), landscape ? 0 : 1) << "portrait: a child of the item";
        TutorialArrow* arrow = tutorial->popup().arrows().at(0);
        EXPECT_EQ(arrow->getLayoutFile(),
                  landscape ? "tutorial/tutorial_arrow_right.xml" : "tutorial/tutorial_arrow_down_left.xml");
        // The click only reaches the tutorial as an event; the arrow is looked for after the
        // following update, when its removal has taken effect.
        sendNamedEvent(kEventShopItemClick, 0, 0);
        shop->update(16);
        EXPECT_EQ(count(*shop), 0);
        tutorial->didDisappear();  // leaving: no event reaches it any more
        const auto listeners = EventManager::instance().listeners(kEventShopItemBuy);
        // The list holds EventListener pointers, and with several base classes that address can
        // differ from the tutorial's own, hence the cast before comparing.
        EXPECT_EQ(std::count(listeners.begin(), listeners.end(), static_cast<EventListener*>(tutorial)), 0);
    }
}

// The landscape arrow stands on the screen beside the list: scrolled, the light item takes the
// arrow along instead of leaving it at another row.
TEST_F(GlowShop, TheLandscapeArrowFollowsTheItemWhenTheListScrolls) {
    app.config().setUInt(cfg::kGlowEndCount, 1);
    Widget* item = nullptr;
    ASSERT_EQ(arrowsShown(true, true, &item), 1);
    TutorialArrow* arrow = tutorial->popup().arrows().at(0);
    // A copy, not a reference, so it keeps the starting place while the arrow moves. Only y is
    // compared, since x changes with the bobbing.
    const ofPoint before = arrow->getPosition();
    shop->update(16);
    EXPECT_FLOAT_EQ(arrow->getPosition().y, before.y) << "standing still while the list does";
    item->setPosition(200, 120);  // scrolled up by 180
    shop->update(16);
    EXPECT_FLOAT_EQ(arrow->getPosition().y, before.y - 180) << "the arrow bobs sideways only";
    EXPECT_EQ(count(*shop), 1);
    sendNamedEvent(kEventShopItemClick, 0, 0);
    // The item moves again after the click, so that the code following it gets a chance to bring
    // the arrow back; the count must still be 0.
    item->setPosition(200, 300);
    shop->update(16);
    EXPECT_EQ(count(*shop), 0) << "a touched item's arrow stays away";
}

TEST_F(GlowShop, TheGroupsScreenGetsItsTwoGlowTutorialsOnceAndOnlyForThisTitle) {
    Widget groups("Groups");
    addGlowTutorialsToGroups(&groups);
    // The second call must find the tutorials already there and add nothing; a null screen is
    // accepted and ignored. With a short game id other than the "zs" set in SetUp, the screen gets
    // no children at all.
    addGlowTutorialsToGroups(&groups);
    addGlowTutorialsToGroups(nullptr);
    int one = 0, three = 0;
    for (Widget* child : groups.getChildren()) {
        one += dynamic_cast<GlowTutorialOne*>(child) != nullptr;
        three += dynamic_cast<GlowTutorialThree*>(child) != nullptr;
    }
    EXPECT_EQ(one, 1);
    EXPECT_EQ(three, 1);
    device.shortGameId = "other";
    Widget foreign("Groups");
    addGlowTutorialsToGroups(&foreign);
    EXPECT_TRUE(foreign.getChildren().empty());
}
