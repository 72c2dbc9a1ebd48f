/*
 * Loads key-frame animations from inline XML into a KAnimPlayer, moves its clock by hand and
 * checks what the tracks did to the widgets of a small layout. Loading starts nothing: a test
 * first calls didAppear(), which starts the auto animation if one is named and begins again when
 * called a second time, and then calls update() with milliseconds. Key times in the XML are in
 * seconds. Widget state shows most results, while events and skeleton commands are collected as
 * strings, so that their order and number are checked too.
 */
#include "anim/KAnimPlayer.h"

#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "AnimTestSupport.h"
#include "anim/SkeletonControl.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "ui/WidgetHost.h"

using namespace zs::test;

namespace {

// A layout on screen for the tracks to find their widgets in.
class LayoutHost : public WidgetHost {
public:
    std::string getLayoutPath(const std::string& fileName) override { return fileName; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
    Widget* getCurrentLayout() override { return layout; }
    // Borrowed from the fixture. Null means that no layout is on screen, a state the
    // missing-widget test sets up before a restart.
    Widget* layout = nullptr;
};

// Stands in for the skeleton widget: records what the key frames ask of it.
class RecordingSkeleton : public Widget, public SkeletonControl {
public:
    using Widget::Widget;
    // The loop flag becomes a suffix: param "walk/1" is recorded as "play walk loop", and a play
    // without param as "play " with its trailing space.
    void playSkeletonAnimation(const std::string& name, bool loop) override {
        calls.push_back("play " + name + (loop ? " loop" : ""));
    }
    void setSkeletonFlip(bool x, bool y) override {
        calls.push_back(std::string("flip ") + (x ? "x" : "-") + (y ? "y" : "-"));
    }
    std::vector<std::string> calls;
};

// Each event as its name and its document's "n" ("-" without one).
std::string nameAndN(Event& event) {
    // The dash covers two cases, an event that carries no document and a document that has no "n".
    std::string n = "-";
    if (JsonDocument* document = eventDocument(&event))
        if (JsonNode node = document->child("n")) n = std::to_string(node.getInt());
    return event.name + " " + n;
}

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerAnimationWidgetClasses();
        // Puts hero two levels down, so that tracks can reach it by the path "panel/hero" as well
        // as by its bare name.
        layout.addOwnedChild(std::make_unique<Widget>("panel"))->addOwnedChild(std::make_unique<Widget>("hero"));
        skeleton = static_cast<RecordingSkeleton*>(layout.addOwnedChild(std::make_unique<RecordingSkeleton>("bones")));
        host.layout = &layout;
        layout.setHost(&host);
    }
    // The XML document lives only for this call, so nothing in the player may point into it
    // afterwards. The layout owns the player; the returned pointer is borrowed.
    KAnimPlayer* load(const std::string& xml) {
        TiXmlDocument document;
        auto player = std::make_unique<KAnimPlayer>();
        player->setHost(&host);
        player->loadFromXml("layouts/test.xml", parseElement(document, xml));
        return static_cast<KAnimPlayer*>(layout.addOwnedChild(std::move(player)));
    }
    Widget* hero() { return layout.findChild("hero", true); }

    LayoutHost host;  // outlives the layout, whose players ask it as they go
    Widget layout{"layout"};
    RecordingSkeleton* skeleton = nullptr;
};

TEST_F(PlayerFixture, PositionRunsBetweenFramesAndHoldsTheLast) {
    // The two positions are written with a space and with a comma on purpose: both separators must
    // parse.
    KAnimPlayer* p = load(R"(<AnimPlayer auto="walk"><Anim name="walk"><Target name="panel/hero">
        <PositionFrame time="0" pos="0 0"/><PositionFrame time="1" pos="100,0"/>
    </Target></Anim></AnimPlayer>)");
    hero()->setPosition(7, 7);
    p->didAppear();
    EXPECT_EQ(hero()->getPosition(), ofPoint(7, 7, 0));  // nothing before the first update
    // Five steps make 500 ms, half of the way from 0 to 100, hence x = 50.
    for (int i = 0; i < 5; ++i) p->update(100);
    EXPECT_NEAR(hero()->getPosition().x, 50, 1e-3f);
    // The clock is now at 2000 ms, twice the time of the last key, and the position must not run
    // on past it.
    for (int i = 0; i < 15; ++i) p->update(100);
    EXPECT_EQ(hero()->getPosition(), ofPoint(100, 0, 0));
}

