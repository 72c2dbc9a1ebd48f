// The crafting screen's hints over a fake screen: fifty-fifty sizes (never a recipe element,
// spent only when something went, accumulating, starting over), the element hint's draws and
// its full-slot case, the group pictures and what takes them away.

#include "progress/ArtHintControl.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "GameFlowTestSupport.h"
#include "HeadlessApplication.h"
#include "core/EventPayload.h"
#include "progress/Artifact.h"
#include "screens/main/ElementImage.h"
#include "screens/main/ElementSlot.h"
#include "screens/main/GroupImage.h"

namespace {

using zs::test::EventRecorder;
using Names = std::vector<std::string>;

// Builds the artifact through its XML constructor. LinkEndChild takes ownership of the text node,
// while InsertEndChild stores a copy, so the text must be linked before the insert. The XML lives
// on the stack and is gone when this returns, but the artifact is used long after.
std::unique_ptr<Artifact> artifactWith(const std::string& recipe) {
    TiXmlElement element("Artifact");
    element.SetAttribute("id", "test");
    TiXmlElement elements("Elements");
    elements.LinkEndChild(new TiXmlText(recipe.c_str()));
    element.InsertEndChild(elements);
    return std::make_unique<Artifact>(&element);
}

// Owns the artifact and the widget tree. The slots are plain pointers to children of root, so they
// are valid as long as root keeps them. There is no alphabet widget, so the controls have to work
// with a null one.
class FakeScreen : public IArtifactsLayout {
public:
    Artifact* getArtifact() override { return artifact.get(); }
    std::vector<ElementSlot*> getSlots() override { return slots; }
    AlphabetWidget* getAlphabet() override { return nullptr; }
    Widget* getLayout() override { return &root; }

    std::unique_ptr<Artifact> artifact;
    std::vector<ElementSlot*> slots;
    Widget root{"screen"};
};

class ArtHintControlTest : public ::testing::Test {
protected:
    ArtHintControlTest() {
        app.commodities = &goods;
        // Ten of each hint, so a test can read spending as the difference from 10.
        for (const char* name : {"ha_fifty_fifty", "ha_show_group", "ha_show_ele"}) goods.goods[name].count = 10;
        // A fixed seed makes draws from std::rand repeat from run to run.
        std::srand(20261226);
    }
    // The opened table of these names, each in group "G" + name.
    void open(const Names& names) {
        for (const std::string& name : names) {
            auto record = std::make_unique<Game::ElementInfo>();
            record->name = name;
            record->group = "G" + name;
            // The map holds a plain pointer and records owns the object. Moving the unique_ptr or
            // growing the vector does not move the object, so the pointer stays good until records
            // is cleared; the two must be cleared together.
            opened[name] = record.get();
            records.push_back(std::move(record));
        }
    }
    // n slots, each with its element holder, children of the screen.
    void addSlots(int n) {
        // Numbering starts at 0 in each call, so a second call repeats names. Tests therefore
        // address slots by their index in screen.slots, where new ones are appended.
        for (int i = 0; i < n; ++i) {
            auto slot = std::make_unique<ElementSlot>();
            slot->setName("slot" + std::to_string(i));
            slot->addOwnedChild(std::make_unique<Widget>("element"));
            screen.slots.push_back(static_cast<ElementSlot*>(screen.root.addOwnedChild(std::move(slot))));
        }
    }
    std::int64_t left(const char* name) { return goods.goods[name].count; }

