// The tutorial's pop-up and pointers: the direction table with its files and shifts, placing,
// re-using and hiding arrows, an arrow kept from drawing over an open dialog, the properties of a target, the swing of an arrow, the hand's
// move, and the rounding used beside them.

#include "progress/TutorialPopup.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>

#include "GameTestSupport.h"
#include "MemoryDevice.h"
#include "TutorialTestSupport.h"
#include "anim/EffectorClasses.h"
#include "kit/GraphicsBackend.h"
#include "kit/RecordingGraphics.h"
#include "progress/TutorialArrow.h"
#include "anim/EffectorWidget.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/Dialog.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/ProgressBar.h"

using namespace zs::test;

namespace {

// One expected row of the direction table: the name as it is written in a target's property, its
// numeric code, its place in the pop-up's list of arrow files, the file, and how far the arrow
// stands from the target's centre.
struct DirectionCase {
    const char* name;
    std::int32_t code;
    int index;
    const char* file;
    float shiftX, shiftY;  // for a 100 x 44 target
};

// With this target the shifts come to 100 / 2.2 = 45.45 across and 44 / 2.2 = 20 down. The width
// and height differ, so a shift computed from the wrong side of the target fails the comparison.
constexpr float kW = 100, kH = 44;
// The sign moves the arrow away from where it points: "left" stands to the right of the centre
// (+x) and "up" stands below it (+y). A combined direction takes its shift from its first word
// alone, so down_left has the same shift as down and left_down the same as left.
const DirectionCase kDirectionTable[] = {
    {"up", 4, 0, "tutorial/tutorial_arrow_up.xml", 0, kH / 2.2f},
    {"left", 5, 1, "tutorial/tutorial_arrow_left.xml", kW / 2.2f, 0},
    {"right", 6, 2, "tutorial/tutorial_arrow_right.xml", -kW / 2.2f, 0},
    {"down", 7, 3, "tutorial/tutorial_arrow_down.xml", 0, -kH / 2.2f},
    {"down_left", 901, 4, "tutorial/tutorial_arrow_down_left.xml", 0, -kH / 2.2f},
    {"down_right", 902, 5, "tutorial/tutorial_arrow_down_right.xml", 0, -kH / 2.2f},
    {"up_left", 69, 6, "tutorial/tutorial_arrow_up_left.xml", 0, kH / 2.2f},
    {"up_right", 70, 7, "tutorial/tutorial_arrow_up_right.xml", 0, kH / 2.2f},
    {"left_up", 164, 8, "tutorial/tutorial_arrow_left_up.xml", kW / 2.2f, 0},
    {"left_down", 167, 9, "tutorial/tutorial_arrow_left_down.xml", kW / 2.2f, 0},
    {"right_up", 388, 10, "tutorial/tutorial_arrow_right_up.xml", -kW / 2.2f, 0},
    {"right_down", 391, 11, "tutorial/tutorial_arrow_right_down.xml", -kW / 2.2f, 0},
};

// Gives each test a pop-up, a host and one empty layout that the host reports as current. Tests
// add targets to the layout, show arrows at them and then read the state back from the pop-up's
// arrow list.
class PopupFixture : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the declaration order matters: the device and the
    // recording graphics outlive the scoped objects that hold their addresses, and the pop-up goes
    // before the layout and the host it was pointed at.
    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    TutorialHost host;
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    std::unique_ptr<Widget> layout = std::make_unique<Widget>("Groups");
    TutorialPopup popup;