TEST_F(PlayerFixture, StepsAreCutIntoThirtiethsOfASecond) {
    KAnimPlayer* p = load(R"(<AnimPlayer auto="a"><Anim name="a"><Target name="hero">
        <VisibleFrame time="0.01" visible="0"/><PositionFrame time="0.02" pos="5 5"/>
    </Target></Anim></AnimPlayer>)");
    // Both keys lie inside the first sub-step, at 10 and 20 ms. At 33.3 ms the later one is
    // already current, so the earlier one is skipped and not caught up.
    p->didAppear();
    p->update(100);  // sub-steps at 33.3, 66.7, 100: the visible frame is never current
    EXPECT_TRUE(hero()->isVisible());
    EXPECT_NEAR(p->current()->time, 100, 1e-9);
    p->didAppear();  // restarts
    // 16 ms falls between the two keys, so this time the visible frame is current and hides the
    // widget.
    p->update(16);
    EXPECT_FALSE(hero()->isVisible());
}

TEST_F(PlayerFixture, InterpolationStaysWithinOneKindAndTimesAreUnique) {
    KAnimPlayer* p = load(R"(<AnimPlayer auto="a"><Anim name="a"><Target name="hero">
        <ColorFrame time="0" color="ff000000"/><PositionFrame time="1" pos="10 10"/>
        <ColorFrame time="1" color="ffffffff"/>
    </Target><Target name="bones">
        <RotateFrame time="0" angle="350"/><RotateFrame time="1" angle="10"/>
        <ScaleFrame time="2" scale="2"/>
    </Target></Anim></AnimPlayer>)");
    p->didAppear();
    // The position and the second colour share the time 1 s. The one that comes first in the XML
    // stays, which leaves two frames of the three.
    ASSERT_EQ(p->find("a")->tracks[0]->frames.size(), 2u);
    // The angle is a plain blend of the numbers: 350 + (10 - 350) * 0.5 = 180, with no wrap
    // through 0.
    p->update(500);
    EXPECT_EQ(hero()->getColor(), 0xff000000u);  // the next frame is a position: no mixing
    EXPECT_NEAR(skeleton->getTransform().rotation(), 180, 1e-3f);  // 350 to 10 the long way
    p->update(1000);
    EXPECT_EQ(skeleton->getTransform().scale(), ofPoint(1, 1, 0));  // the rotation frame stays current until 2 s
    p->update(600);
    EXPECT_EQ(skeleton->getTransform().scale().x, 2.0f);
    EXPECT_EQ(skeleton->getTransform().scale().y, 1.0f);  // "scale" with one number keeps y's default
}

TEST_F(PlayerFixture, EventsAndSkeletonCommandsOncePerStart) {
    zs::test::EventRecorder recorder({"e_key"}, nameAndN);
    KAnimPlayer* p = load(R"(<AnimPlayer auto="a"><Anim name="a">
        <Target name="hero"><EventFrame time="0" id="e_key">{"n": 1}</EventFrame><EventFrame time="0.5" id="e_key"/>
            <EventFrame time="0.6"/></Target>
        <Target name="bones"><SkeletonFrame time="0" cmd="play" param="walk/1"/>
            <SkeletonFrame time="0.1" cmd="flip" param="1"/><SkeletonFrame time="0.2" cmd="stop"/>
            <SkeletonFrame time="0.3" cmd="play"/></Target>
    </Anim></AnimPlayer>)");
    p->didAppear();
    // 1500 ms in steps of 50 passes every key, and each stays current over several updates. A key
    // that acted on each update instead of once would lengthen both lists.
    for (int i = 0; i < 30; ++i) p->update(50);
    // The restart makes the keys at time 0 act again. The 50 ms that follow reach no later key, so
    // each list grows by one entry.
    p->didAppear();
    p->update(50);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"e_key 1", "e_key -", "e_key 1"}));
    // The stop command asks nothing of the skeleton, and a play without param still makes its
    // call, with an empty name and no loop.
    EXPECT_EQ(skeleton->calls, (std::vector<std::string>{"play walk loop", "flip x-", "play ", "play walk loop"}));
}