    zs::test::HeadlessApplication app;
    zs::test::FakeCommodities goods;
    std::vector<std::unique_ptr<Game::ElementInfo>> records;
    Game::ElementMap opened;
    FakeScreen screen;
};

TEST_F(ArtHintControlTest, FiftyFiftyRemovesAtMostHalfAndNeverARecipeElement) {
    // What goes is the smaller of half the candidates, rounded down, and the candidates outside
    // the recipe. For 9 with "E0, E0, E1" that is min(4, 7) = 4. For 7 with "Nowhere, E0" it is
    // min(3, 6) = 3, because a recipe name that is not opened protects nothing.
    const struct {
        int candidates;
        const char* recipe;
        int removed;
    } cases[] = {
        {10, "E0, E1, E2", 5},  // the smaller of 10/2 and 7
        {4, "E0, E1, E2", 1},   // the smaller of 2 and 1
        {3, "E0, E1, E2", 0},   // only recipe elements: nothing goes
        {1, "E0", 0},
        {9, "E0, E0, E1", 4},  // a repeated recipe element is one candidate
        {7, "Nowhere, E0", 3},
    };
    for (const auto& c : cases) {
        records.clear();
        opened.clear();
        Names names;
        for (int i = 0; i < c.candidates; ++i) names.push_back("E" + std::to_string(i));
        open(names);
        screen.artifact = artifactWith(c.recipe);
        goods.goods["ha_fifty_fifty"].count = 10;
        FiftyFiftyHintControl control(&screen, &opened);
        control.willAppear();
        EventRecorder events({kEventArtifactsShowAlphabet});
        control.setActive(true);
        control.activate();
        // Read through a static method, so the shown set can be had without a pointer to the
        // control.
        const Game::ElementMap shown = FiftyFiftyHintControl::getShownElements();
        EXPECT_EQ(static_cast<int>(shown.size()), c.candidates - c.removed) << c.candidates << " " << c.recipe;
        for (const std::string& name : screen.artifact->elements)
            if (opened.count(name)) {
                EXPECT_EQ(shown.count(name), 1u) << name;
            }
        EXPECT_EQ(left("ha_fifty_fifty"), c.removed > 0 ? 9 : 10) << "spent only when something went";
        // The alphabet event is sent even in the cases where nothing was removed and nothing
        // spent.
        EXPECT_EQ(events.count(), 1);
        EXPECT_FALSE(control.isActive());
    }
}

TEST_F(ArtHintControlTest, FiftyFiftyAccumulatesAndStartsOverAtTheNextAppearance) {
    Names names;
    for (int i = 0; i < 20; ++i) names.push_back("E" + std::to_string(i));
    open(names);
    screen.artifact = artifactWith("E3, E7");
    FiftyFiftyHintControl control(&screen, &opened);
    control.willAppear();
    const std::size_t sizes[] = {10, 5, 3, 2, 2};  // 20 -> 10 -> 5 -> 3 (min(2, 3)) -> 2 (min(1,1)) -> 2
    for (std::size_t expected : sizes) {
        // Each activation halves what the last one left, not the full table. Once E3 and E7 alone
        // remain, the size stays at 2.
        control.activate();
        EXPECT_EQ(control.getFilteredElements().size(), expected);
    }
    EXPECT_EQ(left("ha_fifty_fifty"), 6) << "four removals, then nothing was spent";
    // Deactivating makes the shown set the full table again, and willAppear then resets the
    // control's own filtered set; the two are checked separately.
    control.deactivate();
    EXPECT_EQ(FiftyFiftyHintControl::getShownElements().size(), 20u) << "deactivated: every candidate";
    control.willAppear();
    EXPECT_EQ(control.getFilteredElements().size(), 20u);

    // without an artifact the filter gives its input back
    screen.artifact.reset();
    // With no artifact there is no recipe to protect, so the filter must not remove anything.
    EXPECT_EQ(control.filter(opened).size(), 20u);
}

TEST_F(ArtHintControlTest, ElementHintPutsAMissingRecipeElementIntoAnEmptySlot) {
    open({"Water", "Fire", "Earth"});
    // Water is needed twice and slot 1 already holds one, so one Fire and one Water are still
    // missing. Counting by distinct name would wrongly leave Fire as the sole choice.
    screen.artifact = artifactWith("Water, Fire, Water");
    addSlots(3);
    screen.slots[1]->setElement(new ElementImage(opened["Water"], "Water"));
    // Forty rounds spend one hint each, which the fixture's ten would not cover.
    goods.goods["ha_show_ele"].count = 100;
    std::set<std::string> chosen;
    for (int round = 0; round < 40; ++round) {
        // Empties the two free slots, since a hint placed in an earlier round would change what is
        // missing. Slot 1 keeps its Water throughout.
        screen.slots[0]->setElement(nullptr);
        screen.slots[2]->setElement(nullptr);
        ElementHintControl control(&screen, &opened);
        control.setActive(true);
        control.activate();
        EXPECT_FALSE(control.isActive()) << "one-shot";
        int filled = 0;
        // Either free slot may receive the element, so both are looked at and exactly one must be
        // filled.
        for (int i : {0, 2}) {
            if (Widget* icon = screen.slots[i]->getElement()) {
                ++filled;
                chosen.insert(icon->getName());
            }
        }
        EXPECT_EQ(filled, 1);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"Fire", "Water"})) << "the second Water can be chosen too";
    EXPECT_EQ(left("ha_show_ele"), 100 - 40);
}

