/*
 * Presses, drags and hovers over buttons built from small layouts, and checks what they send, show
 * and draw. The click tests share one log, to which sounds, commands, events and the delegate
 * append, so one comparison settles both who was called and in which order. shown() loads a tree
 * and makes it appear; press(), drag() and release() enter at the top widget and find the button
 * from there. Time moves by the milliseconds passed to update(). The last test repeats the press
 * with the effect files from the data folder.
 */
#include "ui/KButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BasicWidgetTestSupport.h"
#include "CommandRecorder.h"
#include "EventRecorder.h"
#include "anim/AnimationController.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"

using namespace zs::test;

namespace {

// Every receiver of a click writes one line, with the number of board messages waiting then.
std::vector<std::string>& clickLog() {
    // One log for the whole program, so lines outlive a test; the fixture's constructor empties
    // it.
    static std::vector<std::string> log;
    return log;
}

class LoggingApplication : public HeadlessApplication {
public:
    void playSound(const std::string& name) override {
        // The base class still gets the call, so its own handling of the sound is kept and the log
        // line comes on top.
        HeadlessApplication::playSound(name);
        clickLog().push_back("sound " + name + " board=" + std::to_string(board.hasMessages("q") ? 1 : 0));
    }
};

struct LoggingDelegate : KButtonDelegate {
    explicit LoggingDelegate(MessageBoard& b) : board(b) {}
    void buttonClicked(KButton* button) override {
        clickLog().push_back("delegate " + button->getName() + " board=" + std::to_string(board.hasMessages("q") ? 1 : 0));
    }
    // Held by reference: the board must outlive the delegate, so a test declares the application
    // first.
    MessageBoard& board;
};

class KButtonFixture : public BasicWidgetFixture {
protected:
    KButtonFixture() { clickLog().clear(); }
    KButton* shown(const std::string& xml) {
        top = load(xml, "layout" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        // Gives the last child, which matters for a layout with several buttons, and null if that
        // child is not a button. The pointer ends with the next call, which replaces top.
        return dynamic_cast<KButton*>(top->getChildren().back());
    }
    // Points in the top widget's space (the button lies at the origin unless the layout moves it).
    void press(float x, float y) { top->mousePressed(ofPoint(x, y, 0)); }
    void drag(float x, float y) { top->mouseDragged(ofPoint(x, y, 0)); }
    void release(float x, float y) { top->mouseReleased(ofPoint(x, y, 0)); }
    int clicks() const {
        int n = 0;
        // A click plays one sound, so the lines that start with "sound" count the clicks; rfind
        // from position 0 looks at the start alone. Just LoggingApplication writes such lines, so
        // without one the count stays 0.
        for (const auto& line : clickLog()) n += line.rfind("sound", 0) == 0;
        return n;
    }

    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

constexpr const char* kClickButton = R"(<W width="400" height="300">
  <Button name="ok" width="100" height="40" sound="pop">
    <Click cmd="first" param="1" handler="log"/>
    <Click cmd="second" handler="log"/>
    <Event id="e_ok">{"a":1}</Event>
    <Message name="q" value="hello"/>
  </Button>
</W>)";

TEST_F(KButtonFixture, ClickRunsEachReceiverOnceInOrder) {
    LoggingApplication loggingApp;
    CommandRecorder handler(" ", "log");
    // Commands go to the same log as the sounds and the delegate; separate lists would lose the
    // order between them.
    handler.alsoWriteTo(clickLog(), "command ");
    // Each event with its payload and whether the board's message was there when it came.
    EventRecorder listener({"e_ok", kEUserInteraction}, [&](Event& event) {
        return event.name + (eventDocument(&event) ? " document" : "") +
               " board=" + std::to_string(loggingApp.board.hasMessages("q") ? 1 : 0);
    });
    listener.alsoWriteTo(clickLog(), "event ");
    LoggingDelegate delegate(loggingApp.board);
    KButton* button = shown(kClickButton);
    ASSERT_NE(button, nullptr);
    // Set on the top widget, the delegate still hears the click of the button below it.
    top->setButtonDelegate(&delegate, true);

    press(50, 20);
    release(50, 20);

    // The board number shows when the message is posted: it is 0 up to the button's own event and
    // 1 from the delegate on. Code in the handler of e_ok therefore does not find the message yet,
    // while a delegate does.
    const std::vector<std::string> expected = {
        "sound pop board=0",   "command first 1", "command second", "event e_ok document board=0",
        "delegate ok board=1", "event e_user_interaction document board=1",
    };
    EXPECT_EQ(clickLog(), expected);
    EXPECT_EQ(loggingApp.board.popMessage("q"), "hello");
}

TEST_F(KButtonFixture, ClickNeedsPressAndReleaseInsideWithoutLeaving) {
    LoggingApplication loggingApp;
    struct Gesture {
        const char* what;
        std::vector<ofPoint> steps;  // press, drags..., release
        int clicks;
    };
    // The button is 100 wide, so x = 150 is outside. "out and back" is released inside and still
    // gives no click, because leaving the button once cancels the press.
    const Gesture gestures[] = {
        {"inside", {{50, 20}, {50, 20}}, 1},
        {"drag inside", {{50, 20}, {60, 30}, {70, 20}}, 1},
        {"out and back", {{50, 20}, {150, 20}, {50, 20}, {50, 20}}, 0},
        {"release outside", {{50, 20}, {150, 20}}, 0},
        {"press outside", {{150, 20}, {50, 20}}, 0},
    };
    for (const Gesture& g : gestures) {
        clickLog().clear();
        KButton* button = shown(R"(<W width="400" height="300"><Button width="100" height="40"/></W>)");
        press(g.steps.front().x, g.steps.front().y);
        // The first step is the press and the last the release, so just the steps between are
        // drags; a gesture of two steps has none.
        for (std::size_t i = 1; i + 1 < g.steps.size(); ++i) drag(g.steps[i].x, g.steps[i].y);
        release(g.steps.back().x, g.steps.back().y);
        EXPECT_EQ(clicks(), g.clicks) << g.what;
        EXPECT_FALSE(button->isPressedInside()) << g.what;
    }
}

TEST_F(KButtonFixture, DisabledButtonPassesInputToItsChildrenAndNeverClicks) {
    LoggingApplication loggingApp;
    KButton* button =
        shown(R"(<W width="400" height="300"><Button width="100" height="40"><Probe name="p" width="100" height="40"/></Button></W>)");
    auto* probe = dynamic_cast<ProbeWidget*>(button->findChild("p", false));
    // Makes the child take the press, so that the drag and the release have a taker to go to as
    // well.
    probe->takesPress = true;
    button->setEnabled(false);
    press(50, 20);
    drag(60, 20);
    release(60, 20);
    EXPECT_EQ(clicks(), 0);
    // The press, the drag and the release each reached the child.
    EXPECT_EQ(probe->points.size(), 3u);
}

TEST_F(KButtonFixture, PressedPictureShowsAsAnOverlayWhileHeld) {
    picture("btn.png", 100, 40);
    picture("btn_down.png", 100, 40);
    // The layout gives no size, so the button takes the 100 by 40 of its picture.
    KButton* button = shown(R"(<W width="400" height="300"><Button image="btn.png" pressed="btn_down.png"/></W>)");
    ASSERT_TRUE(button->hasPressImage());
    EXPECT_EQ(button->getRect(), ofRectangle(0, 0, 100, 40));
    press(50, 20);
    // The overlay is a child named "pressed" that exists just while the button is held; the
    // release removes it.
    Widget* overlay = button->findChild("pressed", false);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getZ(), 0);
    EXPECT_EQ(overlay->getRect(), ofRectangle(0, 0, 100, 40));
    release(50, 20);
    EXPECT_EQ(button->findChild("pressed", false), nullptr);

