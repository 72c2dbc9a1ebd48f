// The scene widgets: the flash, the two captions, the bobbing row that drops icons, the named
// element icon and the flight along curved paths.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "screens/menus/TeaserWidgets.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

class TeaserWidgets : public SceneFixture {
protected:
    // Builds a widget the way a layout load would: the host is set first, so it is already there
    // while the attributes are read. The document is destroyed on return, so a widget may keep no
    // pointer into it. The caller owns the result, which has no parent.
    template <class T>
    std::unique_ptr<T> make(const std::string& xml) {
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        auto widget = std::make_unique<T>();
        widget->setHost(&host);
        widget->loadFromXml("test.xml", doc.RootElement());
        return widget;
    }
};

// Rows end at a newline and fields at a comma, except inside double quotes. The fourth case shows
// both halves of the rule: the first row gives just "Fire", the second is three wide, so the
// result is padded to three with empty names. An empty field in the middle keeps its place, while
// an empty text gives no names at all.
TEST(ElementNames, TheFirstRowGivesTheNamesAndTheWidestRowTheirCount) {
    struct Case {
        const char* text;
        Strings names;
    } cases[] = {
        {"Fire,Water,Air", {"Fire", "Water", "Air"}},
        {"\"Hot, dry\",Water", {"Hot, dry", "Water"}},
        {"", {}},
        {"Fire\nWater,Air,Earth", {"Fire", "", ""}},
        {"Fire,,Air", {"Fire", "", "Air"}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseElementNames(c.text), c.names) << c.text;
}

TEST_F(TeaserWidgets, AFlashShownTwiceStartsAgainAtFullBrightnessAndHidesItselfWhenDone) {
    auto blink = make<BlinkFullScreen>(R"(<BlinkFullScreen name="blink" time="0.4"/>)");
    EXPECT_FALSE(blink->isVisible()) << "hidden once loaded";
    blink->setVisible(true);
    EXPECT_EQ(blink->currentAlpha(), 255);
    blink->update(100);
    // The time attribute is in seconds, update() in milliseconds: 300 of 400 ms are left, and 255
    // x 300 / 400 = 191.25 is cut to 191.
    EXPECT_EQ(blink->currentAlpha(), 191);
    blink->setVisible(true);
    EXPECT_EQ(blink->currentAlpha(), 255) << "a second show restarts the flash";
    // The two updates straddle the end: with 1 ms left the flash still counts as visible, and
    // reaching exactly zero hides it.
    blink->update(399);
    EXPECT_TRUE(blink->isVisible());
    blink->update(1);
    EXPECT_FALSE(blink->isVisible());
    EXPECT_EQ(blink->remaining(), 0);

    // Forgets what was drawn so far, so the single fill expected below can come from this
    // drawSelf() alone.
    graphics.clearCalls();
    blink->setVisible(true);
    blink->drawSelf();
    const auto fills = graphics.callsOf(GraphicsCall::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    // The bounds start inside out, so the first point replaces all four. Taking the extent this
    // way leaves the test independent of the polygon's vertex order and starting corner.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const ofPoint& p : fills[0].points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    EXPECT_EQ(x1 - x0, 1366) << "the whole window";
    EXPECT_EQ(y1 - y0, 768);
    EXPECT_EQ(fills[0].color.a, 255);
}

// Without a time attribute the brightness would be 0 / 0 of full. It has to come out as 0 from the
// moment of showing, before any update has had a chance to hide the flash.
TEST_F(TeaserWidgets, AFlashOfNoDurationIsNeverSeenAndDividesByNothing) {
    auto blink = make<BlinkFullScreen>(R"(<BlinkFullScreen name="blink"/>)");
    blink->setVisible(true);
    EXPECT_EQ(blink->currentAlpha(), 0);
    blink->drawSelf();
    blink->update(16);
    EXPECT_EQ(blink->currentAlpha(), 0);
}

TEST_F(TeaserWidgets, AFadingCaptionOfNoDurationShowsItsFinalAlphaAtOnce) {
    auto caption = make<TeaserTextAlpha>(R"(<TeaserTextAlpha name="teaser_text" x="100" height="40" from="0.2" to="0.9"/>)");
    caption->setHost(&host);
    caption->willAppear();
    caption->setText(false, "Hello");
    EXPECT_NEAR(caption->getAlpha(), 0.9f, 0.01f);
}

TEST_F(TeaserWidgets, AFadingCaptionFadesEachNewTextOverItsDuration) {
    auto caption = make<TeaserTextAlpha>(
        R"(<TeaserTextAlpha name="teaser_text" x="100" height="40" duration="1" from="0" to="1"/>)");
    // Text set before willAppear() must not start a fade, otherwise the caption would drop to the
    // "from" alpha of 0 here.
    caption->setText(false, "Before");
    EXPECT_NEAR(caption->getAlpha(), 1.0f, 0.01f) << "inactive until it first appears";
    caption->willAppear();
    caption->setText(false, "One");
    caption->update(500);
    EXPECT_NEAR(caption->getAlpha(), 0.5f, 0.01f);
    // The second text arrives while the first is half faded in. If the fade merely went on, the
    // alpha would stay near 0.5 instead of falling back to 0.
    caption->setText(false, "Two");
    EXPECT_NEAR(caption->getAlpha(), 0.0f, 0.01f) << "a new text starts the fade again";
    caption->update(1000);
    EXPECT_NEAR(caption->getAlpha(), 1.0f, 0.01f);
}

TEST_F(TeaserWidgets, ASlidingCaptionComesInFromOneDesignWidthLeftWithinItsMoveTime) {
    auto caption = make<TeaserTextFromLeft>(
        R"(<TeaserTextFromLeft name="teaser_text" x="200" y="50" height="40" move_time="1" amp="0"/>)");
    caption->setText(false, "Early");
    EXPECT_EQ(caption->getText(), "Early");
    EXPECT_EQ(caption->getRect().x, 200) << "before it first appears a text only changes the text";
    caption->willAppear();
    caption->setText(false, "Now");
    // The slide begins a full design width to the left: 200 - 1366 = -1166.
    EXPECT_NEAR(caption->getRect().x, 200 - 1366, 0.5f);
    caption->update(500);
    // The move is eased, quick at first and slow at the end. Half way through the time the
    // remaining share is 1 - cos(pi/4), about 0.293, so x is about 200 - 400 = -200; a steady move
    // would be at 200 - 683 = -483.
    EXPECT_NEAR(caption->getRect().x, 200 - (1 - std::cos(3.14159265f / 4)) * 1366, 0.5f);
    caption->update(500);
    EXPECT_NEAR(caption->getRect().x, 200, 0.5f);
    EXPECT_EQ(caption->getRect().y, 50);
}

// No update() is called here: with a move time of zero setText() itself has to leave the caption
// at its place, without a division by that time.
TEST_F(TeaserWidgets, ASlidingCaptionWithNoMoveTimeStandsAtOnce) {
    auto caption = make<TeaserTextFromLeft>(
        R"(<TeaserTextFromLeft name="teaser_text" x="200" height="40" move_time="0" amp="0"/>)");
    caption->willAppear();
    caption->setText(false, "Now");
    EXPECT_NEAR(caption->getRect().x, 200, 0.01f);
}

TEST_F(TeaserWidgets, TheRowDropsItsFirstIconWhichFallsFadingWhileTheRestSlidesLeft) {
    auto row = make<FloatingElements>(
        R"(<FloatingElements name="row" width="640" height="300" elements="Fire,Water,Air" drop_time="1" amp="0"/>)");
    ASSERT_EQ(row->icons().size(), 3u);
    EXPECT_EQ(row->icons()[0]->getElementName(), "Fire");
    EXPECT_EQ(row->icons()[0]->getRect().x, 224) << "centred: (640 - 3 x 64) / 2";
    EXPECT_EQ(row->icons()[1]->getRect().x, 288);

    // Both pointers are taken before the drop, because the drop takes the first icon out of
    // icons() and moves "Water" to index 0.
    ElementImage* fire = row->icons()[0];
    ElementImage* water = row->icons()[1];
    ASSERT_TRUE(row->handleCommand("drop", {}));
    EXPECT_EQ(row->droppingIcon(), fire);
    ASSERT_EQ(row->icons().size(), 2u);
    row->update(500);
    EXPECT_NEAR(fire->getRect().y, 150, 0.5f) << "half way down in half the drop time";
    EXPECT_NEAR(fire->getAlpha(), 0.5f, 0.02f);
    EXPECT_NEAR(water->getRect().x, 288 - 32, 0.5f) << "one icon width per second towards the centre";
    // Another 500 ms at 64 units per second would carry "Water" on to 224, so this checks that the
    // slide stops at its target. The fallen icon leaves the row's children in the same update, so
    // its pointer must not be read afterwards.
    row->update(500);
    EXPECT_NEAR(water->getRect().x, 256, 0.5f) << "re-centred: (640 - 2 x 64) / 2, and no further";
    EXPECT_EQ(row->droppingIcon(), nullptr) << "gone once it reaches the bottom edge";
    EXPECT_EQ(row->getChildren().size(), 2u);
}

TEST_F(TeaserWidgets, ADropWhileAnIconStillFallsRemovesTheFallingOneAtOnce) {
    auto row = make<FloatingElements>(
        R"(<FloatingElements name="row" width="640" height="300" elements="Fire,Water" drop_time="1"/>)");
    ASSERT_TRUE(row->handleCommand("drop", {}));
    row->update(100);
    ASSERT_TRUE(row->handleCommand("drop", {}));
    EXPECT_EQ(row->getChildren().size(), 1u) << "the first fallen icon is deleted";
    EXPECT_EQ(row->droppingIcon()->getElementName(), "Water");
    // The answer is false because nothing is left to drop, yet the icon still falling is removed
    // first, which is why the row has no children afterwards.
    EXPECT_FALSE(row->handleCommand("drop", {})) << "no icon left in the row";
    EXPECT_TRUE(row->getChildren().empty());
    EXPECT_FALSE(row->handleCommand("lift", {}));
}

// A zero drop time cannot be used as a divisor for the falling speed; a single ordinary frame must
// finish the fall and remove the icon.
TEST_F(TeaserWidgets, ADropTimeOfZeroEndsTheFallAtOnce) {
    auto row = make<FloatingElements>(
        R"(<FloatingElements name="row" width="640" height="300" elements="Fire" drop_time="0"/>)");
    ASSERT_TRUE(row->handleCommand("drop", {}));
    row->update(16);
    EXPECT_EQ(row->droppingIcon(), nullptr);
    EXPECT_TRUE(row->getChildren().empty());
}

TEST_F(TeaserWidgets, TheRowBobsEachIconAQuarterTurnAfterTheOneBefore) {
    auto row = make<FloatingElements>(
        R"(<FloatingElements name="row" width="640" height="300" elements="Fire,Water" speed="0.5" amp="10"/>)");
    row->update(1000);  // sin(pi/2 + i pi/2)
    // At speed 0.5 one second turns the phase by a quarter, so the first icon stands at the crest,
    // 10 x sin(pi/2) = 10, and the second at 10 x sin(pi) = 0. The tolerance is needed because the
    // sine of a float pi is not exactly zero.
    EXPECT_NEAR(row->icons()[0]->getRect().y, 10, 0.01f);
    EXPECT_NEAR(row->icons()[1]->getRect().y, 0, 0.01f);
}

TEST_F(TeaserWidgets, EveryElementImageOfALayoutIsTheSceneIconNamedByItsElement) {
    std::unique_ptr<Widget> made = Factory::createOrDefault<Widget>("ElementImage");
    // The factory hands back a base pointer, so the cast is what proves which class is registered
    // under the name. "made" keeps the ownership.
    auto* icon = dynamic_cast<TeaserElementImage*>(made.get());
    ASSERT_NE(icon, nullptr);
    TiXmlDocument doc;
    doc.Parse(R"(<ElementImage name="hero" element="Lava" x="10" y="20" width="64" height="64"/>)");
    icon->setHost(&host);
    icon->loadFromXml("test.xml", doc.RootElement());
    EXPECT_EQ(icon->getElementName(), "Lava");
    EXPECT_EQ(icon->getName(), "hero");
    EXPECT_EQ(icon->getRect().x, 10);
}

TEST_F(TeaserWidgets, FlyingIconsStartLeftOfTheScreenOneAfterAnotherAndEndRightOfIt) {
    auto flight = make<FlyingElements>(R"(<FlyingElements name="fly" elements="Fire,Water" time="2"/>)");
    ASSERT_EQ(flight->items().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& points = flight->items()[i].path.points();
        ASSERT_EQ(points.size(), 5u);
        // Each item starts one screen width further left than the one before: -128, then -1494.
        // The end lies 4 x 1398 = 5592 to the right of the start, so even the second icon finishes
        // at 4098, well past a width of 1366.
        const float start = -(static_cast<float>(i) * 1366) - 128;
        EXPECT_EQ(points.front().x, start) << "item " << i;
        EXPECT_EQ(points.back().x, start + 4 * (1366 + 32));
        for (const ofPoint& p : points) {
            EXPECT_GE(p.y, 192);
            EXPECT_LT(p.y, 292);
        }
        EXPECT_EQ(flight->items()[i].icon->getRect().x, start) << "each icon waits at its path's start";
    }
    flight->update(0);
    EXPECT_NEAR(flight->items()[0].icon->getRect().x, -128, 0.01f) << "t = 0 is the first point";
    // The hidden update is as long as the whole flight. If time ran on while hidden, the icon
    // would already be at the far end.
    flight->setVisible(false);
    flight->update(2000);
    EXPECT_NEAR(flight->items()[0].icon->getRect().x, -128, 0.01f) << "no flight while hidden";
    flight->setVisible(true);
    flight->update(2000);
    const ofPoint last = flight->items()[0].path.points().back();
    EXPECT_NEAR(flight->items()[0].icon->getRect().x, last.x, 2.0f) << "after the fly time: near the last point";
    flight->update(5000);
    EXPECT_NEAR(flight->items()[0].icon->getRect().x, last.x, 2.0f) << "and it rests there";
}

// With a fly time of zero the elapsed share has no divisor, so the first update must put the icon
// straight at the end of its path.
TEST_F(TeaserWidgets, AFlightOfNoTimeRestsAtTheEndAndDividesByNothing) {
    auto flight = make<FlyingElements>(R"(<FlyingElements name="fly" elements="Fire" time="0"/>)");
    flight->update(16);
    const ofPoint last = flight->items()[0].path.points().back();
    EXPECT_NEAR(flight->items()[0].icon->getRect().x, last.x, 2.0f);
}

}  // namespace
