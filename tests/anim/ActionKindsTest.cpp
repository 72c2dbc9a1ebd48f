/*
 * Runs the single action kinds one by one and checks what they do to a widget, to a command
 * handler, to an event listener or to the application's sound output. Most tests build an action
 * from XML, bind it to a widget of a small stage and step it by hand to the start, the middle and
 * the end. The XML gives seconds and update() takes milliseconds, so update(500) is half of
 * duration="1". Actions that do one thing at a moment are updated past that moment to show that
 * they do it once. Several tests also give a wrong or missing target or attribute, where the
 * action has to finish all the same.
 */
#include "anim/ActionKinds.h"

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "CommandRecorder.h"
#include "EventRecorder.h"
#include "HeadlessApplication.h"
#include "anim/AnimationController.h"
#include "core/EventPayload.h"
#include "platform/host/CrtRand.h"
#include "ui/AnimatedImage.h"
#include "ui/KButton.h"

using namespace zs::test;

namespace {

// One row of the table below: widgetAt is the rotation the widget has before the action is bound,
// the other three are its rotation after 0, 500 and 1000 ms, in degrees.
struct RotateCase {
    const char* xml;
    float widgetAt;
    float at0, atHalf, atEnd;
};

// Two ends given in the XML are used as written, even if that is the long way round. An end taken
// from the widget is shifted by a full turn where that is shorter, so 350 to 10 runs as 350 to 370
// and passes 360, read as 0. A "by" other than 0 is added to the start, 30 + 90 = 120, and takes
// the place of "to". The letter "o" in the mode makes "to" such an offset too, and upper case
// letters count as well.
TEST(EfxRotate, EndsFromTheXmlOrTheWidgetTheShortWay) {
    const RotateCase cases[] = {
        // both ends as given: 350 to 10 turns backwards through 180
        {R"(<EfxRotate from="350" to="10" duration="1"/>)", 0, 350, 180, 10},
        // from where the widget stands (350) to 10: forward through 0
        {R"(<EfxRotate to="10" mode="t" duration="1"/>)", 350, 350, 0, 10},
        // from 10 to where the widget stands (350): backward through 0
        {R"(<EfxRotate from="10" mode="f" duration="1"/>)", 350, 10, 0, 350},
        {R"(<EfxRotate from="30" by="90" duration="1"/>)", 0, 30, 75, 120},
        {R"(<EfxRotate from="30" to="50" by="0" duration="1"/>)", 0, 30, 40, 50},
        {R"(<EfxRotate from="30" to="90" mode="FTO" duration="1"/>)", 0, 30, 75, 120},
    };
    for (const RotateCase& c : cases) {
        WidgetStage stage;
        stage.box->getTransform().setRotation(c.widgetAt);
        auto rotate = bound<ActionRotate>(c.xml, stage.box);
        // A zero step shows the start pose without using up any time.
        rotate->update(0);
        EXPECT_NEAR(stage.box->getTransform().rotation(), c.at0, 1e-3f) << c.xml;
        rotate->update(500);
        EXPECT_NEAR(stage.box->getTransform().rotation(), c.atHalf, 1e-3f) << c.xml;
        rotate->update(500);
        EXPECT_NEAR(stage.box->getTransform().rotation(), c.atEnd, 1e-3f) << c.xml;
        EXPECT_TRUE(rotate->isFinished()) << c.xml;
    }
}

// The first run goes from 300 to 390, which reads as 30. Reset makes the action take its start
// from the widget again, so the second run ends at 30 + 90 = 120 and does not repeat the first.
TEST(EfxRotateBy, TurnsFromWhereTheWidgetStandsAfterEachReset) {
    WidgetStage stage;
    stage.box->getTransform().setRotation(300);
    auto rotate = bound<ActionRotateBy>(R"(<EfxRotateBy angle="90" duration="1"/>)", stage.box);
    rotate->update(1000);
    EXPECT_NEAR(stage.box->getTransform().rotation(), 30, 1e-3f);
    rotate->reset();
    rotate->update(1000);
    EXPECT_NEAR(stage.box->getTransform().rotation(), 120, 1e-3f);
}

// The fixed seed makes the draw repeatable. The value is compared again after a full run and a
// reset, since replaying the action must not draw a new start.
TEST(EfxRotate, RandomStartIsDrawnOnceAtLoad) {
    host::crtSrand(11);
    auto rotate = actionAs<ActionRotate>(R"(<EfxRotate from="0,90" to="0" duration="1"/>)");
    float drawn = rotate->start;
    EXPECT_GE(drawn, 0.0f);
    EXPECT_LE(drawn, 90.0f);
    rotate->update(1000);
    rotate->reset();
    EXPECT_EQ(rotate->start, drawn);
}

// The bounds are in milliseconds, though the XML gives seconds, and they cover the delay and the
// duration together.
struct WaitCase {
    const char* xml;
    double minMs, maxMs;  // when it finishes
};

// A range of 0 to 2 seconds before a 1 second wait ends somewhere from 1000 to 3000 ms. "0 0"
// replaces the 5 second delay with none, while the range starting at -1 leaves the 0.5 second
// delay in force.
TEST(EfxWait, RangeDrawsTheDelay) {
    host::crtSrand(3);
    const WaitCase cases[] = {
        {R"(<EfxWait range="0 2" duration="1"/>)", 1000, 3000},
        {R"(<EfxWait range="0;2" duration="1"/>)", 1000, 3000},
        {R"(<EfxWait range="2" duration="1"/>)", 1000, 1000},  // b = 0: no delay
        {R"(<EfxWait range="0 0" delay="5"/>)", 0, 0},         // a + b not above 0
        {R"(<EfxWait delay="0.5" duration="1"/>)", 1500, 1500},
        {R"(<EfxWait range="-1 4" delay="0.5"/>)", 500, 500},
    };
    for (const WaitCase& c : cases) {
        // Each round loads the action anew and so draws again; a single draw could land within the
        // bounds by luck.
        for (int round = 0; round < 5; ++round) {
            auto wait = actionAs<ActionWait>(c.xml);
            double elapsed = 0;
            // The 10 second cap lies above every expected end, so a wait that does not finish
            // fails the check below and does not hang the run.
            while (!wait->isFinished() && elapsed < 10000) {
                wait->update(10);
                elapsed += 10;
            }
            // Time passes in steps of 10 ms, so even a wait of no length is measured as 10. The
            // upper bound allows one more step, because a drawn delay such as 1234 ms is noticed
            // at the next full step.
            EXPECT_GE(elapsed, std::max(10.0, c.minMs)) << c.xml;
            EXPECT_LE(elapsed, std::max(10.0, c.maxMs) + 10) << c.xml;
        }
    }
}

// "ft" takes both ends from the XML, so x is 0.75 halfway from 1 to 0.5. "t" starts from the
// widget's own scale, (2 + 0.5) / 2 = 1.25. With "fto" the "to" values are added to the start, 1 +
// 0.5 = 1.5. "fx" moves x towards the widget's current 2 and leaves y at 3.
TEST(EfxScaleXY, ModeLettersAndAnExactEnd) {
    struct Case {
        const char* mode;
        ofPoint atEnd;  // the widget starts at scale (2, 3)
        ofPoint atHalf;
    } cases[] = {
        {"ft", {0.5f, 0.25f}, {0.75f, 0.625f}},
        {"fx", {2, 3}, {1.5f, 3}},  // x from "from_x" to the current x; y held
        {"t", {0.5f, 0.25f}, {1.25f, 1.625f}},
        {"fto", {1.5f, 1.25f}, {1.25f, 1.125f}},
    };
    for (const auto& c : cases) {
        WidgetStage stage;
        stage.box->getTransform().setScale(ofPoint(2, 3, 0));
        std::string xml = std::string(R"(<EfxScaleXY from_x="1" from_y="1" to_x="0.5" to_y="0.25" duration="1" mode=")") +
                          c.mode + R"("/>)";
        auto scale = bound<ActionScale>(xml, stage.box);
        scale->update(500);
        EXPECT_NEAR(stage.box->getTransform().scale().x, c.atHalf.x, 1e-4f) << c.mode;
        EXPECT_NEAR(stage.box->getTransform().scale().y, c.atHalf.y, 1e-4f) << c.mode;
        scale->update(499.5);  // the last progress stays below 1 after the curve
        scale->update(0.5);
        // Compared exactly, unlike the halfway values: the last update has to set the end itself
        // and not a rounded interpolation.
        EXPECT_EQ(stage.box->getTransform().scale().x, c.atEnd.x) << c.mode;
        EXPECT_EQ(stage.box->getTransform().scale().y, c.atEnd.y) << c.mode;
    }
}