    // A "State" named "pressed" takes over from the overlay.
    KButton* stated = shown(R"(<W width="400" height="300"><Button image="btn.png" pressed="btn_down.png">
        <State name="pressed" image="btn_down.png"/></Button></W>)");
    EXPECT_FALSE(stated->hasPressImage());
    press(50, 20);
    EXPECT_EQ(stated->findChild("pressed", false), nullptr);
    release(50, 20);
}

TEST_F(KButtonFixture, ButtonDestroyedWhileHeldTakesItsOverlay) {
    picture("btn.png", 100, 40);
    picture("btn_down.png", 100, 40);
    KButton* button = shown(R"(<W width="400" height="300"><Button image="btn.png" pressed="btn_down.png"/></W>)");
    press(50, 20);
    // No release follows, since that would remove the overlay before the button is destroyed.
    ASSERT_NE(button->getPressOverlay(), nullptr);
    top.reset();  // the leak check of the sanitized build fails here if the overlay stays behind
}

TEST_F(KButtonFixture, StateWidgetsFollowThePress) {
    struct Case {
        const char* children;
        const char* visibleHeld;
        const char* visibleAfter;
    };
    const Case cases[] = {
        {R"(<Widget name="normal"/><Widget name="pressed"/>)", "pressed", "normal"},
        // Without "normal" the release finds no entry and leaves "pressed" as it is.
        {R"(<Widget name="pressed"/>)", "pressed", "pressed"},
    };
    for (const Case& c : cases) {
        KButton* button = shown(std::string(R"(<W width="400" height="300"><Button width="100" height="40">)") +
                                c.children + "</Button></W>");
        // Joins the names of the visible children, so both showing at once reads "normalpressed"
        // and fits neither expectation.
        auto visible = [&] {
            std::string names;
            for (const char* name : {"normal", "pressed"})
                if (Widget* w = button->findChild(name, false); w && w->isVisible()) names += name;
            return names;
        };
        press(50, 20);
        EXPECT_EQ(visible(), c.visibleHeld) << c.children;
        release(50, 20);
        EXPECT_EQ(visible(), c.visibleAfter) << c.children;
    }
}

TEST_F(KButtonFixture, SetStateShowsTheStatePictureAndChild) {
    picture("btn.png", 100, 40);
    picture("btn_off.png", 100, 40);
    KButton* button = shown(R"(<W width="400" height="300"><Button image="btn.png">
        <State name="disabled" image="btn_off.png"/><Widget name="disabled"/><Widget name="default"/></Button></W>)");
    // The qualified name calls the base class's own getImage() without virtual dispatch, here and
    // below.
    ScalingImage* normal = button->KImage::getImage();
    button->setState("disabled");
    EXPECT_EQ(button->KImage::getImage(), button->findStateImage("disabled"));
    EXPECT_NE(button->KImage::getImage(), normal);
    EXPECT_TRUE(button->findChild("disabled", false)->isVisible());
    EXPECT_FALSE(button->findChild("default", false)->isVisible());
    // The empty name is the normal state: the first picture returns, and the child shown for it is
    // the one named "default".
    button->setState("");
    EXPECT_EQ(button->KImage::getImage(), normal);
    EXPECT_TRUE(button->findChild("default", false)->isVisible());
}

// A state without a picture of its own keeps the normal one, also when the pictures come back
// after a release (a box shown again after a language change, its Apply button in such a state).
TEST_F(KButtonFixture, AStateWithoutItsOwnPictureShowsTheNormalOneAfterAReload) {
    picture("btn.png", 100, 40);
    KButton* button = shown(R"(<W width="400" height="300"><Button image="btn.png"/></W>)");
    ScalingImage* normal = button->KImage::getImage();
    ASSERT_NE(normal, nullptr);
    // The layout has no State of this name, so there is no picture to switch to and the normal one
    // must stay.
    button->setState("disable");
    EXPECT_EQ(button->KImage::getImage(), normal);
    button->releaseResources();
    button->loadResources(false);
    button->willAppear();
    // The reload may create a new image object, so the picture is compared with the current normal
    // one and not with the pointer taken before the release.
    EXPECT_EQ(button->KImage::getImage(), button->findStateImage(""));
    EXPECT_NE(button->KImage::getImage(), nullptr) << "drawn, not left without a picture";
    EXPECT_FLOAT_EQ(button->getRect().width, 100);
}

TEST_F(KButtonFixture, HoverGlowRisesAndFallsAtItsRates) {
    KButton* button = shown(R"(<W width="400" height="300"><Button width="100" height="40"/></W>)");
    // update() asks the host where the pointer is, so the host's position has to agree with the
    // event sent to the button.
    host.mouse = ofPoint(50, 20, 0);
    EXPECT_TRUE(button->mouseMoved(ofPoint(50, 20, 0)));
    struct Step {
        double dtMs;
        bool pointerInside;
        float intensity;
    };
    // Rising, 200 of 400 ms add 0.5; falling, 250 of 500 ms take 0.5 away. The third step of each
    // row pushes past the limit and must leave 1 or 0 unchanged.
    const Step steps[] = {
        {200, true, 0.5f}, {200, true, 1.0f}, {100, true, 1.0f},  // rises in 0.4 s, clamped
        {250, false, 0.5f}, {250, false, 0.0f}, {100, false, 0.0f},  // falls in 0.5 s, clamped
    };
    for (const Step& s : steps) {
        // The button moves away from a resting pointer: no mouse event arrives.
        host.mouse = s.pointerInside ? ofPoint(50, 20, 0) : ofPoint(300, 200, 0);
        button->update(s.dtMs);
        EXPECT_NEAR(button->getHoverIntensity(), s.intensity, 1e-5) << s.dtMs;
    }
}

TEST_F(KButtonFixture, HoverGlowDrawsTheImageAgainAdditively) {
    picture("btn.png", 100, 40);
    KButton* button = shown(R"(<W width="400" height="300"><Button image="btn.png"/></W>)");
    host.mouse = ofPoint(50, 20, 0);
    button->mouseMoved(host.mouse);
    // 400 ms is the whole rise, so the glow is drawn at full intensity.
    button->update(400);
    graphics.clearCalls();
    button->draw();
    // The first draw is the picture itself, the second the glow over it.
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].blend, OF_BLENDMODE_ADD);
    // The product is 76.5, and the fraction is cut off, not rounded.
    EXPECT_EQ(draws()[1].color.a, 76);  // 255 x 1 x 0.3
}