TEST_F(PlayerFixture, TheEventChoosesTheAnimationAndItsLoop) {
    KAnimPlayer* p = load(R"(<AnimPlayer event="e_player">
        <Anim name="a"><Target name="hero"><PositionFrame time="0" pos="1 1"/></Target></Anim>
        <Anim name="b"><Target name="hero"><PositionFrame time="0" pos="2 2"/>
            <PositionFrame time="0.1" pos="3 3"/></Target></Anim>
        <Anim name="a"><Target name="hero"><PositionFrame time="0" pos="9 9"/></Target></Anim>
        <NotAnAnim name="c"/>
    </AnimPlayer>)");
    // The second "a" and the element that is not an Anim are both left out of the count.
    EXPECT_EQ(p->animationCount(), 2u);
    p->didAppear();
    EXPECT_EQ(p->current(), nullptr);
    KEvent play("e_player", 0, R"({"name": "a"})");
    // Listeners run inside sendEvent, so the event may live on the stack and the player's state
    // can be checked straight after the call.
    EventManager::instance().sendEvent(&play);
    p->update(10);
    EXPECT_EQ(hero()->getPosition(), ofPoint(1, 1, 0));  // the first "a" is kept
    sendTextListEvent("e_player", 0, {"b"});  // no document: ignored
    EXPECT_EQ(p->current(), p->find("a"));
    KEvent loop("e_player", 0, R"({"name": "b", "loop": true})");
    EventManager::instance().sendEvent(&loop);
    EXPECT_TRUE(p->isLooping());
    // 90 of 100 ms between 2 and 3 gives 2.9.
    p->update(90);
    EXPECT_NEAR(hero()->getPosition().x, 2.9f, 1e-3f);
    // This brings the clock to 110 ms on an animation of 100 ms.
    p->update(20);  // past its end: starts again from 0
    EXPECT_LT(p->current()->time, 100);
    // A name that is not found does not leave the old animation running: the player ends up with
    // none.
    KEvent unknown("e_player", 0, R"({"name": "zzz"})");
    EventManager::instance().sendEvent(&unknown);
    EXPECT_EQ(p->current(), nullptr);
    p->didDisappear();
    EXPECT_TRUE(EventManager::instance().listeners("e_player").empty());
}

TEST_F(PlayerFixture, WithoutLoopTheAnimationHoldsItsLastFrame) {
    KAnimPlayer* p = load(R"(<AnimPlayer auto="b"><Anim name="b"><Target name="hero">
        <PositionFrame time="0" pos="2 2"/><PositionFrame time="0.1" pos="3 3"/></Target></Anim></AnimPlayer>)");
    p->didAppear();
    p->update(500);
    EXPECT_EQ(hero()->getPosition(), ofPoint(3, 3, 0));
    // The clock keeps counting after the last key at 100 ms; only the frame is held.
    EXPECT_NEAR(p->current()->time, 500, 1e-9);
}

TEST_F(PlayerFixture, TracksWhoseWidgetIsMissingDoNothing) {
    // The second path ends in a name that exists, but its first step does not. The whole path has
    // to fail rather than fall back to a search for hero.
    KAnimPlayer* p = load(R"(<AnimPlayer auto="a"><Anim name="a">
        <Target name="panel/nobody"><PositionFrame pos="5 5"/></Target>
        <Target name="nobody/hero"><PositionFrame pos="5 5"/></Target>
    </Anim></AnimPlayer>)");
    p->didAppear();
    for (const auto& track : p->find("a")->tracks) EXPECT_EQ(track->widget, nullptr) << track->name;
    p->update(100);
    // Restarting without a layout must cope with having nowhere to look for widgets.
    host.layout = nullptr;
    p->didAppear();
    p->update(100);
    EXPECT_EQ(hero()->getPosition(), ofPoint(0, 0, 0));
}

}  // namespace