    void SetUp() override {
        loadShippedData(device);
        // The arrow files are built from elements such as Text and Image, so these classes have to
        // be registered before a test shows its first arrow. Otherwise caption() would have no
        // Label to find.
        registerBasicWidgetClasses(Factory::instance());
        registerUiWidgetClasses(Factory::instance());
        // The host holds a plain pointer here, not ownership. A test that replaces or deletes the
        // layout must set this again, or the next arrow would be placed into a deleted widget.
        host.current = layout.get();
        layout->setHost(&host);
        popup.setHost(&host);
    }
    // A child of the layout at the rectangle.
    Widget* target(const std::string& name, const ofRectangle& rect) {
        // The layout takes ownership and the returned plain pointer is for use in the test only;
        // it is valid as long as the layout lives. The z of 10 matters to the test that checks the
        // order of the children.
        auto widget = std::make_unique<Widget>(name);
        widget->setRect(rect);
        return layout->addOwnedChild(std::move(widget), 10, true);
    }
    static std::string caption(TutorialArrow& arrow) {
        // The cast gives null both when there is no child "text" and when it is not a Label. The
        // placeholder text then makes the comparison fail with a readable message instead of
        // crashing the test.
        auto* label = dynamic_cast<Label*>(arrow.findChild("text", true));
        return label ? label->getText() : "<no label>";
    }
};

}  // namespace

// Walks the table once and checks the three lookups against each other: code to index, file and
// shift, and name back to code. The trace names the row, since the expectations themselves do not.
TEST(TutorialDirections, CodesGiveTheirFileAndShiftAndNamesTheirCode) {
    const TutorialPopup popup;
    for (const DirectionCase& c : kDirectionTable) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tutorialDirectionIndex(c.code), c.index);
        EXPECT_EQ(popup.arrowFileFor(c.code), c.file);
        const ofPoint shift = tutorialDirectionShift(c.code, kW, kH);
        EXPECT_FLOAT_EQ(shift.x, c.shiftX);
        EXPECT_FLOAT_EQ(shift.y, c.shiftY);
        EXPECT_EQ(tutorialDirectionFromName(c.name), c.code);
        // The combined codes are (first << first) | second.
        if (c.index >= 4) {
            // For "down_left" the parts are 7 and 5: 7 << 7 is 896, and 896 | 5 is 901. The single
            // codes 4 to 7 fit in three bits and the shift is at least four places, so the second
            // code never overlaps the first and the order of the words matters: left_down is (5 <<
            // 5) | 7 = 167.
            const std::string first = std::string(c.name).substr(0, std::string(c.name).find('_'));
            const std::string second = std::string(c.name).substr(std::string(c.name).find('_') + 1);
            const std::int32_t a = tutorialDirectionFromName(first), b = tutorialDirectionFromName(second);
            EXPECT_EQ((a << a) | b, c.code);
        }
    }
    EXPECT_EQ(popup.arrowFiles().size(), 12u);
    // Outside the table: the up file and the up shift; an unknown or empty name is left.
    EXPECT_EQ(popup.arrowFileFor(3), "tutorial/tutorial_arrow_up.xml");
    EXPECT_FLOAT_EQ(tutorialDirectionShift(3, kW, kH).y, kH / 2.2f);
    EXPECT_EQ(tutorialDirectionFromName("sideways"), kTutorialLeft);
    EXPECT_EQ(tutorialDirectionFromName(""), kTutorialLeft);
}

// Reads the real files by relative paths, so the test has to run from the folder that holds data.
// Both forms look for their pictures in the same 1024x768 resolution folder.
TEST(TutorialDirections, EveryArrowFileShipsInBothFormsWithItsCaption) {
    const TutorialPopup popup;
    for (const char* folder : {"data/aspect/1024x768/", "data/aspect/1366x768/"}) {
        for (const std::string& file : popup.arrowFiles()) {
            SCOPED_TRACE(folder + file);
            TiXmlDocument doc;
            // A failed load ends the whole test here, because the root element used below would be
            // null. The files after it are then not checked in that run.
            ASSERT_TRUE(doc.LoadFile((folder + file).c_str()));
            const TiXmlElement* root = doc.RootElement();
            EXPECT_STREQ(root->Value(), "TutorialArrow");
            EXPECT_EQ(root->Attribute("name"), nullptr) << "the arrow keeps the name the pop-up gives it";
            bool label = false, picture = false;
            for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
                const char* name = e->Attribute("name");
                // The name is tested for null before a string is made from it, since an element
                // may have no name. Once a matching label is found, later elements cannot reset
                // the flag.
                label = label || (std::string(e->Value()) == "Text" && name && std::string(name) == "text");
                if (std::string(e->Value()) == "Image") {
                    std::string image = e->Attribute("image");
                    // The folder and the attribute are joined without a separator, so the image
                    // path in the file has to begin with a slash.
                    FILE* f = std::fopen(("data/resolution/1024x768" + image).c_str(), "rb");
                    picture = f != nullptr;
                    if (f) std::fclose(f);
                }
            }
            EXPECT_TRUE(label);
            EXPECT_TRUE(picture);
        }
    }
}

