/*
 * Drives an ElementSlot through a loaded layout and checks what it shows and what it sends. The
 * fixture loads and shows the layout in its constructor, so the slot is already listening when a
 * test body starts. Input then goes in as a JSON document carried by the fill_slot event, or as a
 * direct call to the slot's button, mouse and setElement methods. Results are read from the
 * visibility of the child widgets and from a recorder that turns sent events into short strings.
 * Taking the records empties the recorder, so tests take them just before the step they want to
 * judge.
 */
#include "screens/main/ElementSlot.h"

#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "IconTestSupport.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/KEvent.h"
#include "screens/main/ElementWidget.h"
#include "ui/KButton.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

// "event_element_slot" records as "slot:<text>", drags as "dragged".
std::string describeSlotEvent(Event& event) {
    if (event.name == kEventElementSlotDragged) return "dragged";
    // A slot event must carry exactly one text; none, or several, records as "slot:?", which
    // matches no expected string and so fails the comparison instead of crashing.
    const std::vector<std::string>* texts = eventTexts(&event);
    return "slot:" + (texts && texts->size() == 1 ? texts->front() : std::string("?"));
}

// The holder "element" is 80 x 80 inside a 100 x 100 slot, so a test can tell an icon sized to the
// holder from one left at its own size. The point (50, 50) used for presses lies outside both
// buttons.
const char* kSlotLayout =
    "<W width=\"400\" height=\"300\">"
    "<ElementSlot name=\"slot\" x=\"10\" y=\"10\" width=\"100\" height=\"100\" event=\"fill_slot\">"
    "<Widget name=\"frame\" width=\"100\" height=\"100\"/>"
    "<Widget name=\"element\" x=\"10\" y=\"10\" width=\"80\" height=\"80\"/>"
    "<Button name=\"clear\" x=\"80\" y=\"0\" width=\"20\" height=\"20\"/>"
    "<Button name=\"click\" x=\"0\" y=\"80\" width=\"20\" height=\"20\"/>"
    "<Text name=\"caption\"/>"
    "</ElementSlot></W>";

class ElementSlotTest : public IconFixture {
protected:
    ElementSlotTest() {
        loadElements(100, 120, 60, 60);
        top = load(kSlotLayout);
        slot = dynamic_cast<ElementSlot*>(top->findChild("slot", false));
        // Showing the slot makes it report its empty state; the recorder, a member, is built
        // before this body runs and so catches that first "slot:remove".
        top->willAppear();
    }
    Widget* part(const char* name) { return slot->findChild(name, true); }
    void fill(const std::string& json) {
        KEvent event("fill_slot", 0, json);
        EventManager::instance().sendEvent(&event);
    }

    // Declared before the widget tree, so it is destroyed after it and can still record whatever
    // the widgets send while they go away.
    EventRecorder events{{kEventElementSlot, kEventElementSlotDragged}, describeSlotEvent};
    std::unique_ptr<Widget> top;
    // Owned by the tree in top; valid only as long as that is.
    ElementSlot* slot = nullptr;
};

TEST_F(ElementSlotTest, ShownEmptyAndFilledByItsEventsDocument) {
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"slot:remove"}));
    EXPECT_EQ(slot->getElement(), nullptr);
    EXPECT_TRUE(part("frame")->isVisible());
    EXPECT_FALSE(part("element")->isVisible());
    EXPECT_FALSE(part("clear")->isVisible());
    EXPECT_TRUE(part("click")->isVisible());

    fill(R"({"element": {"name": "Fire", "frame": "ghost"}, "text": {"id": "caption", "msg": "Pick one"}})");
    EXPECT_EQ(events.take(), (std::vector<std::string>{"slot:add"}));
    auto* icon = dynamic_cast<ElementWidget*>(slot->getElement());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getElementName(), "Fire");
    EXPECT_EQ(icon->getFrameStyle(), ElementImagesManager2::Ghost);
    EXPECT_FALSE(icon->pictureLayer().empty());  // shown, so built
    EXPECT_EQ(icon->getParent(), part("element"));
    EXPECT_EQ(icon->getPosition(), ofPoint(0, 0, 0));
    EXPECT_FALSE(part("frame")->isVisible());
    EXPECT_TRUE(part("element")->isVisible());
    EXPECT_TRUE(part("clear")->isVisible());
    EXPECT_FALSE(part("click")->isVisible());
    EXPECT_EQ(dynamic_cast<Label*>(part("caption"))->getText(), "Pick one");
}