// The curve gives 0.5 at the end of the time, which alone would leave the scale at 1.5. The
// finished action still has to show the full 3.
TEST(EfxScaleXY, EndIsExactEvenWhenTheCurveStopsShort) {
    WidgetStage stage;
    auto scale = bound<ActionScale>(R"(<EfxScaleXY from_x="0" from_y="0" to_x="3" to_y="3" duration="0.1"/>)",
                                    stage.box);
    scale->setTimeModifier([](float t) { return t * 0.5f; });
    scale->update(100);
    EXPECT_EQ(stage.box->getTransform().scale(), ofPoint(3, 3, 0));
}

// The position in the list is the progress times the last index, 2, cut to a whole number: 499 ms
// gives 0.998 and so entry 0, 500 ms gives entry 1, 999 ms still entry 1. The last entry thus
// appears only when the time is up.
TEST(EfxAniImg, FramesFollowTheProgressByTruncation) {
    WidgetStage stage;
    TiXmlDocument document;
    // The stage's root owns the image; the raw pointer is good as long as the stage lives.
    auto* image = static_cast<AnimatedImage*>(stage.root.addOwnedChild(std::make_unique<AnimatedImage>()));
    std::string xml = R"(<Animation stopped="1">)";
    for (int i = 0; i < 8; ++i) xml += "<Frame image=\"f" + std::to_string(i) + ".png\"/>";
    image->loadFromXml("layouts/a.xml", parseElement(document, xml + "</Animation>"));
    image->loadResources(false);  // no image manager: frames without pictures, still selectable
    auto steps = bound<ActionAniImage>(R"(<EfxAniImg duration="1">
        <Frame idx="3"/><Frame idx="5"/><Frame idx="7"/></EfxAniImg>)",
                                       image);
    // The steps are increments, so the checks fall at 0, 499, 500, 999 and 1000 ms.
    const struct {
        double step;
        std::size_t frame;
    } trace[] = {{0, 3}, {499, 3}, {1, 5}, {499, 5}, {1, 7}};
    for (const auto& t : trace) {
        steps->update(t.step);
        EXPECT_EQ(image->currentFrame(), t.frame) << t.step;
    }
    EXPECT_TRUE(steps->isFinished());

    // The image has frames 0 to 7, so both 40 and -2 lie outside it, and frame 7 from the run
    // before stays selected.
    auto missing = bound<ActionAniImage>(R"(<EfxAniImg duration="0.1"><Frame idx="40"/><Frame idx="-2"/></EfxAniImg>)",
                                         image);
    missing->update(50);
    missing->update(50);
    EXPECT_EQ(image->currentFrame(), 7u);  // frames the image does not have change nothing
    auto plain = bound<ActionAniImage>(R"(<EfxAniImg duration="0.1"><Frame idx="1"/></EfxAniImg>)", stage.box);
    plain->update(100);
    EXPECT_TRUE(plain->isFinished());  // not an image: only the time runs
}