TEST_F(KButtonFixture, HoverSoundComesFromTheButtonsProperty) {
    KButton* button = shown(R"(<W width="400" height="300"><Button width="100" height="40">
        <Properties><Property key="sfx_btn_hover">hover_tick</Property></Properties></Button>
        <Button width="100" height="40" y="100"/></W>)");
    // shown() gave the last button, the one without the property; the first child is the one with
    // the sound.
    auto* silent = button;
    button = dynamic_cast<KButton*>(top->getChildren().at(0));
    button->mouseMoved(ofPoint(50, 20, 0));
    button->mouseMoved(ofPoint(51, 20, 0));  // still over: no second sound
    // The point is in the parent's space: this button covers y from 100 to 140. The single sound
    // expected below shows that it adds none.
    silent->mouseMoved(ofPoint(50, 120, 0));
    EXPECT_EQ(app.sounds, std::vector<std::string>{"hover_tick"});
}

TEST_F(KButtonFixture, ShowPressedClicksOnceAndStaysHeld) {
    LoggingApplication loggingApp;
    KButton* button = shown(R"(<W width="400" height="300"><Button width="100" height="40"/></W>)");
    // Runs the click by itself, without a press or release from the mouse, and leaves the button
    // held.
    button->showPressed();
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(button->isPressedInside());
}

