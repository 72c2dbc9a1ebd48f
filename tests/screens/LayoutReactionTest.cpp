/*
 * Plays the flight of two source elements to a meeting point and the spread of the results that
 * appear there. A test queues a reaction text, calls willAppear to create the icons and then moves
 * time on with updates of 16 ms. Icons are children of one field and are told apart by name: "0"
 * and "1" for the sources, "3" for every result. The reading of drop rectangles is also tested
 * alone.
 */
#include "ReactionPlayText.h"
#include "screens/main/LayoutReaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ReactionTestSupport.h"
#include "platform/host/CrtRand.h"
#include "screens/main/ElementImage.h"

using namespace zs::test;

namespace {

// The meeting point lies inside the field, so icons are compared in the field's coordinates, which
// start 100 below the top of the screen.
const char* kReactionXml = R"(<Layout>
    <Widget name="elements" x="0" y="100" width="1024" height="600">
      <Widget name="center" x="512" y="300"/>
    </Widget></Layout>)";

class LayoutReactionTest : public ReactionFixture {
protected:
    // The field pointer is taken after loading and stays valid only as long as the screen that
    // owns the layout.
    LayoutReactionTest() {
        loadElementPictures(80, 90);
        addLayout("reaction.xml", kReactionXml);
        screen = std::make_unique<LayoutReaction>();
        screen->setHost(&host);
        screen->loadFromFile("reaction.xml");
        elements = screen->findChild("elements", true);
    }
    void show(const std::string& text) {
        playReactionText(flow->reactionResults(), text);
        screen->willAppear();
    }
    // Several results share the name "3", so a search for one child would not be enough. The order
    // of the children is kept, and the tests use it as the order of the results.
    std::vector<ElementImage*> icons(const std::string& name) {
        std::vector<ElementImage*> out;
        for (Widget* child : elements->getChildren())
            if (child->getName() == name) out.push_back(dynamic_cast<ElementImage*>(child));
        return out;
    }

    std::unique_ptr<LayoutReaction> screen;
    Widget* elements = nullptr;
};

TEST_F(LayoutReactionTest, SourcesFlyFromTheirDropRectanglesToTheMeetingPoint) {
    show(handOver("m1", "Water", "Fire", {{"Steam", true}}));
    ASSERT_EQ(icons("0").size(), 1u);
    ASSERT_EQ(icons("1").size(), 1u);
    ElementImage* first = icons("0")[0];
    EXPECT_EQ(first->getElementName(), "Water");
    // Top-level (100, 200) is (100, 100) inside "elements".
    EXPECT_FLOAT_EQ(first->getRect().x, 100);
    EXPECT_FLOAT_EQ(first->getRect().y, 100);
    EXPECT_FLOAT_EQ(first->getRect().width, 80);
    EXPECT_TRUE(first->isVisible());
    // The result's icon exists from the start of the show but stays hidden until the sources
    // arrive.
    ElementImage* result = icons("3")[0];
    EXPECT_FALSE(result->isVisible());
    for (int i = 0; i < 62; ++i) screen->update(16);  // 992 ms of the 1000 ms flight
    EXPECT_TRUE(first->isVisible());
    // The 63rd step reaches 1008 ms, past the end of the flight, so arrival is handled within this
    // one update.
    screen->update(16);
    // Arrived: centred on the meeting point, hidden, and the result shown there.
    EXPECT_NEAR(first->getRect().x, 512 - 40, 0.5);
    EXPECT_NEAR(first->getRect().y, 300 - 40, 0.5);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(result->isVisible());
    EXPECT_FLOAT_EQ(result->getRect().x + result->getRect().width / 2, 512);
    // The icons go with the show.
    screen->willDisappear();
    screen->didDisappear();
    EXPECT_TRUE(elements->getChildren().size() == 1u);  // "center"
}