TEST_F(ElementSlotTest, OnlyABooleanSlotSizeResizesTheIcon) {
    events.take();
    // The string "true" is not a boolean, so the icon keeps the width of 100. The real boolean in
    // the next fill brings it to the holder's 80 x 80, not to the slot's own 100 x 100.
    fill(R"({"element": {"name": "Fire", "size": {"slotSize": "true"}}})");
    EXPECT_EQ(slot->getElement()->getBounds().width, 100);  // as large as its frame picture
    fill(R"({"element": {"name": "Fire", "size": {"slotSize": true}}})");
    EXPECT_EQ(slot->getElement()->getBounds(), ofRectangle(0, 0, 80, 80));
}

TEST_F(ElementSlotTest, EventsWithoutADocumentOrMembersAreIgnored) {
    events.take();
    fill("{}");
    Event plain("fill_slot", 0, toEventParam(&events));  // any pointer: never read as a document
    EventManager::instance().sendEvent(&plain);
    // The right event name with a text list in place of a document: the slot has to look at the
    // kind of event, not just at its name.
    const std::vector<std::string> texts{"Fire"};
    TextListEvent list("fill_slot", 0, &texts);
    EventManager::instance().sendEvent(&list);
    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(slot->getElement(), nullptr);
}

TEST_F(ElementSlotTest, ReplacingAndClearingDeleteTheIcon) {
    events.take();
    fill(R"({"element": {"name": "Fire"}})");
    fill(R"({"element": {"name": "Water"}})");
    EXPECT_EQ(part("element")->getChildren().size(), 1u);
    EXPECT_EQ(dynamic_cast<ElementWidget*>(slot->getElement())->getElementName(), "Water");
    // Drops the records of the two fills, so the list compared at the end holds just the clear,
    // the repeated clear and the click.
    events.take();
    slot->buttonClicked(dynamic_cast<KButton*>(part("clear")));
    EXPECT_EQ(slot->getElement(), nullptr);
    EXPECT_TRUE(part("element")->getChildren().empty());
    slot->setElement(nullptr);  // already empty: still says so
    slot->buttonClicked(dynamic_cast<KButton*>(part("click")));
    EXPECT_EQ(events.take(), (std::vector<std::string>{"slot:remove", "slot:remove", "slot:click"}));
}

TEST_F(ElementSlotTest, ADragOfMoreThanFourUnitsIsReportedOncePerPress) {
    events.take();
    // an empty slot never reports a drag
    slot->mousePressed(ofPoint(50, 50));
    // A move of 40 units each way is far past the limit of 4, so it is the missing element that
    // keeps this drag silent, not the distance.
    slot->mouseDragged(ofPoint(90, 90));
    slot->mouseReleased(ofPoint(90, 90));
    EXPECT_EQ(events.count(), 0);

    fill(R"({"element": {"name": "Fire"}})");
    events.take();
    struct Case {
        float dx;
        int reports;
    };
    // The limit itself is not a drag: 50 to 54 reports nothing, 50 to 54.01 reports once. The
    // release in each round ends the press, so the next one is measured afresh.
    for (const Case& c : {Case{4.0f, 0}, Case{4.01f, 1}}) {
        EXPECT_TRUE(slot->mousePressed(ofPoint(50, 50)));
        slot->mouseDragged(ofPoint(50 + c.dx, 50));
        if (c.reports) slot->mouseDragged(ofPoint(50 + 3 * c.dx, 50));  // further movement: nothing more
        slot->mouseReleased(ofPoint(50, 50));
        ASSERT_EQ(events.count(), c.reports) << c.dx;
        if (c.reports) {
            EXPECT_EQ(events.records[0].param2, toEventParam(slot->getElement()));
        }
        events.take();
    }
}

TEST_F(ElementSlotTest, HiddenItStopsListening) {
    top->willDisappear();
    top->didDisappear();
    // Discards anything sent while hiding, so the count below reflects the fill alone.
    events.take();
    fill(R"({"element": {"name": "Fire"}})");
    EXPECT_EQ(events.count(), 0);
}

TEST_F(ElementSlotTest, AnIconWithoutAHolderIsDeleted) {
    // This slot has no child widgets at all, hence no "element" to hold an icon. The file name of
    // its own keeps the loader, which caches by name, from returning the fixture's layout.
    auto bare = load("<W><ElementSlot name=\"s\" width=\"50\" height=\"50\"/></W>", "bare.xml");
    auto* empty = dynamic_cast<ElementSlot*>(bare->findChild("s", false));
    ASSERT_NE(empty, nullptr);
    empty->setElement(new ElementWidget("lost"));  // taken over and deleted: the leak check sees it
    EXPECT_EQ(empty->getElement(), nullptr);
}

}  // namespace