TEST(TutorialRounding, HalvesGoAwayFromZero) {
    // The negative halves tell this rounding from adding 0.5 and taking the floor, which would
    // turn -2.5 into -2; 2.5 tells it from rounding to even, which would give 2. NaN needs its own
    // answer, because converting it straight to int is undefined in C++.
    const std::pair<float, int> table[] = {{2.5f, 3},  {2.49f, 2}, {-2.5f, -3}, {-0.4f, 0}, {0.5f, 1},
                                           {-0.5f, -1}, {0.0f, 0},  {7.0f, 7},   {-7.0f, -7}, {NAN, 0}};
    for (const auto& [x, expected] : table) EXPECT_EQ(roundToInt(x), expected) << x;
}

TEST_F(PopupFixture, OneArrowPerNameBesideTheTargetWithItsCaption) {
    Widget* button = target("button", ofRectangle(100, 200, 100, 44));
    // The second call with the name "a" re-uses the first arrow and replaces its caption, so the
    // list stays at one entry; only the new name "b" adds another. The list keeps the order in
    // which names were first shown, which the index below relies on.
    popup.showAtWidget("a", "TUTORIAL_CLICK_ELEMENT", kTutorialLeft, button, ofPoint(0, 0, 0));
    popup.showAtWidget("a", "TUTORIAL_GOAL", kTutorialLeft, button, ofPoint(0, 0, 0));
    ASSERT_EQ(popup.arrows().size(), 1u);
    popup.showAtRect("b", "TUTORIAL_GOAL", kTutorialUp, ofRectangle(0, 0, 10, 10), ofPoint(0, 0, 0), nullptr);
    ASSERT_EQ(popup.arrows().size(), 2u);

    TutorialArrow& arrow = *popup.arrows()[0];
    EXPECT_EQ(arrow.getName(), "a");
    EXPECT_EQ(arrow.getParent(), layout.get());
    EXPECT_EQ(arrow.getZ(), TutorialPopup::kArrowZ);
    EXPECT_TRUE(arrow.isVisible());
    EXPECT_EQ(arrow.getLayoutFile(), "tutorial/tutorial_arrow_left.xml");
    // The expected text is the key itself, from the later of the two calls.
    EXPECT_EQ(caption(arrow), "TUTORIAL_GOAL");
    // The target's centre is (150, 222). A left arrow is shifted by 100 / 2.2 = 45.45 across and
    // nothing down, which gives about (195.45, 222).
    EXPECT_NEAR(arrow.anchor().x, 150 + 100 / 2.2f, 1e-4);
    EXPECT_NEAR(arrow.anchor().y, 222, 1e-4);
}