TEST_F(ArtHintControlTest, ElementHintWithEverySlotFilledOrNothingMissingDoesNothing) {
    open({"Water", "Fire"});
    screen.artifact = artifactWith("Water, Fire");
    addSlots(2);
    // The elements sit in the opposite order to the recipe. With the third slot added below, still
    // nothing counts as missing, so elements are matched by name and not by position.
    screen.slots[0]->setElement(new ElementImage(opened["Fire"], "Fire"));
    screen.slots[1]->setElement(new ElementImage(opened["Water"], "Water"));
    ElementHintControl control(&screen, &opened);
    control.activate();
    EXPECT_EQ(left("ha_show_ele"), 10);
    EXPECT_EQ(screen.slots[0]->getElement()->getName(), "Fire");

    addSlots(1);  // an empty slot, but nothing is missing
    control.activate();
    EXPECT_EQ(screen.slots[2]->getElement(), nullptr);
    EXPECT_EQ(left("ha_show_ele"), 10);
}

TEST_F(ArtHintControlTest, GroupPicturesStayUntilAHideThatConcernsThem) {
    open({"Water", "Fire", "Earth"});
    screen.artifact = artifactWith("Fire, Earth, Water");
    Widget* groups = screen.root.addOwnedChild(std::make_unique<Widget>("groups"));
    // Three recipe elements meet two cells: Fire and Earth get a picture in recipe order, and
    // Water is left out without running past the last cell.
    for (int i = 0; i < 2; ++i) {  // fewer cells than recipe elements
        Widget* cell = groups->addOwnedChild(std::make_unique<Widget>("cell" + std::to_string(i)));
        cell->setRect({0, 0, 40, 40});
        // Something already in the cell, which the picture must replace: the names expected after
        // activation no longer include "old".
        cell->addOwnedChild(std::make_unique<Widget>("old"));
    }
    GroupHintControl control(&screen, &opened);
    control.willAppear();
    const auto pictures = [&] {
        Names out;
        for (Widget* cell : groups->getChildren())
            for (Widget* child : cell->getChildren()) out.push_back(child->getName());
        return out;
    };
    control.setActive(true);
    control.activate();
    EXPECT_EQ(pictures(), (Names{"GFire", "GEarth"}));
    auto* picture = dynamic_cast<GroupImage*>(groups->getChildren()[0]->getChildren()[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->showsText()) << "the picture alone";
    // Unlike the fifty-fifty and element hints, this one remains active after its use, until a
    // hide event ends it.
    EXPECT_TRUE(control.isActive());
    EXPECT_EQ(left("ha_show_group"), 9);

    sendTextListEvent(kEventHintHide, 0, {"ha_show_ele"});
    EXPECT_EQ(pictures().size(), 2u) << "another control's name leaves them";
    sendTextListEvent(kEventHintHide, 0, {"ha_show_group"});
    EXPECT_TRUE(pictures().empty());
    EXPECT_FALSE(control.isActive());

    control.setActive(true);
    control.activate();
    // A hide without parameters names no control and so concerns this one too, whereas a list is
    // obeyed only if it holds the control's name.
    sendNamedEvent(kEventHintHide, 0, 0);  // what placing an element sends
    EXPECT_TRUE(pictures().empty());
}

TEST_F(ArtHintControlTest, AControlWithoutItsCommodityKeepsANullOne) {
    // Removed before the control is built, so the control finds no commodity of its name. It must
    // keep the name all the same.
    goods.goods.erase("ha_show_ele");
    ElementHintControl control(&screen, &opened);
    EXPECT_EQ(control.getCommodity(), nullptr);
    EXPECT_EQ(control.getName(), "ha_show_ele");
    control.activate();  // no artifact: nothing to do, nothing spent, no crash
}

}  // namespace