TEST_F(LayoutReactionTest, ThreeResultsSpreadFromRightToLeftWithOneGap) {
    show(handOver("m1", "Earth", "Fire", {{"Lava", true}, {"Smoke", true}, {"Steam", false}}));
    const std::vector<ElementImage*> results = icons("3");
    ASSERT_EQ(results.size(), 3u);
    // The width is read from the icon before the spread, so the distances below hold for other
    // picture sizes too.
    const float w = results[0]->getBounds().width;
    ASSERT_GT(w, 0);
    // 200 steps make 3200 ms, long enough for the flight and the spread to finish.
    for (int i = 0; i < 200; ++i) screen->update(16);
    // T = 3w + 8; the first ends right, the last left, 4 units only between the second and third.
    const float x0 = results[0]->getRect().x, x1 = results[1]->getRect().x, x2 = results[2]->getRect().x;
    EXPECT_NEAR(x0 - x1, w, 0.01);
    // With a width of 80 the distances would be 80 and 84, so the row covers 3 * 80 + 4 = 244,
    // less than the T of 248.
    EXPECT_NEAR(x1 - x2, w + 4, 0.01);
}

// Icons are made per position in the pair, not per element, so Water with itself still gives both
// "0" and "1".
TEST_F(LayoutReactionTest, APairOfOneElementWithItselfFliesTwoIconsAndUnknownOnesGetNone) {
    show(handOver("m1", "Water", "Water", {{"Sea", true}}));
    EXPECT_EQ(icons("0").size(), 1u);
    EXPECT_EQ(icons("1").size(), 1u);
    EXPECT_EQ(icons("0")[0]->getElementName(), "Water");
    EXPECT_EQ(icons("1")[0]->getElementName(), "Water");
    // "Sea" is no element of the game: its icon is made from the name alone.
    ASSERT_EQ(icons("3").size(), 1u);
    EXPECT_EQ(icons("3")[0]->getElement(), nullptr);
    EXPECT_EQ(icons("3")[0]->getElementName(), "Sea");
    // The first show's icons have to go before the next one, or the counts below would include
    // them.
    screen->willDisappear();
    screen->didDisappear();
    show(handOver("m1", "Nothing", "Fire", {{"Steam", true}}));
    EXPECT_TRUE(icons("0").empty());
    EXPECT_EQ(icons("1").size(), 1u);  // the index still counts the skipped one
}

TEST_F(LayoutReactionTest, ABrokenRectangleGetsNoIconAndASmallFieldStillFlies) {
    addLayout("small.xml", R"(<Layout><Widget name="elements" width="50" height="40"><Widget name="center" x="20" y="20"/></Widget></Layout>)");
    LayoutReaction small;
    small.setHost(&host);
    small.loadFromFile("small.xml");
    // The first rectangle has three numbers and is refused. The second mixes both separators and
    // is accepted, so one bad source does not stop the other.
    playReactionText(flow->reactionResults(), R"({"game":"m1","elements":[{"name":"Water","rect":"1;2;3"},{"name":"Fire","rect":"1;2,30;30"}],"results":[]})");
    host::crtSrand(3);
    small.willAppear();  // the random points have a range of 1: no division by zero
    Widget* field = small.findChild("elements", true);
    EXPECT_EQ(field->findChild("0", false), nullptr);
    ASSERT_NE(field->findChild("1", false), nullptr);
    for (int i = 0; i < 100; ++i) small.update(16);
    // 1600 ms must be enough to finish even with one source and no results.
    EXPECT_TRUE(small.isFinished());
}

// Needs no fixture, since the function is static and works on its text alone. A space before a
// number is accepted, but an empty place between two commas is refused, as is an empty text.
TEST(LayoutReactionRect, ReadsFourNumbersSeparatedByCommasOrSemicolons) {
    ofRectangle r;
    EXPECT_TRUE(LayoutReaction::parseRect("1.5,2;30, 40", r));
    EXPECT_FLOAT_EQ(r.x, 1.5f);
    EXPECT_FLOAT_EQ(r.height, 40);
    EXPECT_FALSE(LayoutReaction::parseRect("1,2,,3", r));
    EXPECT_FALSE(LayoutReaction::parseRect("", r));
}

}  // namespace