TEST_F(PopupFixture, ExtraAndTargetOffsetsAddToTheAnchorAndAgainEveryFrame) {
    Widget* button = target("button", ofRectangle(100, 200, 100, 44));
    // The target's own offset adds to the caller's: (3, 4) + (10, 20) = (13, 24). The sum goes
    // into the anchor and is also kept as the arrow's offset, which update() adds once more. The
    // anchor's x is about 208.45, and the arrow then swings around 221.45.
    button->setProperty("tut_offset", "3, 4");
    popup.showAtWidget("a", "K", kTutorialLeft, button, ofPoint(10, 20, 0));
    TutorialArrow& arrow = *popup.arrows()[0];
    EXPECT_NEAR(arrow.anchor().x, 150 + 100 / 2.2f + 13, 1e-4);
    EXPECT_NEAR(arrow.anchor().y, 222 + 24, 1e-4);
    EXPECT_EQ(arrow.offset(), ofPoint(13, 24, 0));
}

TEST_F(PopupFixture, TargetPropertiesHideOrReplaceTheArrow) {
    Widget* hidden = target("hidden", ofRectangle(0, 0, 50, 50));
    hidden->setProperty("tut_no_show", "");
    popup.showAtWidget("a", "K", kTutorialUp, hidden, ofPoint(0, 0, 0));
    EXPECT_FALSE(popup.arrows()[0]->isVisible());

    Widget* empty = target("empty_file", ofRectangle(0, 0, 50, 50));
    empty->setProperty("tutorial_file", "");
    popup.showAtWidget("b", "K", kTutorialDown, empty, ofPoint(0, 0, 0));
    EXPECT_EQ(popup.arrows()[1]->getLayoutFile(), "tutorial/tutorial_arrow_down.xml");

    // A file named by the target wins over the direction: the caller asks for down, yet the
    // up_left file is loaded.
    Widget* other = target("other_file", ofRectangle(0, 0, 50, 50));
    other->setProperty("tutorial_file", "tutorial/tutorial_arrow_up_left.xml");
    popup.showAtWidget("c", "K", kTutorialDown, other, ofPoint(0, 0, 0));
    EXPECT_EQ(popup.arrows()[2]->getLayoutFile(), "tutorial/tutorial_arrow_up_left.xml");

    // A rectangle without size, like the null widget after it, still creates the arrow under its
    // name but leaves it hidden. That is why the indices 3 and 4 exist.
    popup.showAtRect("d", "K", kTutorialDown, ofRectangle(0, 0, 0, 0), ofPoint(0, 0, 0), nullptr);
    EXPECT_FALSE(popup.arrows()[3]->isVisible());
    popup.showAtWidget("e", "K", kTutorialDown, nullptr, ofPoint(0, 0, 0));
    EXPECT_FALSE(popup.arrows()[4]->isVisible());
    popup.showAtWidgetByProperty("f", "K", nullptr, ofPoint(0, 0, 0));
    EXPECT_EQ(popup.arrows().size(), 5u) << "by property, a null widget touches no arrow";
}

TEST_F(PopupFixture, WithoutACurrentLayoutTheArrowIsNeitherPlacedNorShown) {
    // With no layout to join, the arrow is still made and listed, but has no parent and stays
    // hidden. Its ownership remains with the pop-up until a tree takes it.
    host.current = nullptr;
    popup.showAtRect("a", "K", kTutorialUp, ofRectangle(0, 0, 10, 10), ofPoint(0, 0, 0), nullptr);
    EXPECT_EQ(popup.arrows()[0]->getParent(), nullptr);
    EXPECT_FALSE(popup.arrows()[0]->isVisible());
    popup.removeAllArrows();  // the pop-up deletes the one no tree took
    EXPECT_TRUE(popup.arrows().empty());
}