// The button's own scale is set to 2 so that a write to the wrong scale would show. Halfway, x is
// (1 + 0.92) / 2 = 0.96 and y is (1 + 0.5) / 2 = 0.75: the start comes from the XML even with mode
// "t".
TEST(EfxButtonScaleXY, DrivesAButtonsPressScaleOnly) {
    WidgetStage stage;
    auto* button = static_cast<KButton*>(stage.root.addOwnedChild(std::make_unique<KButton>()));
    button->getTransform().setScale(ofPoint(2, 2, 0));
    // as the shipped press effect gives it; "mode" is not read from the target
    auto press = bound<ActionButtonScale>(
        R"(<EfxButtonScaleXY from_x="1" from_y="1" to_x="0.92" to_y="0.5" duration="0.08" mode="t"/>)", button);
    press->update(40);
    EXPECT_NEAR(button->getPressScale().x, 0.96f, 1e-5f);
    EXPECT_NEAR(button->getPressScale().y, 0.75f, 1e-5f);
    press->update(40);
    EXPECT_TRUE(press->isFinished());
    EXPECT_NEAR(button->getPressScale().x, 0.92f, 1e-5f);
    EXPECT_EQ(button->getTransform().scale(), ofPoint(2, 2, 0));  // its own scale is left alone

    // A target that is not a button has no press scale; the time still runs out and the widget's
    // ordinary scale stays at 1.
    auto other = bound<ActionButtonScale>(R"(<EfxButtonScaleXY to_x="0.5" duration="0.08"/>)", stage.box);
    other->update(80);
    EXPECT_TRUE(other->isFinished());
    EXPECT_EQ(stage.box->getTransform().scale(), ofPoint(1, 1, 0));
}