TEST_F(KButtonFixture, PressEffectsComeFromTheSharedFiles) {
    KButton* button = shown(R"(<W width="400" height="300"><Button width="100" height="40"/></W>)");
    auto* down = dynamic_cast<AnimationController*>(button->getDownEffect());
    auto* up = dynamic_cast<AnimationController*>(button->getUpEffect());
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    // Both effects are loaded once the button is shown, but nothing plays before the first press.
    EXPECT_EQ(down->getState(), AnimationController::kStopped);
    press(50, 20);
    EXPECT_EQ(down->getState(), AnimationController::kPlaying);
    release(50, 20);
    // The release stops the down effect and starts the up effect, so the two do not play together.
    EXPECT_EQ(down->getState(), AnimationController::kStopped);
    EXPECT_EQ(up->getState(), AnimationController::kPlaying);
}

TEST_F(KButtonFixture, PressScaleMultipliesTheScaleOnlyWhileDrawn) {
    KButton* button = shown(R"(<W width="400" height="300"><Button width="100" height="40" scale="2"/></W>)");
    button->setPressScale(ofPoint(0.5f, 0.25f, 0));
    button->pushTransform();
    // The centre stays; a corner 50 units to the right lands 50 x 2 x 0.5 away.
    const ofPoint centre = graphics.matrix().transform(ofPoint(50, 20, 0));
    const ofPoint corner = graphics.matrix().transform(ofPoint(100, 20, 0));
    EXPECT_NEAR(corner.x - centre.x, 50.0f, 1e-4);
    // The same on the other axis: 20 units below the centre land 20 x 2 x 0.25 = 10 away.
    const ofPoint below = graphics.matrix().transform(ofPoint(50, 40, 0));
    EXPECT_NEAR(below.y - centre.y, 10.0f, 1e-4);
    // The press scale goes into the pushed matrix alone; the widget's own scale of 2 must stay
    // untouched, or repeated presses would change the layout.
    EXPECT_EQ(button->getTransform().scale(), ofPoint(2, 2, 0));
    button->popTransform();
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty string, which the caller has to check.
std::string shippedFile(const std::string& aspect, const std::string& name) {
    std::ifstream in(sourceDir() + "/data/aspect/" + aspect + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(KButtonFixture, ShippedPressEffectsShrinkTheHeldButtonAndBringItBack) {
    for (const char* aspect : {"1366x768", "1024x768"}) {
        for (const char* name : {"interface/button_down_effect.xml", "interface/button_up_effect.xml"}) {
            const std::string text = shippedFile(aspect, name);
            ASSERT_FALSE(text.empty()) << aspect << "/" << name;
            addLayout(name, text);
        }
        // Both aspects use the same two layout names. Without clearing the cache the second round
        // could run on the files of the first.
        Widget::clearXmlCache();
        KButton* button = shown(R"(<W width="400" height="300"><Button width="100" height="40"/></W>)");
        press(50, 20);
        // Holds the button for 10 x 20 = 200 ms, by which time it must have shrunk by more than 5
        // percent on both axes.
        for (int i = 0; i < 10; ++i) top->update(20);
        EXPECT_LT(button->getPressScale().x, 0.95f) << aspect;
        EXPECT_LT(button->getPressScale().y, 0.95f) << aspect;
        release(50, 20);
        // 400 ms after the release the scale must be back at 1; a remainder would leave the button
        // slightly small after each click.
        for (int i = 0; i < 20; ++i) top->update(20);
        EXPECT_FLOAT_EQ(button->getPressScale().x, 1.0f) << aspect;
        EXPECT_FLOAT_EQ(button->getPressScale().y, 1.0f) << aspect;
    }
}

}  // namespace