TEST_F(PopupFixture, AnAnimatedAreaTakesTheArrowAndRisesOnlyInThePortraitForm) {
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        host.setLandscape(landscape);
        // Each round needs a fresh layout, because the portrait round leaves the area's z raised.
        // The pop-up is local for the same reason: its first arrow is this round's, and it is gone
        // before the layout is replaced.
        layout = std::make_unique<Widget>("Groups");
        host.current = layout.get();
        layout->setHost(&host);
        Widget* area = target("animated_area", ofRectangle(0, 0, 1024, 768));
        target("above", ofRectangle(0, 0, 1, 1));  // z 10, like the area
        TutorialPopup local;
        local.setHost(&host);
        local.showAtRect("a", "K", kTutorialUp, ofRectangle(0, 0, 10, 10), ofPoint(0, 0, 0), nullptr);
        EXPECT_EQ(local.arrows()[0]->getParent(), area);
        // In portrait the area is lifted from 10 to 999, which also moves it behind "above" to the
        // end of the child list, where it is drawn last. In landscape both stay at 10 and "above",
        // added later, remains last.
        EXPECT_EQ(area->getZ(), landscape ? 10 : 999);
        EXPECT_EQ(layout->getChildren().back() == area, !landscape) << "re-sorted by z";
    }
}

TEST_F(PopupFixture, AttachingFollowsTheTargetsDirectionForPlacementAndTheCallersForThePicture) {
    Widget* item = target("item", ofRectangle(300, 100, 200, 88));
    // The two directions differ on purpose to show which one decides what. The target's "down"
    // places the arrow, while the caller's left picks the picture.
    item->setProperty("tutorial_direction", "down");
    popup.attachToWidget("a", "K", kTutorialLeft, item, ofPoint(0, 0, 0));
    TutorialArrow& arrow = *popup.arrows()[0];
    EXPECT_EQ(arrow.getParent(), item);
    EXPECT_EQ(arrow.getLayoutFile(), "tutorial/tutorial_arrow_left.xml");
    // Relative to the item's corner: its centre, then up by h / 2.2.
    EXPECT_NEAR(arrow.anchor().x, 100, 1e-4);
    // The item is 200 x 88, so its centre is (100, 44) and the down shift is -88 / 2.2 = -40,
    // giving (100, 4). The item's own position (300, 100) does not enter, as the arrow is its
    // child. Placed by the caller's left it would be at about (190.9, 44).
    EXPECT_NEAR(arrow.anchor().y, 44 - 88 / 2.2f, 1e-4);
    EXPECT_TRUE(arrow.isVisible());
}

TEST_F(PopupFixture, RemovedArrowsLeaveWithTheirParentsNextUpdate) {
    Widget* button = target("button", ofRectangle(0, 0, 50, 50));
    popup.showAtWidget("a", "K", kTutorialUp, button, ofPoint(0, 0, 0));
    popup.attachToWidget("b", "K", kTutorialUp, button, ofPoint(0, 0, 0));
    // Counts the button and arrow "a". Arrow "b" is a child of the button, so it is not in this
    // number and is checked separately below.
    const std::size_t before = layout->getChildren().size();
    popup.removeAllArrows();
    EXPECT_TRUE(popup.arrows().empty());
    // Removing only empties the pop-up's list and marks the arrows; the tree drops them during an
    // update. One update of the layout reaches the button too, so both arrows are gone after it.
    layout->update(16);
    EXPECT_EQ(layout->getChildren().size(), before - 1);
    EXPECT_TRUE(button->getChildren().empty());
}