// The first parameter is sent even when it is empty, so a handler can rely on its place; that is
// why the plain command is recorded as "go " with nothing after the blank. A Param child without a
// value adds nothing, which gives a|b|c and not a|b||c.
TEST(EfxSendCmd, ParamIsAlwaysFirstAndChildrenFollow) {
    zs::test::CommandRecorder recorder{"|", "rec"};  // "name p1|p2|..."
    auto plain = actionAs<ActionSendCmd>(R"(<EfxSendCmd handler="rec" cmd="go" delay="0.1"/>)");
    plain->update(50);
    EXPECT_TRUE(recorder.lines.empty());
    plain->update(50);
    EXPECT_TRUE(plain->isFinished());
    auto full = actionAs<ActionSendCmd>(
        R"(<EfxSendCmd handler="rec" cmd="go" tag="t" param="a"><Param value="b"/><Param/><Param value="c"/></EfxSendCmd>)");
    full->update(0);
    full->update(0);  // once only
    // Without a command name nothing is sent, but the action still finishes, so a chain would not
    // get stuck on it.
    auto nameless = actionAs<ActionSendCmd>(R"(<EfxSendCmd handler="rec" param="x"/>)");
    nameless->update(0);
    EXPECT_TRUE(nameless->isFinished());
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"go ", "go a|b|c"})) << "one empty parameter, then param and children";
    EXPECT_EQ(full->command.tag, "t");
    // The registry is shared by the whole process and the recorder is a local, so the name is
    // released before the recorder goes away.
    CommandRegistry::instance().unregisterHandler("rec", &recorder);
}

// A "param" text is split at both ";" and ",", blanks around an item are trimmed and empty items
// dropped, so " a ;b,, c" gives three items. JSON text inside the element is delivered as a
// document instead.
TEST(EfxSendEvent, ListOrDocumentWithItselfAsSender) {
    // Each event's payload, read while it is delivered: "list [item]..." and/or "document".
    EventRecorder recorder({"e_anim_test"}, [](Event& event) {
        std::string line = event.name;
        if (const auto* texts = eventTexts(&event)) {
            line += " list";
            for (const std::string& text : *texts) line += " [" + text + "]";
        }
        if (eventDocument(&event)) line += " document";
        return line;
    });
    auto listed = actionAs<ActionSendEvent>(R"(<EfxSendEvent event="e_anim_test" param=" a ;b,, c"/>)");
    listed->update(0);
    auto documented = actionAs<ActionSendEvent>(R"(<EfxSendEvent event="e_anim_test">{"cmd": "play"}</EfxSendEvent>)");
    documented->update(0);
    auto nameless = actionAs<ActionSendEvent>(R"(<EfxSendEvent param="x"/>)");
    nameless->update(0);
    EXPECT_TRUE(nameless->isFinished());
    // Two events from three actions: the one without an event name sent nothing. The assertion
    // also protects the index into senders() below.
    ASSERT_EQ(recorder.count(), 2);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"e_anim_test list [a] [b] [c]", "e_anim_test document"}));
    // Receivers see the action itself as the sender, compared here by address while the action is
    // still alive.
    EXPECT_EQ(recorder.senders()[0], toEventParam(listed.get()));
}

