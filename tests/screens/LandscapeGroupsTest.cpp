/*
 * Checks the landscape groups screen at two levels: first the static rules on small tables
 * (element order, icon and cell names, grid geometry, prices, badges), then live widgets built
 * from layouts kept in strings. The live tests share a fixture holding one widget tree with two
 * panes, 0 on the left and 1 on the right. Opening a group takes several calls with animation
 * frames between them, so tests alternate an action with running frames before they look at the
 * result. Outcomes are read from what the fixture's app recorded (layouts shown, boxes, sounds),
 * from recorded events and from the widgets' own state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "support/GameTestSupport.h"
#include "support/MemoryDevice.h"
#include "core/Localization.h"
#include "core/ConfigKeys.h"
#include "core/JsonNode.h"
#include "ReactionTestSupport.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/ElementIconClasses.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupImage.h"
#include "screens/main/GroupImagesManager.h"
#include "screens/main/GroupLandscapeWidgetElements.h"
#include "screens/main/GroupLandscapeWidgetGroups.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "screens/main/LayoutGroupsLandscape.h"
#include "ui/KButton.h"
#include "ui/KImage.h"

using zs::test::EventRecorder;
using zs::test::ReactionFixture;
using Strings = std::vector<std::string>;

namespace {

// --- Tables of the pure rules ------------------------------------------------------------------

TEST(LandscapeElements, FoundElementsComeFirstAndKeepTheirNameOrder) {
    // The first element keeps its default count and ends up last, so an untouched record sorts as
    // not found.
    Game::ElementInfo a, b, c;
    a.name = "a";
    b.name = "b";
    b.count = 1;
    c.name = "c";
    c.count = 2;
    // The game lists them in name order; the pane puts the found ones first.
    std::vector<Game::ElementInfo*> list{&a, &b, &c};
    // The sort has to be stable: elements the comparison calls equal stay in the order the game
    // listed them.
    std::stable_sort(list.begin(), list.end(), elementSortLess);
    EXPECT_EQ(list, (std::vector<Game::ElementInfo*>{&b, &c, &a}));
}

// The same comparison is run with and without an installed language. Found elements lead in both;
// inside each half the order is by raw name without a language, and by the translated word under
// the alphabet file with one.
TEST(LandscapeElements, FoundFirstThenTheLanguagesAlphabet) {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    // The words are picked so that byte order would give another answer: in Unicode Ё stands
    // before all the other capitals and the small г after them, yet the cases expect В, г, Ё, О.
    device.dataFiles["loc/ru/interface.xml"] =
        "<?xml version=\"1.0\"?>\n<Localization>\n<String name=\"Water\">Вода</String>\n"
        "<String name=\"Fire\">Огонь</String>\n<String name=\"Earth\">Ёлка</String>\n"
        "<String name=\"Air\">Воздух</String>\n<String name=\"Mud\">грязь</String>\n</Localization>\n";
    device.dataFiles["loc/ru/alphabet.xml"] = zs::test::readSourceFile("data/localization/RU/alphabet.xml");
    struct Case {
        const char* language;  // "" for none: the names themselves, byte-wise
        std::vector<std::string> found, unfound;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"", {"Water", "Fire", "Air"}, {"Mud", "Earth"}, {"Air", "Fire", "Water", "Earth", "Mud"}},
        // В (Вода and Воздух equal to the alphabet, so they keep their order), г, Ё as Е, О.
        {"RU", {"Water", "Fire", "Air", "Earth"}, {"Mud"}, {"Water", "Air", "Earth", "Fire", "Mud"}},
        {"RU", {"Fire"}, {"Mud", "Earth", "Water"}, {"Fire", "Water", "Mud", "Earth"}},
    };
    for (const Case& c : cases) {
        Localization localization("loc", "ru");
        CharacterSet characters;
        // Declared after the localization it points to, so it is destroyed first and the
        // installation ends while the object still exists. It stays null for the case without a
        // language.
        std::unique_ptr<Installed<Localization>::Scope> installed;
        if (*c.language) {
            localization.loadLanguage(c.language, characters);
            installed = std::make_unique<Installed<Localization>::Scope>(&localization);
        }
        // Records are added in the order the case gives, found ones first, so the input order of
        // equal words is known. In the second case Water comes before Air, and both start with В,
        // so they must come out that way round.
        std::vector<Game::ElementInfo> records;
        for (const auto* names : {&c.found, &c.unfound}) {
            for (const std::string& name : *names) {
                Game::ElementInfo record;
                record.name = name;
                // The address of the list being walked tells found from unfound: 1 for the first
                // list, 0 for the second.
                record.count = names == &c.found ? 1 : 0;
                records.push_back(record);
            }
        }
        // Pointers are taken only once all the records are in, because a growing vector may move
        // its elements and leave earlier pointers dangling.
        std::vector<Game::ElementInfo*> list;
        for (Game::ElementInfo& record : records) list.push_back(&record);
        std::stable_sort(list.begin(), list.end(), elementSortLess);
        std::vector<std::string> names;
        for (const Game::ElementInfo* record : list) names.push_back(record->name);
        EXPECT_EQ(names, c.order) << c.language << " " << c.found.size();
    }
}

// At least one digit is needed and nothing may follow the digits; case counts. An element name may
// itself end in a digit: "fire20" is icon 0 of "fire2".
TEST(LandscapeElements, IconNamesAreTheElementFollowedByDigitsOnly) {
    struct Case {
        const char* widget;
        const char* element;
        bool match;
    };
    const Case cases[] = {{"fire2", "fire", true},  {"firework0", "fire", false}, {"fire", "fire", false},
                          {"fire2x", "fire", false}, {"Fire0", "fire", false},     {"fire20", "fire2", true}};
    for (const Case& c : cases)
        EXPECT_EQ(BaseGroupLandscapeWidgetElements::isIconNameOf(c.widget, c.element), c.match) << c.widget;
}

// The accepted forms are those of the C library's number parsing: leading blanks and a plus sign
// pass, and an empty name reads as 0. Left-over characters, as in "3a", make the name no cell
// number.
TEST(LandscapeGroupsGrid, CellNumbersAreWholeDecimalNames) {
    struct Case {
        const char* name;
        bool ok;
        unsigned long value;
    };
    const Case cases[] = {{"0", true, 0}, {"12", true, 12}, {"", true, 0}, {" 3", true, 3},
                          {"+4", true, 4}, {"3a", false, 0}, {"x", false, 0}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a reader that reports success without writing the
        // number is caught.
        unsigned long value = 99;
        EXPECT_EQ(GroupLandscapeWidgetGroups::readCellNumber(c.name, value), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }
}

// A grid variant for four groups, two by two. Positions and sizes are in cells, not pixels; the
// layout function turns them into pixels from the pane and picture sizes.
class GridVariant : public ::testing::Test {
protected:
    GridVariant() {
        const float cells[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            auto* cell = new Widget(std::to_string(i));
            cell->setRect({cells[i][0], cells[i][1], 1, 1});
            // The variant takes ownership of the cell here, so the raw pointer made above needs no
            // delete.
            variant.addOwnedChild(std::unique_ptr<Widget>(cell));
        }
    }
    Widget variant{"4"};
};

// In 600 x 400, two 200 x 150 pictures each way need 400 x 300, so they keep their size and the
// spare 200 and 100 are halved into offsets 100 and 50. In 300 x 200 the width allows a scale of
// 0.75 but the height only 0.667; the smaller one wins, giving 133.333 x 100 and a side margin of
// (300 - 266.667) / 2 = 16.667.
TEST_F(GridVariant, PicturesAreScaledDownToFitAndNeverUp) {
    struct Case {
        float width, height, cellW, cellH, offX, offY;
    };
    const Case cases[] = {{600, 400, 200, 150, 100, 50}, {300, 200, 133.333f, 100, 16.667f, 0}};
    for (const Case& c : cases) {
        std::map<unsigned long, ofPoint> cells;
        const GroupGridGeometry g = GroupLandscapeWidgetGroups::layOut(variant, c.width, c.height, 200, 150, cells);
        EXPECT_EQ(g.cols, 2);
        EXPECT_EQ(g.rows, 2);
        EXPECT_NEAR(g.cellWidth, c.cellW, 0.01);
        EXPECT_NEAR(g.cellHeight, c.cellH, 0.01);
        EXPECT_NEAR(g.offsetX, c.offX, 0.01);
        EXPECT_NEAR(g.offsetY, c.offY, 0.01);
        ASSERT_EQ(cells.size(), 4u);
    }
    std::map<unsigned long, ofPoint> cells;
    const GroupGridGeometry g = GroupLandscapeWidgetGroups::layOut(variant, 600, 400, 200, 150, cells);
    // Cell 3 is at column 1, row 1, so its corner is 1 * 200 + 100 = 300 and 1 * 150 + 50 = 200,
    // the very middle of the pane.
    EXPECT_FLOAT_EQ(cells[3].x * g.cellWidth + g.offsetX, 300);
    EXPECT_FLOAT_EQ(cells[3].y * g.cellHeight + g.offsetY, 200);
}

// With a zero picture size the block has no width, so the offset is half of the pane, 600 / 2 =
// 300, and the cell width must be a plain 0.
TEST_F(GridVariant, PictureSizeNotKnownYetDoesNotDivideByZero) {
    std::map<unsigned long, ofPoint> cells;
    const GroupGridGeometry g = GroupLandscapeWidgetGroups::layOut(variant, 600, 400, 0, 0, cells);
    EXPECT_EQ(g.cellWidth, 0);
    EXPECT_EQ(g.offsetX, 300);
}

TEST_F(GridVariant, FirstCellOfANumberWinsAndOtherNamesAreNotCells) {
    // A second cell numbered 1, far to the right. The map keeps column 1 from the first, but the
    // extent is taken over both, so it reaches 5 + 1 = 6 columns.
    auto* again = new Widget("1");
    again->setRect({5, 5, 1, 1});
    variant.addOwnedChild(std::unique_ptr<Widget>(again));
    // Its name is not a number, so it gets no entry in the map and the count stays at four.
    variant.addOwnedChild(std::make_unique<Widget>("frame"));
    std::map<unsigned long, ofPoint> cells;
    const GroupGridGeometry g = GroupLandscapeWidgetGroups::layOut(variant, 600, 400, 10, 10, cells);
    EXPECT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1].x, 1);
    EXPECT_EQ(g.cols, 6);  // the duplicate still widens the block
}

// The base price is multiplied by 1, 2, 3 and then 5, moving on after every second unlock: with a
// base of 10, the fifth purchase (n = 4) costs 30 and the seventh 50.
TEST(LandscapeGameWidget, GhostPriceGrowsWithTheUnlocks) {
    const unsigned expected[] = {10, 10, 20, 20, 30, 30, 50, 50};
    for (unsigned n = 0; n < 8; ++n) EXPECT_EQ(BaseGroupLandscapeGameWidget::ghostPrice(10, n), expected[n]) << n;
}

// No badge for a count of 0, and one picture serves 3 and 4 alike. The hint pair has two names
// even for a reaction of one ingredient, which is then given twice.
TEST(LandscapeScreen, BadgeAndHintPair) {
    const char* badges[] = {"", "interface/new1.png", "interface/new2.png", "interface/new3.png",
                            "interface/new3.png"};
    for (unsigned n = 0; n < 5; ++n) EXPECT_EQ(LayoutGroupsLandscape::badgeImageFor(n), badges[n]) << n;
    LogicReactionInfo pair(ReactionSource("Water", "Fire"));
    EXPECT_EQ(LayoutGroupsLandscape::hintPair(pair), std::make_pair(std::string("Fire"), std::string("Water")));
    // Braces are needed: with round brackets this line would declare a function instead of making
    // an object.
    LogicReactionInfo self{ReactionSource()};
    self.source.add("Water");
    EXPECT_EQ(LayoutGroupsLandscape::hintPair(self), std::make_pair(std::string("Water"), std::string("Water")));
}

// --- The screen's widgets on a small game ------------------------------------------------------

std::string paneXml(const std::string& name, int x) {
    // Six slots of 100 x 100 in rows of three, named by their index: slot 4 stands at x = 4 % 3 *
    // 100 = 100 and y = 4 / 3 * 100 = 100.
    std::string slots;
    for (int i = 0; i < 6; ++i)
        slots += "<Widget name=\"" + std::to_string(i) + "\" x=\"" + std::to_string(i % 3 * 100) + "\" y=\"" +
                 std::to_string(i / 3 * 100) + "\" width=\"100\" height=\"100\"/>";
    // The pane's direct children are its pages, and the tests switch to them by these names. The
    // group grid and the element page are both inside the page "game", so opening a group does not
    // change the current page.
    return "<PaneController name=\"" + name + "\" x=\"" + std::to_string(x) +
           "\" y=\"0\" width=\"400\" height=\"400\">"
           "<Widget name=\"game\" width=\"400\" height=\"400\">"
           "<GroupLandscapeWidgetGroups name=\"groups\" width=\"400\" height=\"400\"/>"
           "<GroupLandscapeWidgetElements name=\"elements\" width=\"400\" height=\"400\">"
           "<Widget name=\"group_placeholder\" x=\"10\" y=\"10\" width=\"32\" height=\"32\"/>"
           "<Image name=\"empty\" image=\"/elements/frame.png\" visible=\"0\"/>"
           "<Widget name=\"elements_placeholder\" x=\"0\" y=\"100\" width=\"400\" height=\"300\">" +
           slots +
           "</Widget></GroupLandscapeWidgetElements></Widget>"
           "<Widget name=\"search_panel\" width=\"400\" height=\"400\"/>"
           "<Widget name=\"hint1\" width=\"400\" height=\"400\"/>"
           "</PaneController>";
}

// The whole two-pane widget on the small game of the base fixture. After construction both panes
// show their group grids, and each test begins from there.
class LandscapeFixture : public ReactionFixture {
protected:
    LandscapeFixture() {
        // The classes have to be registered before the layout strings below are loaded, since
        // those name them as tags.
        registerLandscapeScreenClasses(Factory::instance());
        registerElementIconClasses(Factory::instance());
        loadElementPictures(64, 64);
        // The fixed picture size that tests of the grid rely on: a lone picture in a 400 wide pane
        // starts at (400 - 64) / 2 = 168.
        groupImages.groupPictureSize = ofPoint(64, 64, 0);
        // The host only points at this member, so the widget tree must be gone before the member
        // is destroyed.
        host.groups = &groupImages;
        // One variant for each number of groups from 1 to 4, named by that number, with its cells
        // side by side in a single row.
        std::string variants = "<Widget>";
        for (int n = 1; n <= 4; ++n) {
            variants += "<Widget name=\"" + std::to_string(n) + "\">";
            for (int i = 0; i < n; ++i)
                variants += "<Widget name=\"" + std::to_string(i) + "\" x=\"" + std::to_string(i) + "\" y=\"0\"/>";
            variants += "</Widget>";
        }
        addLayout("interface/closed_groups_widget.xml", variants + "</Widget>");
        // The press effects, marked so that a test sees they came from the host's layout folder.
        for (const char* file : {KButton::kDownEffectFile, KButton::kUpEffectFile})
            addLayout(file, "<Widget><Widget name=\"mark\"/></Widget>");
        // Two panes 400 wide at x = 0 and x = 500, in a widget 1000 wide.
        root = load("<Widget><GroupLandscapeGameWidget name=\"game\" width=\"1000\" height=\"500\">" +
                    paneXml("left", 0) + paneXml("right", 500) + "</GroupLandscapeGameWidget></Widget>");
        // The pages inside the panes are also called "game". The cast tells them apart: any other
        // widget under that name would give null, which the first test of the fixture checks for.
        widget = dynamic_cast<GroupLandscapeGameWidget*>(root->findChild("game", true));
        // The host comes before the appear calls, because group pictures and layout files are
        // reached through it.
        root->setHost(&host);
        root->willAppear();
        root->didAppear();
    }
    // The tree leaves the screen and is freed here, while the group images, the host and the game
    // it uses still exist; the base class's members are destroyed only after this body.
    ~LandscapeFixture() override {
        if (root) root->didDisappear();
        root.reset();
    }

    // Each entry pairs the pane's group grid (first) with its element page (second).
    BaseGroupLandscapeWidgetElements* elements(int pane) { return widget->getPaneWidgets()[pane].second; }
    GroupLandscapeWidgetGroups* groups(int pane) { return widget->getPaneWidgets()[pane].first; }
    // Frames until nothing animates.
    void settle(int frames = 30) {
        // Each frame is 50 ms, so the default 30 frames cover a second and a half.
        for (int i = 0; i < frames; ++i) root->update(50);
    }
    // Opens the group in the pane and lets it settle.
    void open(int pane, const std::string& group) {
        // A step answers false while there is still something to do, so frames run until the next
        // call can go on. The tenth false answer fails the check. That check only leaves this
        // helper, and the calling test goes on.
        int steps = 0;
        while (!widget->stepToGroup(pane, group, false) && ++steps < 10) settle();
        ASSERT_LT(steps, 10);
    }
    ElementImage* icon(int pane, const std::string& element) {
        // Null when the pane has no icon for the element or the widget found is of another class,
        // so callers check it before use.
        return dynamic_cast<ElementImage*>(elements(pane)->findElementIcon(element));
    }
    // The point of the icon's own space that the drag reports, moved by (dx, dy).
    void drag(ElementImage* from, float dx, float dy, bool release = true) {
        // Press, one move and release, all given as offsets in the icon's own space. A small
        // offset counts as a tap and a large one as a real drag, so the same helper serves both.
        widget->elementPressed(from, {0, 0, 0});
        widget->elementDragged(from, {dx, dy, 0});
        if (release) widget->elementReleased(from, {dx, dy, 0});
    }

    GroupImagesManager groupImages;
    std::unique_ptr<Widget> root;
    GroupLandscapeGameWidget* widget = nullptr;
};

TEST_F(LandscapeFixture, PanesAreWiredAndShowTheOpenedGroups) {
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(groups(0), nullptr);
    ASSERT_NE(elements(1), nullptr);
    EXPECT_EQ(groups(0)->getGroupNames(), Strings{"Base"});
    EXPECT_FALSE(elements(0)->isVisible());
    EXPECT_TRUE(widget->allPanesShowGroups());
}

TEST_F(LandscapeFixture, GroupPicturesAreTheGroupsOwnPicturesInTheGridAndOnTheOpenPage) {
    ASSERT_EQ(groups(0)->getPictures().size(), 1u);
    auto* picture = dynamic_cast<GroupImage*>(groups(0)->getPictures()[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getGroup(), "Base");
    EXPECT_TRUE(picture->showsBadge());
    EXPECT_FALSE(picture->showsHalo()) << "the halo is the portrait form's";
    EXPECT_EQ(picture->getRect().width, 64);
    // The element page has its own picture of the open group, which must be of the same class and
    // carry the same group as the one in the grid.
    open(1, "Base");
    auto* button = dynamic_cast<GroupImage*>(elements(1)->findChild("group", true));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getGroup(), "Base");
}

// The grid's cell layout and its group pictures are made outside the screen's tree (a member, and
// pictures shown before they are attached), so they reach the layout folder through its host.
TEST_F(LandscapeFixture, TheGridCellsAndThePicturesPressEffectsComeFromTheHostsLayoutFolder) {
    settle();
    ASSERT_EQ(groups(0)->getPictures().size(), 1u);
    Widget* picture = groups(0)->getPictures()[0];
    const ofRectangle cell = picture->getRect();
    EXPECT_FLOAT_EQ(cell.x, (400 - 64) / 2.0f) << "the one picture stands centred, in its variant's cell";
    EXPECT_FLOAT_EQ(cell.y, (400 - 64) / 2.0f);
    for (const char* effect : {KButton::kDownEffectName, KButton::kUpEffectName}) {
        // The effect has to be a direct child of the picture, while the mark may lie deeper, where
        // the loaded file put it.
        Widget* controller = picture->findChild(effect, false);
        ASSERT_NE(controller, nullptr) << effect;
        EXPECT_NE(controller->findChild("mark", true), nullptr) << effect << " loaded";
    }
}

// Each call makes at most one move: opening takes one call and an animation, and only a later call
// answers true. Changing from Base to Gas takes three: close, open, confirm.
TEST_F(LandscapeFixture, StepToGroupOpensThenAnswersTrueAndSwitchesGroupsOneStepAtATime) {
    EXPECT_FALSE(widget->stepToGroup(0, "Base", false));  // opens
    EXPECT_TRUE(widget->isAnimating());
    settle();
    EXPECT_FALSE(widget->isAnimating());
    EXPECT_TRUE(widget->stepToGroup(0, "Base", false));
    EXPECT_EQ(elements(0)->getGroupName(), "Base");
    EXPECT_FALSE(widget->allPanesShowGroups());
    // A found element per slot, named by the element and its index, found ones first.
    ASSERT_NE(icon(0, "Earth"), nullptr);
    // The digits are the slot index after sorting, so the three found elements get 0, 1 and 2 in
    // alphabetical order.
    EXPECT_EQ(icon(0, "Earth")->getName(), "Earth0");
    EXPECT_EQ(icon(0, "Fire")->getName(), "Fire1");
    EXPECT_EQ(icon(0, "Water")->getName(), "Water2");
    // Another group: the shown one closes first.
    EXPECT_FALSE(widget->stepToGroup(0, "Gas", false));
    settle();
    EXPECT_FALSE(elements(0)->isVisible());
    EXPECT_FALSE(widget->stepToGroup(0, "Gas", false));
    settle();
    EXPECT_TRUE(widget->stepToGroup(0, "Gas", false));
}

TEST_F(LandscapeFixture, TheMarkOfAnElementNotFoundYetStandsInTheMiddleOfItsSlot) {
    // Opened with 0 where the ghost test passes a time in the future, so Steam counts as properly
    // found and gets an icon, not a mark.
    flow->getCurrentGame()->openElement("Steam", 0, false);
    open(0, "Gas");  // Steam found, Smoke not yet
    int marks = 0;
    for (int i = 0; i < 2; ++i) {
        // Marks carry their slot's index. The slot of the found element has none and is skipped,
        // which is why the count at the end must be exactly one: with no marks at all the loop
        // would check nothing.
        Widget* mark = elements(0)->findChild("empty" + std::to_string(i), true);
        if (!mark) continue;
        ++marks;
        // The mark's rectangle is in its parent's space, so it is compared with the slot's own
        // bounds and not with the slot's place on the page.
        const ofRectangle r = mark->getRect(), slot = mark->getParent()->getBounds();
        ASSERT_GT(r.width, 0);
        ASSERT_LT(r.width, slot.width) << "a mark smaller than its slot";
        EXPECT_NEAR(r.x + r.width / 2, slot.width / 2, 1.0f) << i;
        EXPECT_NEAR(r.y + r.height / 2, slot.height / 2, 1.0f) << i;
    }
    EXPECT_EQ(marks, 1);
}

// Three calls again, but the first one is spent on turning the page back; the group opens only
// with the second.
TEST_F(LandscapeFixture, StepToGroupFromTheSearchPageFirstGoesBackToTheGame) {
    widget->showPanel(0, "search_panel", "");
    settle();
    ASSERT_EQ(widget->getPaneController(0)->getCurrentPage(), "search_panel");
    EXPECT_FALSE(widget->stepToGroup(0, "Base", false));
    settle();
    EXPECT_EQ(widget->getPaneController(0)->getCurrentPage(), "game");
    EXPECT_FALSE(widget->stepToGroup(0, "Base", false));
    settle();
    EXPECT_TRUE(widget->stepToGroup(0, "Base", false));
}

TEST_F(LandscapeFixture, GroupEventsSayOpenThenClose) {
    EventRecorder events({"e_group"}, [](Event& e) {
                             return eventParamAs<JsonDocument>(e.param2)->child("action").getString() + " " +
                                    eventParamAs<JsonDocument>(e.param2)->child("group_id").getString();
                         });
    open(0, "Base");
    // Setting the group that is already shown must not announce it again: the expected list has a
    // single open.
    elements(0)->setGroup("Base");
    widget->closeGroup(elements(0), "Base", false);
    settle();
    EXPECT_EQ(events.take(), (Strings{"open Base", "close Base"}));
}

// Follows one drag through its whole life: the icon is hidden while an enlarged copy moves, a
// target is gained and lost as the cover changes, and the drop makes the reaction and brings the
// icon back.
TEST_F(LandscapeFixture, DraggedCopyCoveringMoreThanThirtyPercentIsTheDropTarget) {
    open(0, "Base");
    open(1, "Base");
    ElementImage* water = icon(0, "Water");
    ElementImage* fire = icon(1, "Fire");
    ASSERT_TRUE(water && fire);
    widget->elementPressed(water, {0, 0, 0});
    ElementImage* copy = widget->getDragIcon();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(water->isVisible());
    EXPECT_NEAR(copy->getRect().width, water->getBounds().width * 1.3f, 0.01);
    // Where the copy must lie so that the fire icon is covered to the given share: centred over
    // it, coming down from above.
    const ofRectangle fireBounds = fire->getBounds();
    // The copy moves in the overlay's space, so the target's corner is converted to it before the
    // two can be compared.
    const ofPoint fireOrigin = Widget::convertPointTo({fireBounds.x, fireBounds.y, 0}, fire, &widget->dragOverlay());
    const ofRectangle start = copy->getRect();
    // The copy is wider than the icon and centred on it, so the covered share depends on height
    // alone. For an icon 100 high and a share of 0.31, the copy's lower edge lies 31 below the
    // icon's top and covers 31 percent.
    const auto moveTo = [&](float share) {
        const float left = fireOrigin.x - (start.width - fireBounds.width) / 2;
        const float top = fireOrigin.y + fireBounds.height * share - start.height;
        // Drags are measured from where the copy started and not from its last place, so the start
        // rectangle is subtracted each time.
        widget->elementDragged(water, {left - start.x, top - start.y, 0});
    };
    // Exactly thirty percent is still not enough; the target appears just above it and grows by
    // the same 1.3 as the copy.
    moveTo(0.30f);
    EXPECT_EQ(widget->getDropTarget(), nullptr);
    moveTo(0.31f);
    EXPECT_EQ(widget->getDropTarget(), fire);
    EXPECT_FLOAT_EQ(fire->getTransform().scale().x, 1.3f);
    moveTo(0.0f);
    EXPECT_EQ(widget->getDropTarget(), nullptr);
    EXPECT_FLOAT_EQ(fire->getTransform().scale().x, 1.0f);
    // Dropped on it: the pair goes to the reaction.
    moveTo(0.9f);
    // The release repeats the offset of the last move, so the drop happens where the target was
    // found.
    const ofRectangle at = copy->getRect();
    widget->elementReleased(water, {at.x - start.x, at.y - start.y, 0});
    EXPECT_EQ(app.layouts, Strings{"Reaction"});
    EXPECT_TRUE(flow->getCurrentGame()->isElementOpen("Steam"));
    EXPECT_EQ(widget->getDragIcon(), nullptr);
    EXPECT_TRUE(water->isVisible());
}

TEST_F(LandscapeFixture, AGhostElementOffersItsPurchaseBoxAndForgetsTheOfferWhenTheBoxCloses) {
    Game* game = flow->getCurrentGame();
    // An expiry one hour ahead of the fixture's clock makes Steam a ghost: it has an icon in its
    // group, but does not count as open.
    game->openElement("Steam", static_cast<uint32_t>(clock.wallSeconds() + 3600), false);
    open(0, "Gas");
    ElementImage* steam = icon(0, "Steam");
    ASSERT_NE(steam, nullptr);
    // With four earlier unlocks the price factor is 3, which the check of the offer's price below
    // relies on.
    app.config().setLong(cfg::kGhostElementUnlocksCount, 4);
    drag(steam, 3, 3);
    ASSERT_EQ(app.boxes.size(), 1u);
    // The cast matters: the widget's address as a delegate may differ from its address as a
    // widget, and the box holds the former.
    EXPECT_EQ(app.boxes[0].delegate.get(), static_cast<DialogDelegate*>(widget));
    EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_GHOST_ELEMENT_BUY");
    EXPECT_EQ(app.boxes[0].caption1, "MESSAGEBOX_YES");
    EXPECT_EQ(app.boxes[0].caption2, "MESSAGEBOX_NO");
    ASSERT_EQ(widget->pendingPurchases().size(), 1u);
    // The entry is copied out of the map, so the id and the offer can still be used after closing
    // the box has removed the entry.
    const auto [id, purchase] = *widget->pendingPurchases().begin();
    EXPECT_EQ(app.boxes[0].dialogId, id);
    EXPECT_EQ(purchase.element, "Steam");
    EXPECT_EQ(purchase.price, app.config().getInt(cfg::kPriceGhostElem) * 3);
    EXPECT_TRUE(app.layouts.empty()) << "no reaction";
    // Closed without the first button: the offer goes, nothing is bought.
    widget->dialogDidClose(nullptr, id);
    EXPECT_TRUE(widget->pendingPurchases().empty());
    EXPECT_FALSE(game->isElementOpen("Steam"));
}

// The cover is measured with a plain image laid over two neighbouring icons, without any drag.
TEST_F(LandscapeFixture, TheIconCoveredMostIsTheCandidateAndATieKeepsTheFirst) {
    open(1, "Base");
    ElementImage* earth = icon(1, "Earth");
    ElementImage* fire = icon(1, "Fire");
    ASSERT_TRUE(earth && fire);
    Widget* slots = elements(1)->findChild("elements_placeholder", true);
    const auto originIn = [&](Widget* w) {
        const ofRectangle b = w->getBounds();
        return Widget::convertPointTo({b.x, b.y, 0}, w, slots);
    };
    const ofPoint e0 = originIn(earth), e1 = originIn(fire);
    const float size = earth->getBounds().width, pitch = e1.x - e0.x;
    ASSERT_GT(size, 0);
    ASSERT_GT(pitch, size) << "two icons side by side with a gap";
    // A probe as wide as the pitch, its left edge d right of Earth's: it covers size - d of Earth
    // and d of Fire.
    struct Case {
        float d;  // in icon widths
        const char* winner;
        float share;  // of the winner's area
    };
    // At 0.5 the probe covers half of each icon and the first one, Earth, is kept. At 1.1 it has
    // left Earth and covers Fire fully, so the share stops at 1.
    const Case cases[] = {{0.25f, "Earth", 0.75f}, {0.5f, "Earth", 0.5f}, {0.75f, "Fire", 0.75f}, {1.1f, "Fire", 1.0f}};
    for (const Case& c : cases) {
        KImage probe("probe");
        probe.setRect({e0.x + c.d * size, e0.y, pitch, size});
        // The probe lives on the stack and is only lent to the slots, so it must be detached
        // before the loop turn ends and destroys it.
        slots->addChild(&probe, 0, false);
        float share = 0;
        ElementImage* found = elements(1)->findOverlappedElement(&probe, &share);
        probe.detachFromParent();
        ASSERT_NE(found, nullptr) << c.d;
        EXPECT_EQ(found->getElementName(), c.winner) << c.d;
        EXPECT_NEAR(share, c.share, 0.01) << c.d;
    }
}

TEST_F(LandscapeFixture, TheToolbarShowsTheButtonsTheStateCallsFor) {
    // A second, complete screen with its own toolbar is built here, as the fixture's tree has only
    // the game widget.
    addLayout("screen.xml", "<Layout><GroupLandscapeGameWidget name=\"game\" width=\"1000\" height=\"500\">" +
                                paneXml("left", 0) + paneXml("right", 500) +
                                "</GroupLandscapeGameWidget><Widget name=\"toolbar\"><Button name=\"pause\"/>"
                                "<Button name=\"back\"/><Button name=\"next_episode\"/><Button name=\"hint\"/>"
                                "<Button name=\"hint1\"/></Widget></Layout>");
    LayoutGroupsLandscape screen;
    screen.setHost(&host);
    screen.loadFromFile("screen.xml");
    screen.willAppear();
    BaseGroupLandscapeGameWidget* game = screen.getGameWidget();
    ASSERT_NE(game, nullptr);
    Widget* toolbar = screen.findChild("toolbar", false);
    // Joins the names of the visible buttons in a fixed order, so one string comparison checks
    // both what is shown and what is hidden.
    const auto shown = [&] {
        std::string out;
        for (const char* name : {"pause", "back", "next_episode", "hint", "hint1"})
            if (toolbar->findChild(name, false)->isVisible()) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    };
    EXPECT_EQ(shown(), "pause hint hint1") << "the groups in both panes";
    // The shared helpers work on the fixture's own widget, so the stepping is written out here for
    // this screen, with at most 20 tries.
    for (int i = 0; i < 20 && !game->stepToGroup(0, "Base", false); ++i) screen.update(50);
    // The buttons are brought up to date by this command, so it is sent after each change of state
    // before looking at them.
    screen.handleCommand("grp_layout_changed", {});
    EXPECT_EQ(shown(), "back hint hint1") << "a group open";
    flow->getCurrentGame()->setCompleted(true);
    screen.handleCommand("grp_layout_changed", {});
    EXPECT_EQ(shown(), "back next_episode") << "the episode complete";
    screen.didDisappear();
}

TEST_F(LandscapeFixture, LongDragOverNothingEndsWithTheIconBackAndNoReaction) {
    open(0, "Base");
    ElementImage* water = icon(0, "Water");
    EventRecorder events{{"event_element_up", "event_element_drag", "event_element_selected"}};
    // Far outside the 1000 x 500 widget, so the copy can cover no icon and the move is too long
    // for a tap.
    drag(water, 2000, 2000);
    EXPECT_TRUE(water->isVisible());
    EXPECT_TRUE(app.layouts.empty());
    EXPECT_EQ(widget->getSelectedElement(), nullptr);
    const Strings seen = events.take();
    // Other events of the drag are allowed; only a selection would mean that the long drag had
    // been taken for a tap.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "event_element_selected"), 0);
}

TEST_F(LandscapeFixture, TapSelectsTapAgainClearsAndTapOnAnotherReactsSelectedFirst) {
    open(0, "Base");
    open(1, "Base");
    ElementImage* water = icon(0, "Water");
    drag(water, 3, 3);  // less than the copy's width: a tap
    EXPECT_EQ(widget->getSelectedElement(), water);
    EXPECT_EQ(widget->getSelectedPane(), 0);
    EXPECT_NE(widget->effects().findNamed("selection"), nullptr);
    // Tapping the selected element again clears it and must not react it with itself.
    drag(water, 0, 0);
    EXPECT_EQ(widget->getSelectedElement(), nullptr);
    EXPECT_TRUE(app.layouts.empty());

    // Select once more, then tap an element in the other pane: the selection is used up by the
    // reaction.
    drag(water, 0, 0);
    drag(icon(1, "Fire"), 1, 0);
    EXPECT_EQ(widget->getSelectedElement(), nullptr);
    EXPECT_EQ(app.layouts, Strings{"Reaction"});
}

TEST_F(LandscapeFixture, AFailedPairShakesAndGlowsRedThenComesBackWhiteInPlace) {
    open(0, "Base");
    open(1, "Base");
    ElementImage* left = icon(0, "Fire");
    ElementImage* right = icon(1, "Fire");
    // The places are noted before the shake starts, since the icons must come back to exactly
    // these.
    const ofPoint at[2] = {left->getPosition(), right->getPosition()};
    drag(left, 0, 0);
    drag(right, 1, 0);  // Fire with Fire makes nothing
    EXPECT_TRUE(app.layouts.empty());
    EXPECT_EQ(app.sounds.back(), "wrong_click");
    // A single frame of 50 ms, well inside the first 200 ms in which the tint is still fully red.
    root->update(50);
    for (ElementImage* fire : {left, right}) {
        // The colour is packed with opacity in the top byte, then red, green and blue. Opacity and
        // red stay full while the other two fall below half.
        const std::uint32_t c = fire->getColor();
        EXPECT_EQ(c >> 24, 0xFFu) << "its opacity kept";
        EXPECT_EQ((c >> 16) & 0xFF, 0xFFu);
        EXPECT_LT((c >> 8) & 0xFF, 128u) << "red";
        EXPECT_LT(c & 0xFF, 128u) << "red";
    }
    // Ten more frames bring the time to 550 ms, past the end of the tint at 500.
    settle(10);
    EXPECT_EQ(left->getColor(), 0xFFFFFFFFu) << "white after half a second";
    EXPECT_EQ(right->getColor(), 0xFFFFFFFFu);
    settle(12);  // the swing's five periods take a second
    EXPECT_EQ(left->getPosition().x, at[0].x);
    EXPECT_EQ(right->getPosition().x, at[1].x);
}

// Red holds until 200 ms and then fades evenly until 500. At 350 it is halfway: green and blue go
// from 0x5A (90) towards 255, and the middle, 172.5, comes out as 0xAD (173). Times before the
// start and after the end are clamped.
TEST(FailedPairTint, RedFirstThenWhiteFromTheEndOn) {
    const struct {
        double ms;
        std::uint32_t tint;
    } cases[] = {{-10, 0xFFFF5A5Au}, {0, 0xFFFF5A5Au}, {200, 0xFFFF5A5Au}, {350, 0xFFFFADADu},
                 {500, 0xFFFFFFFFu}, {5000, 0xFFFFFFFFu}};
    for (const auto& c : cases) EXPECT_EQ(ReactionRequest::failedPairTint(c.ms), c.tint) << c.ms;
}

TEST_F(LandscapeFixture, QueuedPaneActionsWaitForTheAnimationsThenSelect) {
    widget->queueOpenGroups(true, "Base", false, "");
    widget->queueSelectElement("Fire", 0);
    EXPECT_EQ(widget->paneActions().size(), 2u);
    // A frame of no length starts the opening but cannot finish its animation, so neither action
    // may leave the queue yet.
    root->update(0);  // opens; the action waits for the animation
    EXPECT_EQ(widget->paneActions().size(), 2u);
    settle();
    EXPECT_TRUE(widget->paneActions().empty());
    ASSERT_NE(widget->getSelectedElement(), nullptr);
    EXPECT_EQ(widget->getSelectedElement()->getElementName(), "Fire");
}

TEST_F(LandscapeFixture, PaneActionThatCannotCompleteTimesOutAndFreesTheInput) {
    widget->queueOpenGroups(true, "NoSuchGroup", false, "");
    // At most 200 frames of 50 ms, ten seconds, so the test ends even if the action never gives
    // up.
    for (int i = 0; i < 200 && !widget->paneActions().empty(); ++i) root->update(50);
    EXPECT_TRUE(widget->paneActions().empty());
    // The blocker is without a parent again, so an action that failed does not leave the screen
    // deaf to input.
    EXPECT_EQ(widget->inputBlocker().getParent(), nullptr);
}

TEST_F(LandscapeFixture, ElementPairSpotlightsBothAndReactsOnceSettled) {
    widget->showElementPair("Water", "Base", "Fire", "Base");
    // While the pair is being shown the blocker hangs directly under the root, and it goes once
    // the reaction has been started.
    EXPECT_EQ(widget->inputBlocker().getParent(), root.get());
    settle(60);
    EXPECT_EQ(app.layouts, Strings{"Reaction"});
    EXPECT_EQ(widget->inputBlocker().getParent(), nullptr);
}

// The "new element" hint names what its reaction makes and the player has not found, never one of
// the found elements it is made from.
TEST_F(LandscapeFixture, TheNewElementHintNamesAResultNotFoundYet) {
    Game* game = flow->getCurrentGame();
    LogicReactionInfo reaction(ReactionSource("Earth", "Fire"));
    reaction.result.add("Lava");
    reaction.result.add("Smoke");
    // Results are tried in order and the first one not found is named: Lava, then Smoke once Lava
    // is open.
    EXPECT_EQ(LayoutGroupsLandscape::hintElement(reaction, *game), "Lava");
    game->openElement("Lava", 0, false);
    EXPECT_EQ(LayoutGroupsLandscape::hintElement(reaction, *game), "Smoke");
    game->openElement("Smoke", 0, false);
    // With both results found there is nothing new to name, so either of them is accepted; a
    // reaction without results gives an empty name.
    const std::string any = LayoutGroupsLandscape::hintElement(reaction, *game);
    EXPECT_TRUE(any == "Lava" || any == "Smoke") << any;
    EXPECT_EQ(LayoutGroupsLandscape::hintElement(LogicReactionInfo(ReactionSource("Earth", "Fire")), *game), "");
}

// The "two groups" hint opens its two groups in the panes whatever they showed before: a group
// already open there, another group, the groups grid, or another page.
TEST_F(LandscapeFixture, BothPanesShowTheHintsGroupsWhateverTheyShowedBefore) {
    // Gives the group Gas a found element, so that it takes part beside Base.
    flow->getCurrentGame()->openElement("Steam", 0, false);
    struct Case {
        const char* what;
        const char* before[2];  // group open in each pane first ("" the grid, "page" the search page)
        const char* hint[2];
    };
    const Case cases[] = {
        {"both grids", {"", ""}, {"Base", "Gas"}},
        {"the left one open already", {"Base", ""}, {"Base", "Gas"}},
        {"another group open on the left", {"Gas", ""}, {"Base", "Base"}},
        {"each pane open on the other's group", {"Gas", "Base"}, {"Base", "Gas"}},
        {"the right pane on another page", {"Base", "page"}, {"Base", "Gas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings each pane to its earlier state and lets it settle before the hint, so every case
        // starts from a screen at rest.
        for (int pane = 0; pane < 2; ++pane) {
            if (std::string(c.before[pane]) == "page")
                widget->showPanel(pane, "search_panel", "");
            else if (*c.before[pane])
                open(pane, c.before[pane]);
            settle();
        }
        widget->showInBothPanes(c.hint[0], c.hint[1], true);
        settle();
        for (int pane = 0; pane < 2; ++pane) {
            EXPECT_EQ(widget->getPaneController(pane)->getCurrentPage(), "game") << pane;
            EXPECT_TRUE(elements(pane)->isVisible()) << pane;
            EXPECT_EQ(elements(pane)->getGroupName(), c.hint[pane]) << pane;
            // True means there is no step left: the right group is open and nothing waits to be
            // closed or turned.
            EXPECT_TRUE(widget->stepToGroup(pane, c.hint[pane], false)) << pane;
        }
        // The cases share one widget, so the groups are closed again and the next case can take
        // the grids as its starting point.
        widget->queueCloseGroups();
        settle();
    }
}

TEST_F(LandscapeFixture, SearchButtonTogglesTheSearchPage) {
    EventRecorder events{{"e_search_panel_open", "e_search_panel_close", "e_change_landscape_page"}};
    // The button is not part of the screen. The handler goes by its name, and the one ending in
    // "right" works on pane 1.
    KButton button;
    button.setName("search_button_right");
    widget->buttonClicked(&button);
    settle();
    EXPECT_EQ(widget->getPaneController(1)->getCurrentPage(), "search_panel");
    widget->buttonClicked(&button);
    settle();
    // The page changes with the pane's next update, after the button's event.
    EXPECT_EQ(events.take(), (Strings{"e_search_panel_open", "e_change_landscape_page", "e_search_panel_close",
                                      "e_change_landscape_page"}));
}

}  // namespace

namespace {

TEST_F(LandscapeFixture, ClickOnAGroupPictureOpensItInThatPane) {
    settle(2);
    ASSERT_EQ(groups(1)->getPictures().size(), 1u);
    const ofRectangle r = groups(1)->getPictures()[0]->getRect();
    // The picture's rectangle is in the grid's space while the press enters at the root, so its
    // centre is converted first. This sends the click down the real input path instead of calling
    // the widget directly.
    const ofPoint at = Widget::convertPointTo({r.x + r.width / 2, r.y + r.height / 2, 0}, groups(1), root.get());
    EXPECT_TRUE(root->mousePressed(at));
    root->update(16);
    root->mouseReleased(at);
    settle();
    EXPECT_TRUE(elements(1)->isVisible());
    EXPECT_EQ(elements(1)->getGroupName(), "Base");
}

}  // namespace