// The groups screen's hint dialog lies at z 105, under the arrows' 2000: while it is open on the
// arrow's layout the arrow draws nothing (it points at the screen the dialog covers), and draws
// again once the dialog is gone; an arrow pointing into the dialog itself keeps drawing.
TEST_F(PopupFixture, AnArrowDrawsNothingWhileADialogOfItsLayoutIsOpenButInsideTheDialogItDraws) {
    auto screen = std::make_unique<Layout>();
    host.current = screen.get();
    auto* button = screen->addOwnedChild(std::make_unique<Widget>("button"), 10, true);
    button->setRect(ofRectangle(100, 200, 100, 44));
    popup.showAtWidget("pointer", "K", kTutorialLeft, button, ofPoint(0, 0, 0));
    auto* dialog = screen->addOwnedChild(std::make_unique<Dialog>(), 105, true);
    auto* entry = dialog->addOwnedChild(std::make_unique<Widget>("entry"), 0, true);
    entry->setRect(ofRectangle(20, 20, 100, 40));
    // This arrow becomes a child of the entry, so its chain of parents leads through the dialog.
    // The other arrow is a child of the screen, beside the dialog.
    popup.attachToWidget("inside", "K", kTutorialUp, entry, ofPoint(0, 0, 0));
    ASSERT_EQ(popup.arrows().size(), 2u);
    TutorialArrow& outside = *popup.arrows()[0];
    TutorialArrow& within = *popup.arrows()[1];
    ASSERT_EQ(outside.getParent(), screen.get());
    // A mark of the arrow's own, so its drawing shows in the recorded calls.
    for (TutorialArrow* arrow : {&outside, &within}) {
        auto* mark = arrow->addOwnedChild(std::make_unique<RectWidget>("mark"), 0, true);
        mark->setRect(ofRectangle(0, 0, 10, 10));
    }
    // Calls draw() on the arrow directly, so the result depends on the arrow's own check and not
    // on its parents' drawing. The earlier calls are cleared first; a polygon recorded afterwards
    // can then only come from this draw.
    const auto drawn = [&](TutorialArrow& arrow) {
        graphics.clearCalls();
        arrow.draw();
        return !graphics.callsOf(GraphicsCall::Polygon).empty();
    };
    EXPECT_FALSE(drawn(outside)) << "the dialog is open";
    EXPECT_TRUE(outside.isVisible()) << "only its drawing waits: the tutorial's state stays";
    EXPECT_TRUE(drawn(within));
    // Hiding and removing are two separate ways for a dialog to close, and both have to bring the
    // arrow back. Showing it again in between proves that the check is made at each draw and not
    // remembered.
    dialog->setVisible(false);
    EXPECT_TRUE(drawn(outside)) << "the dialog is gone";
    dialog->setVisible(true);
    EXPECT_FALSE(drawn(outside));
    screen->removeChild(dialog);
    EXPECT_TRUE(drawn(outside));
    // The screen is local to this test and is deleted before the fixture's pop-up and host, so the
    // arrows are released and the host's plain pointer is cleared while the screen still exists.
    popup.removeAllArrows();
    host.current = nullptr;
}

// A layout deleted while the pop-up is idle (a purge of idle layouts) takes its arrows with it;
// the pop-up then neither writes through them nor marks them, and makes a new arrow on demand.
TEST_F(PopupFixture, ALayoutDeletedWhileIdleLeavesThePopupNothingToWriteThrough) {
    Widget* button = target("button", ofRectangle(0, 0, 50, 50));
    popup.showAtWidget("a", "K", kTutorialUp, button, ofPoint(0, 0, 0));
    // The handle is taken while the arrow lives, because afterwards the arrow can no longer be
    // asked. Being weak, it does not keep the arrow's entry alive and expires with it.
    std::weak_ptr<TutorialArrow*> handle = popup.arrows()[0]->handle();
    // The layout owns the button and the arrow, so both are deleted here without the pop-up being
    // called. The host still points at the deleted layout until the next line clears it.
    layout.reset();
    host.current = nullptr;
    EXPECT_TRUE(handle.expired());
    EXPECT_TRUE(popup.arrows().empty());
    popup.removeAllArrows();  // nothing to mark

    layout = std::make_unique<Widget>("Groups");
    host.current = layout.get();
    popup.showAtRect("a", "K", kTutorialUp, ofRectangle(0, 0, 10, 10), ofPoint(0, 0, 0), nullptr);
    // The old name "a" gets a new arrow in the new layout. A count of one shows that the deleted
    // arrow left no entry behind.
    ASSERT_EQ(popup.arrows().size(), 1u);
    EXPECT_EQ(popup.arrows()[0]->getParent(), layout.get());
}