// Covers the whole way from a sent event to a playing animation. With autoPlay off, the controller
// moves only through the explicit play() calls and the two events.
TEST(EfxSendEvent, DrivesAControllerByListAndByDocument) {
    registerEffectorClasses();
    WidgetStage stage;
    TiXmlDocument document;
    auto* c = static_cast<AnimationController*>(stage.box->addOwnedChild(std::make_unique<AnimationController>()));
    c->loadFromXml("t.xml", parseElement(document, R"(<AnimController events="e_drive" autoPlay="0">
        <EfxAlpha from="0" to="1" duration="1"/></AnimController>)"));
    stage.root.willAppear();
    c->play(true);
    c->update(500);
    // The controller has already changed state when update(0) returns, since the check follows
    // with no further update in between.
    actionAs<ActionSendEvent>(R"(<EfxSendEvent event="e_drive" param="stop"/>)")->update(0);
    EXPECT_EQ(c->getState(), AnimationController::kStopped);
    c->play(false);
    c->update(500);
    // The controller is halfway through when this arrives, and "force" makes it start over. The
    // 100 ms that follow therefore give alpha 0.1; had it simply played on, alpha would be at
    // least 0.6.
    actionAs<ActionSendEvent>(R"(<EfxSendEvent event="e_drive">{"cmd": "play", "force": true}</EfxSendEvent>)")
        ->update(0);
    c->update(100);
    EXPECT_NEAR(stage.box->getAlpha(), 0.1f, 0.01f);
    stage.root.willDisappear();
}

// Alpha is the highest byte and is interpolated like the colours: half of 255 is 127.5, cut to 127
// or 7f. Without "from" and "to" both ends are opaque white.
TEST(EfxColor, ChannelsIncludingAlphaRunAndEndExactly) {
    WidgetStage stage;
    auto color = bound<ActionColor>(R"(<EfxColor from="00ffffff" to="ffffffff" duration="1"/>)", stage.box);
    color->update(500);
    EXPECT_EQ(stage.box->getColor(), 0x7fffffffu);
    color->update(500);
    EXPECT_EQ(stage.box->getColor(), 0xffffffffu);
    auto defaults = bound<ActionColor>(R"(<EfxColor duration="1"/>)", stage.box);
    EXPECT_EQ(defaults->from, 0xffffffffu);
    EXPECT_EQ(defaults->to, 0xffffffffu);
}

// Halfway in time the path is at its second point, (100, 0). With center="1" the middle of the 20
// by 10 box is put there, so its corner lies half a size back, at (90, -5).
TEST(EfxMoveSpline, CentresTheTargetOnThePathAndEndsAtOne) {
    WidgetStage stage;
    stage.box->setRect(ofRectangle(0, 0, 20, 10));
    auto move = bound<ActionMoveSpline>(R"(<EfxMoveSpline center="1" duration="1">
        <Point coor_x="0" coor_y="0"/><Point coor_x="100" coor_y="0"/><Point coor_x="100" coor_y="100"/>
    </EfxMoveSpline>)",
                                        stage.box);
    ASSERT_EQ(move->points.size(), 3u);
    move->update(500);
    EXPECT_NEAR(stage.box->getPosition().x, 90, 0.01f);
    EXPECT_NEAR(stage.box->getPosition().y, -5, 0.01f);
    move->update(500);
    EXPECT_TRUE(move->isFinished());
}

// A single point makes no path. The action still uses up its time, and the box keeps the stage's
// starting position of (100, 50).
TEST(EfxMoveSpline, OnePointLeavesTheTargetWhereItIs) {
    WidgetStage stage;
    auto move = bound<ActionMoveSpline>(R"(<EfxMoveSpline duration="1"><Point coor_x="5" coor_y="5"/></EfxMoveSpline>)",
                                        stage.box);
    move->update(1000);
    EXPECT_TRUE(move->isFinished());
    EXPECT_EQ(stage.box->getPosition(), ofPoint(100, 50, 0));
}

// The sound is due at 100 ms, on the second update; the third shows that it is not played again.
// An action without a sound name finishes and adds nothing to the list.
TEST(EfxPlaySound, PlaysOnceThroughTheApplication) {
    HeadlessApplication app;
    auto sound = actionAs<ActionPlaySound>(R"(<EfxPlaySound sound="click" delay="0.1"/>)");
    sound->update(50);
    sound->update(50);
    sound->update(50);
    auto silent = actionAs<ActionPlaySound>(R"(<EfxPlaySound/>)");
    silent->update(0);
    EXPECT_TRUE(silent->isFinished());
    EXPECT_EQ(app.sounds, std::vector<std::string>{"click"});
    auto line = actionAs<ActionPlaySound>(R"(<EfxPlaySound sound="teaser_intro_1" voice="1"/>)");
    line->update(0);
    EXPECT_EQ(app.voices, std::vector<std::string>{"teaser_intro_1"}) << "a voice goes to the voice switch";
    // Still one entry: the voice line must not reach the ordinary sounds as well.
    EXPECT_EQ(app.sounds.size(), 1u);
}

// The path is looked up from the root, so the widget is found even though no default target is
// given. The action sets a mark and does not delete at once, which is why the box can still be
// asked afterwards.
TEST(EfxMarkedForDelete, WithPathMarksThatWidget) {
    WidgetStage stage;
    auto mark = actionAs<ActionMarkedForDelete>(R"(<EfxMarkedForDelete path="box"/>)");
    mark->resolveTarget(&stage.root, nullptr);
    mark->update(0);
    EXPECT_TRUE(mark->isFinished());
    EXPECT_TRUE(stage.box->isMarkedForDelete());
}

}  // namespace