TEST(TutorialArrowWidget, SpeedReplacesEveryComponentAndTheSwingFollowsTheClock) {
    TiXmlDocument doc;
    doc.Parse(R"(<TutorialArrow x="40" y="50" speed="2" amp="4"/>)");
    TutorialArrow arrow;
    arrow.loadFromXml("", doc.RootElement());
    // A single number sets x and clears the other components, so this arrow swings sideways only.
    EXPECT_EQ(arrow.speed(), ofPoint(2, 0, 0));
    EXPECT_FLOAT_EQ(arrow.amplitude(), 4);
    EXPECT_EQ(arrow.anchor(), ofPoint(40, 50, 0));
    arrow.setText(true, "K");  // no label: nothing happens

    arrow.willAppear();
    // The clock is in milliseconds and may start anywhere from 0 to about 3142, so the test reads
    // the start back and computes the expected place from it rather than using a fixed number.
    const double start = arrow.swingClock();
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 3.1416 * 1000);
    arrow.setOffset(ofPoint(1, 2, 0));
    arrow.update(250);
    const float s = static_cast<float>((start + 250) / 1000.0);
    // If the clock started at 0, s would be 0.25, the sine of half pi is 1, and x would be 40 + 1
    // + 4 = 45. The offset of 1 is added on top of the anchor, which itself does not move.
    EXPECT_NEAR(arrow.getPosition().x, 40 + 1 + std::sin(s * 2 * 3.14159265f) * 4, 1e-3);
    EXPECT_NEAR(arrow.getPosition().y, 52, 1e-4) << "no vertical speed";
    EXPECT_EQ(arrow.anchor(), ofPoint(40, 50, 0)) << "the swing leaves the resting place";
}

TEST(TutorialHandWidget, SlidesItsParentByTheOffsetAndJumpsBackToTheFirstStart) {
    registerEffectorClasses(Factory::instance());
    for (int repeat : {3, -1}) {
        SCOPED_TRACE(repeat);
        // A new parent for each repeat count, so both rounds start from (10, 20).
        Widget parent("hand");
        parent.setPosition(10, 20);
        TiXmlDocument doc;
        doc.Parse(("<TutorialHand offset_x=\"30\" offset_y=\"-6\" duration=\"0.5\" repeat=\"" +
                   std::to_string(repeat) + "\"/>").c_str());
        // The plain pointer is kept for the calls below, while the parent takes ownership a few
        // lines later. The hand moves that parent and not itself, so it must be attached before it
        // is updated.
        auto* hand = new TutorialHand();
        hand->loadFromXml("", doc.RootElement());
        parent.addOwnedChild(std::unique_ptr<Widget>(hand), 0, true);
        hand->willAppear();
        ASSERT_NE(hand->animation(), nullptr);
        hand->update(0);  // the jump to the start
        hand->update(250);
        EXPECT_NEAR(parent.getPosition().x, 25, 1e-3) << "half way";
        parent.setPosition(400, 400);  // moved by other code: the next cycle starts from the first start
        // Twelve steps of 260 ms are 3120 ms, well past the three cycles of 500 ms. A count of 3
        // must therefore have finished, while -1 goes on without end.
        for (int i = 0; i < 12; ++i) hand->update(260);
        if (repeat > 0) {
            EXPECT_TRUE(hand->animation()->isFinished());
            // The end is the first start plus the offset, (10 + 30, 20 - 6) = (40, 14). Had a
            // cycle started from the place set in between, it would have ended near (430, 394).
            EXPECT_NEAR(parent.getPosition().x, 40, 1e-3);
            EXPECT_NEAR(parent.getPosition().y, 14, 1e-3);
        } else {
            EXPECT_FALSE(hand->animation()->isFinished());
            // The endless hand may be anywhere in its cycle, so only the upper bound of x is
            // checked: 40 at the end of a slide, far below the 400 set above.
            EXPECT_LT(parent.getPosition().x, 41);
        }
    }
}
